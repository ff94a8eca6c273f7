/*
 * Helpers the window's handlers use around the core. They convert between QString and the core's
 * byte strings, show the core's messages and faults through the DialogService, and return to the
 * start folder. They also refuse a save that would replace a printer offset file of that folder.
 * RefuseOffsetFileSave resolves the chosen name and its folder before asking the core whether the
 * name is an offset file's.
 */
#include "ui/platform/window_io.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include "io/file_util.h"
#include "io/offset_files.h"
#include "report/fault_text.h"
#include "ui/platform/dialog_service.h"
#include "ui/widgets/masked_edit.h"

// Latin-1 maps each byte to the code point of the same value, so bytes round-trip through ToBytes
// for characters below 256.
QString FromBytes(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

std::string ToBytes(const QString& s) { return s.toLatin1().toStdString(); }

std::string FileNameBytes(const QString& s) { return QFile::encodeName(s).toStdString(); }

std::string EditBytes(const QLineEdit* edit) { return ToBytes(MaskedEditText(edit)); }

bool ShowCoreMessage(DialogService& dialogs, kombinator::MessageKind kind, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    switch (kind) {
        case kombinator::MessageKind::RuntimeReport:
            dialogs.Error(shown);
            // A runtime report asks nothing, so like a plain message it answers false.
            return false;
        case kombinator::MessageKind::Question:
            return dialogs.ConfirmationQuestion(shown);
        case kombinator::MessageKind::ProgramMessage:
            break;
    }
    dialogs.Message(shown);
    return false;
}

void ShowFault(DialogService& dialogs, kombinator::Fault fault, const QString& shownName) {
    // The core names the file it used; the name the player chose replaces it, but only when the
    // fault names a file at all.
    if (!shownName.isEmpty() && !fault.file.empty()) fault.file = shownName.toStdString();
    const QString text = QString::fromStdString(kombinator::FaultInPolish(fault));
    if (kombinator::IsProgramSentence(fault.kind))
        dialogs.Message(text);
    else
        dialogs.Error(text);
}

bool MakeStartDirectoryCurrent(const QString& startDirectory, DialogService& dialogs) {
    const kombinator::Result<void> result = kombinator::ChangeDirectory(FileNameBytes(startDirectory));
    if (!result.ok()) ShowFault(dialogs, result.fault());
    return result.ok();
}

namespace {

// The bare name of the start folder's offset file that `name` leads to; empty when none.
QString OffsetFileBehind(const QString& name, const QString& startDirectory) {
    // An existing name is followed to the file it leads to, so a link to an offset file is caught.
    const QFileInfo chosen(name);
    // canonicalFilePath is empty for a name that does not exist, so a file still to be created is
    // judged by its absolute path.
    const QString target = chosen.exists() ? chosen.canonicalFilePath() : QString();
    const QFileInfo file(target.isEmpty() ? chosen.absoluteFilePath() : target);
    if (!kombinator::IsPrintOffsetFileName(FileNameBytes(file.fileName()))) return {};
    // The folders compared as the system resolves them, so a link or "dir/../dir" is no way round.
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    // An empty canonical folder (a folder that does not exist) never matches, so a name in a
    // missing folder is not refused.
    if (folder.isEmpty() || folder != QFileInfo(startDirectory).canonicalFilePath()) return {};
    return file.fileName();
}

}  // namespace

bool RefuseOffsetFileSave(DialogService& dialogs, const QString& name, const QString& startDirectory,
                          const QString& replacedBy, const QString& what) {
    const QString offsetFile = OffsetFileBehind(name, startDirectory);
    if (offsetFile.isEmpty()) return false;
    dialogs.Error(QString("Plik %1 przechowuje ustawienia wydruku i nie może zostać zastąpiony %2.\n"
                          "Zapisz %3 pod inną nazwą.")
                      .arg(offsetFile, replacedBy, what));
    return true;
}
