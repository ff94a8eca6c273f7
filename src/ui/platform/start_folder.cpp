/*
 * Chooses the folder the program starts in and, on Windows, fills it from the installed data
 * folder. ChooseStartFolder compares the current folder with the program folder and the documents
 * subfolder. SeedStartFolder makes the target and copies in each seed file and example profile it
 * lacks. PrepareStartFolder joins the two and makes the folder current only when it could be made.
 */
#include "ui/platform/start_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

const QStringList SeededStartFiles = {"PX1.txt", "X1X2.txt", "PY1.txt", "Y1Y2.txt",
                                      "PYK.txt", "PYZ.txt",  "PNR.txt", "Gong.wav"};
const QString ExamplesFolderName = QStringLiteral("przyklady");

namespace {

// Windows names folders without regard to case and with either slash.
bool SameFolder(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
#ifdef Q_OS_WIN
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    const Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    // Both sides are normalised alike, so on Windows "C:\Games\K\" and "c:/games/k" become the
    // same cleaned path and compare equal.
    return QDir::cleanPath(QDir::fromNativeSeparators(a)).compare(QDir::cleanPath(QDir::fromNativeSeparators(b)), cs) == 0;
}

// Copies through a temporary name, so a file that appears meanwhile, or a copy cut short, never
// stands under the real name half-written or replaced.
void CopyIfMissing(const QString& from, const QString& to) {
    if (QFileInfo::exists(to) || !QFileInfo(from).isFile()) return;
    const QString temporary = to + ".new";
    QFile::remove(temporary);
    if (!QFile::copy(from, temporary)) return;
    // Checked again after the copy: a file that appeared meanwhile is kept, and the temporary copy
    // is removed below; after a successful rename that remove finds nothing.
    if (!QFileInfo::exists(to)) QFile::rename(temporary, to);
    QFile::remove(temporary);
}

}  // namespace

StartFolderChoice ChooseStartFolder(const QString& current, const QString& programFolder,
                                    const QString& documentsKombinator) {
    if (SameFolder(current, programFolder) || SameFolder(current, documentsKombinator))
        return {documentsKombinator, true};
    return {current, false};
}

bool SeedStartFolder(const QString& folder, const QString& data) {
    if (!QDir().mkpath(folder)) return false;
    const QDir target(folder);
    for (const QString& name : SeededStartFiles) CopyIfMissing(data + "/" + name, target.filePath(name));
    const QDir examples(data + "/examples");
    const QStringList profiles = examples.entryList({"*.kfp"}, QDir::Files, QDir::Name);
    // The examples folder is made only when there is at least one profile for it. A failed mkpath
    // skips the examples but still returns true, since the start folder itself exists.
    if (!profiles.isEmpty() && target.mkpath(ExamplesFolderName)) {
        for (const QString& name : profiles)
            CopyIfMissing(examples.filePath(name), target.filePath(ExamplesFolderName + "/" + name));
    }
    return true;
}

void PrepareStartFolder() {
#ifdef Q_OS_WIN
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty()) return;
    const QString program = QCoreApplication::applicationDirPath();
    const StartFolderChoice choice = ChooseStartFolder(QDir::currentPath(), program, documents + "/Kombinator");
    if (!choice.seed) return;
    if (SeedStartFolder(choice.folder, QDir::cleanPath(program + "/../share/kombinator")))
        QDir::setCurrent(choice.folder);
#endif
}
