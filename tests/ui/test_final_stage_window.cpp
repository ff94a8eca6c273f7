// The final stage inside the real window: from "Nowy" through a computed filter profile to a
// system, and the menus' running-generator questions against a real simulation.

#include <QApplication>
#include <functional>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "support/questions.h"
#include "support/scripted_dialog_service.h"
#include "support/test_window.h"
#include "support/widget_helpers.h"
#include "filters/filter_profile.h"
#include "report/fault_text.h"
#include "ui/editor/filter_editor.h"
#include "ui/final/final_stage.h"
#include "ui/final/guarantee_box.h"
#include "ui/print/print_box.h"
#include "ui/final/result_check_box.h"
#include "ui/final/simulation_box.h"
#include "ui/widgets/final_stage_widgets.h"
#include "ui/shell/program_look.h"
#include "ui/shell/tform1.h"

using testsupport::Find;
using Kind = ScriptedDialogService::Kind;

namespace {

using testsupport::BrowseQuestion;
using testsupport::ExitQuestion;
using testsupport::NewSystemQuestion;
using testsupport::SaveQuestion;
using testsupport::StopQuestion;

struct Window : testsupport::TestWindow {
    // The final stage entered with three candidates, as after a FilterRun that found them.
    void EnterWithCandidates() {
        testsupport::SetCandidates(form.State(), {"1-0  2-2  0-3  1-1  3-0  0-0  ", "0-0  0-0  0-0  0-0  0-0  0-0  ",
                                                  "3-3  3-3  3-3  3-3  3-3  3-3  "});
        form.Nowy1Click();
        W("SpeedButton2")->setEnabled(true);
        form.SpeedButton2Click();
    }
    // A simulation that cannot reach its target: it runs until stopped.
    void StartEndlessSimulation(bool afterUnsavedSystem) {
        if (afterUnsavedSystem) Stage().Guarantee().BitBtn1Click();
        W<QLineEdit>("MaskEdit13")->setText("50");
        W<QLineEdit>("MaskEdit14")->setText("999");
        Stage().Simulator().BitBtn2Click();
        Stage().Simulator().Timer11Timer();
        dialogs.Clear();
    }
    bool Running() { return Stage().GeneratorBusy() == 1 && Find<QTimer>(&form, "Timer11")->isActive(); }
};

}  // namespace

class TestFinalStageWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ApplyProgramLook(*qobject_cast<QApplication*>(QCoreApplication::instance())); }

    // The whole path of a user: a filter profile computed in the editor, "Etap końcowy", a
    // reduced system, a check, a save, and opening that file again.
    void fromNewSystemToASavedAndOpenedSystem() {
        Window w;
        w.form.Nowy1Click();
        QCOMPARE(w.VisibleStage(), QString("Panel5"));
        const kombinator::ProfileReadResult profile =
            kombinator::ReadFilterProfileFile(QStringLiteral(KOMBINATOR_EXAMPLES "/narrow.kfp").toStdString());
        QVERIFY2(profile.ok, kombinator::FaultInEnglish(profile.fault).c_str());
        w.form.Editor()->ApplySettings(profile.settings);
        w.form.SpeedButton1Click();
        QVERIFY2(w.W("SpeedButton2")->isEnabled(), "the narrow profile leaves 1 to 30,000 candidates");
        const std::int32_t candidates = w.form.State().CandidateCount;
        w.form.SpeedButton2Click();
        QCOMPARE(w.VisibleStage(), QString("Panel73"));

        w.W<RadioGroup>("RadioGroup17")->SetItemIndex(3);
        w.Stage().Guarantee().BitBtn1Click();
        const int lines = w.Stage().SystemLineCount();
        QVERIFY(lines >= 1 && lines <= candidates);
        QCOMPARE(w.W<QLabel>("Label347")->text(), QString::number(lines));
        testsupport::SaveScreenshot(&w.form, "final_stage_window_reduced");

        // Checked against its own first line: at least that line has six hits.
        const std::string first = w.Stage().SystemList().front();
        const char* edits[12] = {"MaskEdit15", "MaskEdit16", "MaskEdit17", "MaskEdit18", "MaskEdit19", "MaskEdit20",
                                 "MaskEdit29", "MaskEdit30", "MaskEdit31", "MaskEdit32", "MaskEdit33", "MaskEdit34"};
        const int places[12] = {0, 2, 5, 7, 10, 12, 15, 17, 20, 22, 25, 27};
        for (int i = 0; i < 12; ++i) w.W<QLineEdit>(edits[i])->setText(QString(QChar(first[places[i]])));
        w.Stage().Results().BitBtn3Click();
        QVERIFY(w.W<QLabel>("Label354")->text().toInt() >= 1);
        QCOMPARE(w.W<QListWidget>("ListBox2")->item(0)->text(), QString("1"));

        const QString saved = w.start.FilePath("system.txt");
        w.dialogs.QueueFileName(saved);
        w.Stage().SpeedButton4Click();
        QCOMPARE(QFile(saved).size(), qint64(32) * lines);

        // "Nowy" asks nothing now; "Otwórz" brings the same lines back as an opened system.
        w.dialogs.Clear();
        w.form.Nowy1Click();
        QCOMPARE(w.VisibleStage(), QString("Panel5"));
        w.dialogs.QueueFileName(saved);
        w.form.Otwrz1Click();
        QCOMPARE(w.VisibleStage(), QString("Panel73"));
        QCOMPARE(w.dialogs.Texts(Kind::ConfirmationQuestion), QStringList{});
        QCOMPARE(w.Stage().SystemLineCount(), lines);
        QVERIFY(!w.W("SpeedButton3")->isEnabled());
        QVERIFY(!w.W("BitBtn1")->isEnabled());
    }

    // Every menu's running-generator question: No leaves the run going and the stage shown.
    void menuQuestionsAnsweredNoKeepTheSimulation() {
        Window w;
        w.EnterWithCandidates();
        w.StartEndlessSimulation(false);
        struct Case {
            std::function<void()> act;
            QString question;
        };
        const Case cases[] = {
            {[&] { w.form.Nowy1Click(); }, NewSystemQuestion},
            {[&] { w.form.Otwrz1Click(); }, BrowseQuestion},
            {[&] { w.form.Zakocz1Click(); }, StopQuestion},
            {[&] { w.form.close(); }, StopQuestion},
        };
        for (const Case& c : cases) {
            w.dialogs.Clear();
            w.dialogs.QueueAnswer(false);
            c.act();
            QCOMPARE(w.dialogs.Transcript(), QStringList{"WarningQuestion: " + c.question});
            QVERIFY(w.Running());
            QCOMPARE(w.VisibleStage(), QString("Panel73"));
            QVERIFY(w.form.isVisible());
        }
        QCOMPARE(w.terminated, 0);
    }

    // "Nowy" answered Yes: the run stops and the save question comes only for a system that was
    // unsaved before the run.
    void newSystemStopsTheSimulation() {
        for (bool unsavedBefore : {false, true}) {
            Window w;
            w.EnterWithCandidates();
            w.StartEndlessSimulation(unsavedBefore);
            w.dialogs.QueueAnswers({true, false});
            w.form.Nowy1Click();
            QVERIFY(!w.Running());
            QCOMPARE(w.Stage().GeneratorBusy(), 0);
            QCOMPARE(w.VisibleStage(), QString("Panel5"));
            const QStringList expected = unsavedBefore ? QStringList{NewSystemQuestion, SaveQuestion}
                                                       : QStringList{NewSystemQuestion};
            QStringList asked = w.dialogs.Texts(Kind::WarningQuestion) + w.dialogs.Texts(Kind::ConfirmationQuestion);
            QCOMPARE(asked, expected);
        }
    }

    // "Otwórz" answered Yes and the dialog cancelled: the run is stopped, both boxes are usable
    // again and the drawn lines stay in the list.
    void openStopsTheSimulationEvenWhenCancelled() {
        Window w;
        w.EnterWithCandidates();
        w.StartEndlessSimulation(false);
        w.dialogs.QueueAnswer(true);
        w.form.Otwrz1Click();
        QVERIFY(!w.Running());
        QCOMPARE(w.VisibleStage(), QString("Panel73"));
        QVERIFY(w.W("Panel77")->isEnabled() && w.W("Panel79")->isEnabled());
        QVERIFY(!w.W("Panel80")->isVisible());
        QCOMPARE(w.Stage().SystemLineCount(), 1);
        QCOMPARE(w.dialogs.Texts(Kind::OpenFileName).size(), 1);
    }

    // "Zakończ" and the window close answered Yes: the run stops, then the exit question decides.
    void leavingStopsTheSimulation() {
        Window w;
        w.EnterWithCandidates();
        w.StartEndlessSimulation(false);
        w.dialogs.QueueAnswers({true, false});
        w.form.Zakocz1Click();
        QVERIFY(!w.Running());
        QCOMPARE(w.dialogs.Texts(Kind::ConfirmationQuestion), QStringList{ExitQuestion});
        QCOMPARE(w.terminated, 0);

        w.StartEndlessSimulation(false);
        w.dialogs.QueueAnswers({true, true});
        w.form.close();
        QVERIFY(!w.Running());
        QCOMPARE(w.terminated, 1);
    }

    // "Otwórz" from the intro screen shows the opened system; an unreadable file changes nothing.
    void openFromTheIntroScreen() {
        Window w;
        QCOMPARE(w.VisibleStage(), QString("Panel1"));
        w.dialogs.QueueFileName(w.start.FilePath("missing.txt"));
        w.form.Otwrz1Click();
        QCOMPARE(w.VisibleStage(), QString("Panel1"));
        QCOMPARE(w.dialogs.Texts(Kind::Error), QStringList{"Cannot open file " + w.start.FilePath("missing.txt")});

        QFile file(w.start.FilePath("two.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("1-0  2-2  0-3  1-1  3-0  0-0  \n0-0  0-0  0-0  0-0  0-0  0-0  \n");
        file.close();
        w.dialogs.QueueFileName(file.fileName());
        w.form.Otwrz1Click();
        QCOMPARE(w.VisibleStage(), QString("Panel73"));
        QCOMPARE(w.W<QLabel>("Label347")->text(), QString("2"));
        QVERIFY(w.W("BitBtn3")->isEnabled() && w.W("SpeedButton7")->isEnabled());
        w.Stage().Printing().SpeedButton7Click();
        QVERIFY(w.W("Panel89")->isVisible() && w.W("Panel90")->isVisible());
        QCOMPARE(w.W<QLabel>("Label371")->text(), QString("1"));
        testsupport::SaveScreenshot(&w.form, "final_stage_window_opened");
    }

    // "Otwórz" (Ctrl+O) of a text that is no system is refused with the file and its first bad
    // line, and nothing on screen changes: neither the intro screen nor an opened system.
    void openingATextThatIsNoSystemChangesNothing() {
        Window w;
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        const auto write = [&](const char* name, const QByteArray& bytes) {
            QFile file(w.start.FilePath(name));
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
            return file.fileName();
        };
        const auto ctrlO = [&] { QTest::keyClick(&w.form, Qt::Key_O, Qt::ControlModifier); };
        const QByteArray good = "1-0  2-2  0-3  1-1  3-0  0-0  ";
        const QString refusal = "Plik %1 nie został otwarty: wiersz %2 nie jest wierszem systemu: „%3”.\n"
                                "Każdy wiersz systemu to sześć wyników od 0-0 do 3-3, np. 1-0  2-2  0-3  1-1  3-0  0-0.";

        // The printer offset file of the issue, from the intro screen.
        const QString px1 = write("PX1.txt", "310\r\n");
        w.dialogs.QueueFileName(px1);
        ctrlO();
        QCOMPARE(w.dialogs.Texts(Kind::Error), QStringList{refusal.arg(px1).arg(1).arg("310")});
        QCOMPARE(w.VisibleStage(), QString("Panel1"));

        w.dialogs.QueueFileName(write("two.txt", good + "\r\n0-0  0-0  0-0  0-0  0-0  0-0  \r\n"));
        ctrlO();
        QCOMPARE(w.VisibleStage(), QString("Panel73"));
        w.W<QListView>("ListBox1")->setCurrentIndex(w.W<QListView>("ListBox1")->model()->index(1, 0));
        const QStringList before = {w.W<QLabel>("Label347")->text(), w.W<QLabel>("Label348")->text()};
        QCOMPARE(before, (QStringList{"2", "2"}));

        const struct {
            const char* name;
            QByteArray bytes;
            int line;
            QString shown;
        } cases[] = {
            {"bad.txt", good + "\r\n" + good + "\r\n1-0  2-2  0-3  1-x  3-0  0-0  \r\n" + good + "\r\n", 3,
             "1-0  2-2  0-3  1-x  3-0  0-0  "},
            {"gap.txt", good + "\r\n\r\n" + good + "\r\n", 2, ""},
            {"four.txt", good + "\n1-0  2-2  0-3  1-1  4-0  0-0  \n", 2, "1-0  2-2  0-3  1-1  4-0  0-0  "},
            {"short.txt", good.left(27) + "\r\n", 1, good.left(27)},
        };
        for (const auto& c : cases) {
            w.dialogs.Clear();
            const QString path = write(c.name, c.bytes);
            w.dialogs.QueueFileName(path);
            ctrlO();
            QCOMPARE(w.dialogs.Texts(Kind::Error), QStringList{refusal.arg(path).arg(c.line).arg(c.shown)});
            QCOMPARE(w.Stage().SystemLineCount(), 2);
            QCOMPARE(w.W<QListView>("ListBox1")->model()->index(0, 0).data().toString(), QString(good));
            QCOMPARE((QStringList{w.W<QLabel>("Label347")->text(), w.W<QLabel>("Label348")->text()}), before);
            QCOMPARE(w.VisibleStage(), QString("Panel73"));
            QVERIFY(w.W("BitBtn3")->isEnabled() && !w.W("SpeedButton3")->isEnabled());
        }
        testsupport::SaveScreenshot(&w.form, "final_stage_window_refused_open");
    }

    // Saving a system as one of the start folder's offset files is refused before anything is
    // written, whichever way the name leads there; a file of that name elsewhere is no offset file.
    void savingOverAnOffsetFileIsRefused() {
        Window w;
        w.EnterWithCandidates();
        w.Stage().Guarantee().BitBtn1Click();
        QCOMPARE(w.Stage().SystemSaved(), 0);
        QDir(w.start.Path()).mkdir("inny");
        QVERIFY(QFile::link(w.start.Path(), w.start.FilePath("inny/link")));
        const QByteArray px1 = "0\r\n";
        const struct {
            QString name;
            QString offsetFile;  // empty: the save goes ahead
        } cases[] = {
            {w.start.FilePath("PX1.txt"), "PX1.txt"},
            {w.start.FilePath("inny/../PNR.txt"), "PNR.txt"},
            {w.start.FilePath("inny/link/Y1Y2.txt"), "Y1Y2.txt"},
            {w.start.FilePath("inny/PX1.txt"), ""},
        };
        for (const auto& c : cases) {
            w.dialogs.Clear();
            w.dialogs.QueueFileName(c.name);
            QTest::mouseClick(w.W<QToolButton>("SpeedButton4"), Qt::LeftButton);
            if (c.offsetFile.isEmpty()) {
                QCOMPARE(w.dialogs.Texts(Kind::Error), QStringList{});
                QCOMPARE(QFile(c.name).size(), qint64(32 * 3));
                QCOMPARE(w.Stage().SystemSaved(), 1);
                continue;
            }
            QCOMPARE(w.dialogs.Texts(Kind::Error),
                     QStringList{"Plik " + c.offsetFile +
                                 " przechowuje ustawienia wydruku i nie może zostać zastąpiony systemem.\n"
                                 "Zapisz system pod inną nazwą."});
            QFile file(w.start.FilePath(c.offsetFile));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), px1);
            QCOMPARE(w.Stage().SystemSaved(), 0);
        }
    }
};

QTEST_MAIN(TestFinalStageWindow)
#include "test_final_stage_window.moc"
