// How the shell looks: screenshots of the intro, the editor's bottom bar and the about box,
// no text of theirs cut off by its control, and what the about box tells.
#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QTest>

#include "support/scripted_dialog_service.h"
#include "support/start_directory.h"
#include "support/widget_helpers.h"
#include "ui/editor/live_count.h"
#include "ui/shell/about_box.h"
#include "ui/shell/intro_screen.h"
#include "ui/shell/program_look.h"
#include "ui/shell/tform1.h"

// Each test builds its own TForm1 over a fresh StartDirectory and ScriptedDialogService, so no
// test inherits window state from another. The screenshots only have to be saved, which means
// SaveScreenshot must return a non-empty result; pass or fail rests on ClippedCaptions and, for
// the about box, on its texts.
class TestShellScreens : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test, so every measurement below uses the Polish texts and the
    // program's look. A caption measured in another language or font could fit where the real one
    // does not.
    void initTestCase() {
        InstallPolishTranslation(*qApp);
        ApplyProgramLook(*qobject_cast<QApplication*>(qApp));
    }

    void IntroScreenShowsEveryTextWhole() {
        testsupport::StartDirectory start;
        ScriptedDialogService dialogs;
        TForm1 form(&dialogs);
        form.show();
        // Waiting for exposure gives the intro its real on-screen layout before caption widths are
        // compared.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(!testsupport::SaveScreenshot(&form, "shell-intro").isEmpty());
        const QStringList clipped = testsupport::ClippedCaptions(form.Intro());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
    }

    void EditorBottomBarShowsEveryTextWhole() {
        testsupport::StartDirectory start;
        ScriptedDialogService dialogs;
        TForm1 form(&dialogs);
        form.show();
        // Nowy1Click takes the window from the intro to the editor, where the bottom bar and its
        // count label live.
        form.Nowy1Click();
        QLabel* count = testsupport::Find<QLabel>(&form, "Label15");
        count->setText("16777216");  // the widest count a run can show
        // Panel65 starts hidden, so it is shown here to have the lamp take its space in the bar
        // beside the widest count.
        testsupport::Find<QWidget>(&form, "Panel65")->show();
        QVERIFY(!testsupport::SaveScreenshot(&form, "shell-editor-bottom-bar").isEmpty());
        // Only captions inside BottomBar are checked, not the rest of the editor page.
        const QStringList clipped = testsupport::ClippedCaptions(testsupport::Find<QWidget>(&form, "BottomBar"));
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
    }

    // The live line's longest texts beside the documented count, in the program's own font.
    void LiveLineShowsItsLongestTextsWhole() {
        testsupport::StartDirectory start;
        ScriptedDialogService dialogs;
        TForm1 form(&dialogs);
        form.show();
        form.Nowy1Click();
        testsupport::Find<QLabel>(&form, "Label15")->setText("16777216");
        auto* live = testsupport::Find<QLabel>(&form, "LiveCountLabel");
        QWidget* bar = testsupport::Find<QWidget>(&form, "BottomBar");
        // Four texts in turn: the two chain steps, a long panel message, and the count 16777216,
        // the same number Label15 holds.
        const QString texts[] = {LiveCount::TextFor(0, {}, kombinator::ChainStep::RJDraws),
                                 LiveCount::TextFor(0, {}, kombinator::ChainStep::BlockD),
                                 LiveCount::TextFor(0, "Panel - Warunki blokowe: Blok przyjezdnych - ..."),
                                 LiveCount::TextFor(16777216, {})};
        // Each text gets its own checks, because a different text may be the widest. A text that
        // fits its own label can still push into a neighbour, hence the second check for
        // overlapping siblings.
        for (const QString& text : texts) {
            live->setText(text);
            const QStringList clipped = testsupport::ClippedCaptions(bar);
            QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
            QVERIFY2(testsupport::OverlappingSiblings(bar).isEmpty(), qPrintable(testsupport::OverlappingSiblings(bar).join("; ")));
        }
        // The first text, the zero count, is left showing for the saved screenshot.
        live->setText(texts[0]);
        QVERIFY(!testsupport::SaveScreenshot(&form, "shell-editor-live-count-zero").isEmpty());
    }

    // An empty folder means the box keeps the folder it found itself. The second row is long, with
    // spaces and non-ASCII letters, so the label has to shorten it.
    void AboutBoxShowsEveryTextWhole_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("screenshot");
        QTest::newRow("program's own folder") << QString() << "shell-about-box";
        QTest::newRow("deep folder") << "/home/uzytkownik/Dokumenty/programy/zaklady/piłka nożna/wersja testowa"
                                        "/instalacja/share/kombinator"
                                     << "shell-about-box-deep-folder";
    }
    void AboutBoxShowsEveryTextWhole() {
        QFETCH(QString, folder);
        QFETCH(QString, screenshot);
        testsupport::StartDirectory start;
        ScriptedDialogService dialogs;
        TForm1 form(&dialogs);
        // Programinfo1Click shows the box, so its layout is in place before the folder is changed
        // and the screenshot is taken.
        form.Programinfo1Click();
        TAboutBox* about = form.AboutBox();
        // For the empty row the box keeps the program's own share folder.
        if (!folder.isEmpty()) about->SetProgramFolder(folder);
        QVERIFY(!testsupport::SaveScreenshot(about, screenshot).isEmpty());
        const QStringList clipped = testsupport::ClippedCaptions(about);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));

        // Contact1 to Contact5 are read in order, so lines[0] is Contact1 and lines[4] the folder
        // line.
        QStringList lines;
        for (int k = 1; k <= 5; ++k) lines << testsupport::Find<QLabel>(about, QString("Contact%1").arg(k))->text();
        // The first line joins the version given by the build with BuildDate(), and the next check
        // also requires that date to parse as an ISO year-month-day date.
        QCOMPARE(lines[0], QString("Wersja %1, zbudowana %2").arg(KOMBINATOR_VERSION_UNDER_TEST, BuildDate()));
        QVERIFY(QDate::fromString(BuildDate(), Qt::ISODate).isValid());
        // qVersion() is the Qt version the program runs on, not the one it was compiled against.
        QCOMPARE(lines[1], QString("Qt %1").arg(qVersion()));
        QVERIFY(lines[2].contains("GPL-3.0-or-later"));
        QCOMPARE(lines[3], QString("Pomoc i przykłady:"));
        QLabel* folderLine = testsupport::Find<QLabel>(about, "Contact5");
        // Whatever the label shows, its tooltip must carry the whole folder.
        const QString whole = folder.isEmpty() ? ProgramShareFolder() : folder;
        QCOMPARE(folderLine->toolTip(), whole);
        if (folder.isEmpty()) {
            QVERIFY(whole.endsWith("/share/kombinator"));
        } else {
            // The middle gives way: where it starts and the folder itself stay readable.
            QVERIFY(lines[4].startsWith("/home/"));
            QVERIFY(lines[4].endsWith("share/kombinator"));
            // 0x2026 is the single-character horizontal ellipsis, marking where the middle was cut
            // out.
            QVERIFY(lines[4].contains(QChar(0x2026)));
        }
        // Every label in the box is scanned for "example.", not only the five contact lines.
        for (QLabel* label : about->findChildren<QLabel*>()) QVERIFY(!label->text().contains("example."));
    }
};

// QTEST_MAIN creates the QApplication that initTestCase casts qApp to, and runs each private slot
// as a test.
QTEST_MAIN(TestShellScreens)
#include "test_shell_screens.moc"
