// The save question of "Nowy", "Otwórz", the back button, "Zakończ" and the window close with an
// unsaved system on screen: its place among the other questions, and a save that is cancelled or
// fails calling the command off.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "support/files.h"
#include "support/questions.h"
#include "support/scripted_dialog_service.h"
#include "support/test_window.h"
#include "support/widget_helpers.h"
#include "ui/final/final_stage.h"
#include "ui/final/guarantee_box.h"
#include "ui/final/simulation_box.h"
#include "ui/shell/tform1.h"

using testsupport::Find;

namespace {

using Kind = ScriptedDialogService::Kind;
using testsupport::Transcribed;

// Each constant is an entry as the scripted dialog service writes it into its transcript, so the
// expected lists in the data rows compare directly with Transcript().
const QString SaveQuestion = Transcribed(Kind::ConfirmationQuestion, testsupport::SaveQuestion);
// File dialogs appear in the transcript as their kind plus the filter string, so these two lines
// tell a save dialog from an open dialog.
const QString SaveDialog = "SaveFileName: Plik textowy(*.txt)|*.txt";
const QString OpenDialog = "OpenFileName: Pliki textowe(*.txt)|*.txt";
const QString NewSystemQuestion = Transcribed(Kind::WarningQuestion, testsupport::NewSystemQuestion);
const QString ExitQuestion = Transcribed(Kind::ConfirmationQuestion, testsupport::ExitQuestion);

// A window showing a two-line system that has not been saved: the full system of two candidates.
struct Window : testsupport::TestWindow {
    Window() {
        // Both candidate lines are set before Nowy1Click and the guarantee button, so the system
        // built here has the two lines the tests later expect.
        testsupport::SetCandidates(form.State(), {"0-0  0-0  0-0  0-0  0-0  0-0  ", "1-1  1-1  1-1  1-1  1-1  1-1  "});
        form.Nowy1Click();
        // The button is enabled by hand before its click handler is called directly.
        W("SpeedButton2")->setEnabled(true);
        form.SpeedButton2Click();
        Stage().Guarantee().BitBtn1Click();
        // Clearing the transcript drops every dialog raised while building the system, so each
        // expected transcript starts with the command under test.
        dialogs.Clear();
    }
    // A simulation that cannot reach its target, drawing behind the unsaved system's question.
    void StartRunningGenerator() {
        W<QLineEdit>("MaskEdit13")->setText("50");
        W<QLineEdit>("MaskEdit14")->setText("999");
        // Starts the simulation, then calls one timer tick directly; with busy set to 1 the test
        // body then checks GeneratorBusy() reads 1.
        Stage().Simulator().BitBtn2Click();
        Stage().Simulator().Timer11Timer();
    }
};

}  // namespace

class TestTForm1SaveQuestion : public QObject {
    Q_OBJECT
private slots:
    void SaveQuestionComesInItsPlace_data() {
        QTest::addColumn<QString>("command");
        // 1 starts the running simulation first, so the new-system warning comes ahead of the save
        // question.
        QTest::addColumn<int>("busy");
        QTest::addColumn<QString>("answers");  // Y "Tak", N "Nie", C Escape or the close button
        QTest::addColumn<QString>("file");  // "" no name queued (cancelled), "ok", "bad" (cannot be created)
        QTest::addColumn<QStringList>("transcript");
        // The panel expected to be visible afterwards; it is checked only when the window did not
        // end.
        QTest::addColumn<QString>("stage");
        QTest::addColumn<bool>("ended");
        // The expected SystemSaved() value once the command has run; every row starts from 0.
        QTest::addColumn<int>("savedAfter");

        // The test body appends the failing path to this prefix, because the error text ends with
        // the file name.
        const QString bad = "Error: Cannot create file ";
        // In these rows answering No lets the command go ahead to Panel5, and SystemSaved() is
        // expected to read 1 just as after a real save.
        QTest::newRow("Nowy, No") << "Nowy1" << 0 << "N" << "" << QStringList{SaveQuestion} << "Panel5" << false << 1;
        QTest::newRow("Nowy, Yes, saved") << "Nowy1" << 0 << "Y" << "ok" << QStringList{SaveQuestion, SaveDialog}
                                          << "Panel5" << false << 1;
        // A cancel after "Tak" (the save dialog) or in place of an answer (Escape, the close
        // button) calls the command off: the user stays where he was and the system unsaved.
        QTest::newRow("Nowy, Yes, dialog cancelled")
            << "Nowy1" << 0 << "Y" << "" << QStringList{SaveQuestion, SaveDialog} << "Panel73" << false << 0;
        QTest::newRow("Nowy, Escape") << "Nowy1" << 0 << "C" << "" << QStringList{SaveQuestion} << "Panel73" << false
                                      << 0;
        QTest::newRow("Nowy, Yes, file cannot be created")
            << "Nowy1" << 0 << "Y" << "bad" << QStringList{SaveQuestion, SaveDialog, bad} << "Panel73" << false << 0;
        // Answers are used in order: Y answers the new-system warning, then N answers the save
        // question.
        QTest::newRow("Nowy, running, Yes, No") << "Nowy1" << 1 << "YN" << ""
                                                << QStringList{NewSystemQuestion, SaveQuestion} << "Panel5" << false
                                                << 1;
        QTest::newRow("Nowy, running, Yes, Escape")
            << "Nowy1" << 1 << "YC" << "" << QStringList{NewSystemQuestion, SaveQuestion} << "Panel73" << false << 0;
        // Answering No goes on to the open dialog; with no name queued it is cancelled, so the
        // view stays on Panel73 although SystemSaved() reads 1.
        QTest::newRow("Otwórz, No, open cancelled")
            << "Otwrz1" << 0 << "N" << "" << QStringList{SaveQuestion, OpenDialog} << "Panel73" << false << 1;
        // A cancelled save stops the command before the open dialog is ever shown.
        QTest::newRow("Otwórz, Yes, dialog cancelled: no open dialog")
            << "Otwrz1" << 0 << "Y" << "" << QStringList{SaveQuestion, SaveDialog} << "Panel73" << false << 0;
        QTest::newRow("Otwórz, Escape") << "Otwrz1" << 0 << "C" << "" << QStringList{SaveQuestion} << "Panel73"
                                        << false << 0;
        QTest::newRow("back, No") << "back" << 0 << "N" << "" << QStringList{SaveQuestion} << "Panel5" << false << 1;
        QTest::newRow("back, Yes, dialog cancelled")
            << "back" << 0 << "Y" << "" << QStringList{SaveQuestion, SaveDialog} << "Panel73" << false << 0;
        QTest::newRow("back, Escape") << "back" << 0 << "C" << "" << QStringList{SaveQuestion} << "Panel73" << false
                                      << 0;
        // After No to the save question, the exit question gets Y and the window ends, so the
        // stage column is left empty and not checked.
        QTest::newRow("Zakończ, No, Yes") << "Zakocz1" << 0 << "NY" << "" << QStringList{SaveQuestion, ExitQuestion}
                                          << "" << true << 1;
        QTest::newRow("Zakończ, Yes, dialog cancelled: no exit question")
            << "Zakocz1" << 0 << "Y" << "" << QStringList{SaveQuestion, SaveDialog} << "Panel73" << false << 0;
        QTest::newRow("Zakończ, Escape") << "Zakocz1" << 0 << "C" << "" << QStringList{SaveQuestion} << "Panel73"
                                         << false << 0;
        QTest::newRow("Zakończ, Yes, file cannot be created")
            << "Zakocz1" << 0 << "Y" << "bad" << QStringList{SaveQuestion, SaveDialog, bad} << "Panel73" << false << 0;
        // Two Y answers: one for the save question, whose queued name is written, and one for the
        // exit question; close() is then expected to return true.
        QTest::newRow("close, Yes, saved, Yes") << "close" << 0 << "YY" << "ok"
                                                << QStringList{SaveQuestion, SaveDialog, ExitQuestion} << "" << true
                                                << 1;
        // In the cancelled and failed close rows close() must return false, which keeps the window
        // open.
        QTest::newRow("close, Yes, dialog cancelled: stays open")
            << "close" << 0 << "Y" << "" << QStringList{SaveQuestion, SaveDialog} << "Panel73" << false << 0;
        QTest::newRow("close, Escape: stays open")
            << "close" << 0 << "C" << "" << QStringList{SaveQuestion} << "Panel73" << false << 0;
        QTest::newRow("close, Yes, file cannot be created: stays open")
            << "close" << 0 << "Y" << "bad" << QStringList{SaveQuestion, SaveDialog, bad} << "Panel73" << false << 0;
    }
    void SaveQuestionComesInItsPlace() {
        QFETCH(QString, command);
        QFETCH(int, busy);
        QFETCH(QString, answers);
        QFETCH(QString, file);
        QFETCH(QStringList, transcript);
        QFETCH(QString, stage);
        QFETCH(bool, ended);
        QFETCH(int, savedAfter);

        Window w;
        // The running simulation is started before any answers are queued, so only the command's
        // own questions use them.
        if (busy == 1) w.StartRunningGenerator();
        QCOMPARE(int(w.Stage().GeneratorBusy()), busy);
        QCOMPARE(int(w.Stage().SystemSaved()), 0);
        // Answers are queued in the order the questions are expected; 'C' queues a cancel in place
        // of a Yes or No.
        for (QChar a : answers) {
            if (a == 'C')
                w.dialogs.QueueCancel();
            else
                w.dialogs.QueueAnswer(a == 'Y');
        }
        // A path inside a folder that does not exist makes the save fail, which gives the "bad"
        // rows their error entry.
        const QString target = file == "bad" ? w.start.FilePath("no such folder/s.txt") : w.start.FilePath("saved.txt");
        // With no name queued, the next file dialog is cancelled.
        if (!file.isEmpty()) w.dialogs.QueueFileName(target);
        // For a close, the return value of close() is itself checked against ended.
        if (command == "close")
            QCOMPARE(w.form.close(), ended);
        else if (command == "back")
            QTest::mouseClick(w.W("SpeedButton3"), Qt::LeftButton);
        else
            Find<QAction>(&w.form, qPrintable(command))->trigger();

        if (file == "bad") transcript.last() += target;
        QCOMPARE(w.dialogs.Transcript(), transcript);
        // The terminate action must run once if the window ended and never otherwise.
        QCOMPARE(w.terminated, ended ? 1 : 0);
        if (!ended) QCOMPARE(w.VisibleStage(), stage);
        QCOMPARE(int(w.Stage().SystemSaved()), savedAfter);
        // The file may exist only for "ok" rows, so a cancelled or failed save leaves nothing on
        // disk.
        QCOMPARE(QFile::exists(w.start.FilePath("saved.txt")), file == "ok");
        // No answer may be left over, so a question that was expected but skipped fails here.
        QVERIFY(w.dialogs.AllAnswersUsed());
        QVERIFY(w.Stage().SystemLineCount() >= 1);  // nothing a question asked for is lost
    }

    // The real question box and save dialog under the user's keys, reached with Ctrl+N.
    void RealKeysOnTheSaveQuestion_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("seen");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<int>("savedAfter");
        // The raw question text, since real QMessageBox::text() carries no transcript kind prefix.
        const QString question = testsupport::SaveQuestion;
        QTest::newRow("Escape") << "Escape" << QStringList{question} << "Panel73" << 0;
        QTest::newRow("close button") << "close" << QStringList{question} << "Panel73" << 0;
        QTest::newRow("Tak, then Escape in the save dialog")
            << "Tak" << QStringList{question, "save dialog"} << "Panel73" << 0;
        // Nie is a mouse click on the No button, unlike the keyboard paths in the other rows.
        QTest::newRow("Nie") << "Nie" << QStringList{question} << "Panel5" << 1;
    }
    void RealKeysOnTheSaveQuestion() {
        QFETCH(QString, answer);
        QFETCH(QStringList, seen);
        QFETCH(QString, stage);
        QFETCH(int, savedAfter);
        testsupport::StartDirectory start;
        TForm1 form;  // the real message boxes and file dialogs
        // The terminate action is replaced by an empty one.
        form.SetTerminateAction([] {});
        form.show();
        // Key events are sent only after the window is exposed, so Ctrl+N reaches it.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        testsupport::SetCandidates(form.State(), {"0-0  0-0  0-0  0-0  0-0  0-0  ", "1-1  1-1  1-1  1-1  1-1  1-1  "});
        form.Nowy1Click();
        Find<QToolButton>(&form, "SpeedButton2")->setEnabled(true);
        form.SpeedButton2Click();
        form.Final()->Guarantee().BitBtn1Click();
        QCOMPARE(int(form.Final()->SystemSaved()), 0);

        // Each modal window as it opens, answered as a person would.
        QStringList met;
        // QPointer remembers the last modal handled, so each window is answered once even though
        // the timer fires again while it closes; it reads null if that widget is deleted.
        QPointer<QWidget> answered;
        QTimer user;
        // Polling every 20 ms is needed because keyClick below does not return while the modal
        // loops it opens are running; the timer fires inside those loops.
        user.setInterval(20);
        QObject::connect(&user, &QTimer::timeout, &user, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == answered) return;
            answered = modal;
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                met << box->text();
                if (answer == "Escape")
                    QTest::keyClick(box, Qt::Key_Escape);
                else if (answer == "close")
                    box->close();
                else if (answer == "Tak")
                    QTest::keyClick(box, Qt::Key_Return);
                else
                    QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
            } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                met << "save dialog";
                // Escape cancels the save dialog, which must leave the system unsaved and the view
                // on Panel73.
                QTest::keyClick(dialog, Qt::Key_Escape);
            }
        });
        user.start();
        // Ctrl+N reaches the new-system command; this call returns only after every modal it
        // opened has closed.
        QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);
        user.stop();

        QCOMPARE(met, seen);
        QStringList shown;
        // The visible panels are joined with commas, so exactly one of them must be visible for
        // the comparison to pass.
        for (const char* name : {"Panel1", "Panel5", "Panel73"})
            if (Find<QWidget>(&form, name)->isVisible()) shown << name;
        QCOMPARE(shown.join(','), stage);
        QCOMPARE(int(form.Final()->SystemSaved()), savedAfter);
        // Whatever the answer, both lines of the system are still there.
        QCOMPARE(form.Final()->SystemLineCount(), 2);
    }

    void AfterTheSaveQuestionALaterExitAsksOnlyTheExitQuestion() {
        Window w;
        // Two No answers: one for the save question and one for the exit question of the first
        // Zakończ.
        w.dialogs.QueueAnswers({false, false});
        w.form.Zakocz1Click();
        w.dialogs.QueueAnswer(false);
        // The second Zakończ uses only the one answer queued for it; the transcript shows no
        // second save question.
        w.form.Zakocz1Click();
        QCOMPARE(w.dialogs.Transcript(), QStringList({SaveQuestion, ExitQuestion, ExitQuestion}));
        QCOMPARE(w.terminated, 0);
    }
};

QTEST_MAIN(TestTForm1SaveQuestion)
#include "test_tform1_save_question.moc"
