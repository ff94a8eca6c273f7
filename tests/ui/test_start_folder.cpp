// The Windows program's own start: started in its folder or from its shortcut it works in the
// player's "Kombinator" folder in Documents, seeded as the Linux launcher seeds it; started
// anywhere else it keeps the current folder.
#include <QDir>
#include <QFile>
#include <QOperatingSystemVersion>
#include <QTemporaryDir>
#include <QTest>

#include "ui/platform/start_folder.h"

namespace {

// KOMBINATOR_SHARE comes from the build. The seeding test compares against files under it and
// needs its examples folder to hold at least one .kfp file.
const QString Share = QStringLiteral(KOMBINATOR_SHARE);

// A missing or unreadable file reads as "<missing>". A failed comparison then shows that word
// instead of an empty value.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}  // namespace

// ChooseStartFolder is tested as a choice made on path strings alone, while SeedStartFolder works
// on real temporary folders.
class TestStartFolder : public QObject {
    Q_OBJECT
private slots:
    // Only the program's folder itself or exactly the documents folder moves the start. A trailing
    // slash still counts as the same folder, but a subfolder of the documents folder does not.
    void ChoosesTheDocumentsFolderOnlyFromTheProgramsFolderOrItself_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("moves");
        QTest::newRow("started in the program's folder") << "C:/Program Files/Kombinator/bin" << true;
        QTest::newRow("shortcut's working folder") << "C:/Users/Ola/Documents/Kombinator" << true;
        QTest::newRow("a trailing slash") << "C:/Users/Ola/Documents/Kombinator/" << true;
        QTest::newRow("from a command prompt elsewhere") << "C:/Users/Ola/Pulpit/kupony" << false;
        QTest::newRow("a folder inside the documents one") << "C:/Users/Ola/Documents/Kombinator/stare" << false;
        // Windows folder names ignore case and take backslashes.
        if (QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows) {
            // These two rows exist only on Windows; elsewhere the letter case and separators are
            // compared as given.
            QTest::newRow("other letter case") << "c:/users/ola/documents/KOMBINATOR" << true;
            QTest::newRow("backslashes") << "C:\\Program Files\\Kombinator\\bin" << true;
        }
    }
    void ChoosesTheDocumentsFolderOnlyFromTheProgramsFolderOrItself() {
        QFETCH(QString, current);
        QFETCH(bool, moves);
        const QString documents = "C:/Users/Ola/Documents/Kombinator";
        // None of these folders needs to exist. seed must be true exactly when the folder moves,
        // and otherwise the current folder comes back unchanged.
        const StartFolderChoice choice = ChooseStartFolder(current, "C:/Program Files/Kombinator/bin", documents);
        QCOMPARE(choice.folder, moves ? documents : current);
        QCOMPARE(choice.seed, moves);
    }

    void SeedsWhatIsMissingAndKeepsThePlayersFiles() {
        QTemporaryDir documents;
        const QString folder = documents.filePath("Kombinator z polskim ąę");  // made by the seeding
        // mkpath makes both the start folder and its examples subfolder, so the player's own files
        // can be planted before seeding.
        QVERIFY(QDir().mkpath(folder + "/" + ExamplesFolderName));
        QFile own(folder + "/PX1.txt");
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.write("12\r\n");
        own.close();
        QStringList examples = QDir(Share + "/examples").entryList({"*.kfp"}, QDir::Files);
        QVERIFY(!examples.isEmpty());
        // The first example is overwritten with the player's own content, so the checks after
        // seeding show that an existing file is not replaced.
        QFile ownProfile(folder + "/" + ExamplesFolderName + "/" + examples.first());
        QVERIFY(ownProfile.open(QIODevice::WriteOnly));
        ownProfile.write("moje");
        ownProfile.close();

        QVERIFY(SeedStartFolder(folder, Share));

        QCOMPARE(Read(folder + "/PX1.txt"), QByteArray("12\r\n"));
        QCOMPARE(Read(folder + "/" + ExamplesFolderName + "/" + examples.first()), QByteArray("moje"));
        // PX1.txt is skipped here because the player's copy was checked above. Every other listed
        // start file must equal its share copy byte for byte.
        for (const QString& name : SeededStartFiles)
            if (name != "PX1.txt") QCOMPARE(Read(folder + "/" + name), Read(Share + "/" + name));
        // mid(1) leaves out the first example, the one the player changed.
        for (const QString& name : examples.mid(1))
            QCOMPARE(Read(folder + "/" + ExamplesFolderName + "/" + name), Read(Share + "/examples/" + name));
        // Seeding must not leave any .new file beside the seeded ones.
        QCOMPARE(QDir(folder).entryList({"*.new"}, QDir::Files), QStringList());
    }

    void AFolderThatCannotBeMadeIsRefused() {
        QTemporaryDir documents;
        // A plain file named plik stands where a parent folder would have to be made. The folder
        // below it cannot be created, so seeding must return false.
        QFile blocker(documents.filePath("plik"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY(!SeedStartFolder(documents.filePath("plik/Kombinator"), Share));
    }
};

QTEST_MAIN(TestStartFolder)
#include "test_start_folder.moc"
