// A player's whole evening with the files a Windows player has: a filter profile with CR LF lines
// in a folder whose name has spaces and Polish letters, a reduced system made from it, saved there,
// opened again and printed to a PDF file through QPrinter, the path Windows printing takes too.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QTest>

#include "support/scripted_dialog_service.h"
#include "support/test_window.h"
#include "support/widget_helpers.h"
#include "ui/final/final_stage.h"
#include "ui/final/guarantee_box.h"
#include "ui/print/print_box.h"
#include "ui/print/print_surface.h"
#include "ui/shell/program_look.h"
#include "ui/shell/tform1.h"
#include "ui/widgets/final_stage_widgets.h"

using Kind = ScriptedDialogService::Kind;

// One test walks a player's whole path: a CR LF profile in a folder with spaces and Polish
// letters, a reduced system, then saving, reopening and printing it to PDF.
class TestPlayerJourney : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ApplyProgramLook(*qobject_cast<QApplication*>(QCoreApplication::instance())); }

    void aProfileInAPolishFolderBecomesASavedOpenedAndPrintedSystem() {
        testsupport::TestWindow w;
        const QString folder = w.start.FilePath("Moje kupony ąćęłńóśźż");
        QVERIFY(QDir().mkpath(folder));
        QFile example(QStringLiteral(KOMBINATOR_EXAMPLES "/narrow.kfp"));
        QVERIFY(example.open(QIODevice::ReadOnly));
        // Turning CR LF into LF first stops lines that already end in CR LF from becoming CR CR
        // LF, so "a\r\nb\n" ends as "a\r\nb\r\n".
        QByteArray profileBytes = example.readAll().replace("\r\n", "\n").replace("\n", "\r\n");
        const QString profile = folder + "/profil łąka.kfp";
        QFile profileFile(profile);
        QVERIFY(profileFile.open(QIODevice::WriteOnly));
        profileFile.write(profileBytes);
        profileFile.close();

        w.form.Nowy1Click();
        // The queued name answers the next file dialog, so WczytajFiltry1Click reads this profile
        // without a real dialog.
        w.dialogs.QueueFileName(profile);
        w.form.WczytajFiltry1Click();
        // No error and no message means the CR LF lines and the Polish path were both read.
        QCOMPARE(w.dialogs.Texts(Kind::Error), QStringList());
        QCOMPARE(w.dialogs.Texts(Kind::Message), QStringList());
        w.form.SpeedButton1Click();
        QVERIFY2(w.W("SpeedButton2")->isEnabled(), "the narrow profile leaves 1 to 30,000 candidates");
        w.form.SpeedButton2Click();
        QCOMPARE(w.VisibleStage(), QString("Panel73"));
        // Index 3 is the gw 3 guarantee level, as the other test's Window lists.
        w.W<RadioGroup>("RadioGroup17")->SetItemIndex(3);
        w.Stage().Guarantee().BitBtn1Click();
        const int lines = w.Stage().SystemLineCount();
        QVERIFY(lines >= 1);

        const QString saved = folder + "/system na sobotę.txt";
        w.dialogs.QueueFileName(saved);
        w.Stage().SpeedButton4Click();
        // Each saved line is six "d-d  " fields of 5 characters plus CR LF, 32 bytes, so 10 lines
        // make a file of 320 bytes.
        QCOMPARE(QFile(saved).size(), qint64(32) * lines);

        // Earlier records are dropped so that the error check after printing sees only this part.
        w.dialogs.Clear();
        w.form.Nowy1Click();
        w.dialogs.QueueFileName(saved);
        w.form.Otwrz1Click();
        QCOMPARE(w.VisibleStage(), QString("Panel73"));
        // Matching line counts show that the file written under the Polish name reads back whole.
        QCOMPARE(w.Stage().SystemLineCount(), lines);
        testsupport::SaveScreenshot(&w.form, "player_journey_opened");

        w.Stage().Printing().SpeedButton7Click();
        // A range of 1 to 1 prints one coupon, so the PDF should hold one page.
        w.W<QLineEdit>("MaskEdit27")->setText("1");
        w.W<QLineEdit>("MaskEdit28")->setText("1");
        const QString pdf = folder + "/kupony ż.pdf";
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QtPrintSurface surface(printer);
        // Giving the stage this surface sends the job to the PDF file instead of asking for a
        // printer.
        w.Stage().SetPrintSurface(&surface);
        w.Stage().Printing().Button3Click();
        QCOMPARE(w.dialogs.Texts(Kind::Error), QStringList());
        QFile printed(pdf);
        QVERIFY(printed.open(QIODevice::ReadOnly));
        const QByteArray bytes = printed.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        // A trailing newline or space after "/Type /Page" leaves out the "/Type /Pages" tree node,
        // so only real pages are counted.
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1);
        testsupport::SaveScreenshot(&w.form, "player_journey_printed");
    }
};

QTEST_MAIN(TestPlayerJourney)
#include "test_player_journey.moc"
