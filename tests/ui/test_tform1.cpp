// The window's shell: start-up state, the menus' questions and their effects, the intro ticker,
// help (the user's help file or the program's own guide), the about box, the compute button's
// bar and the way between the stages.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "support/questions.h"
#include "support/scripted_dialog_service.h"
#include "support/start_directory.h"
#include "support/test_window.h"
#include "support/widget_helpers.h"
#include "ui/shell/about_box.h"
#include "ui/editor/filter_editor.h"
#include "ui/final/final_stage.h"
#include "ui/final/simulation_box.h"
#include "ui/shell/help_window.h"
#include "ui/shell/intro_screen.h"
#include "ui/shell/tform1.h"
#include "ui/widgets/masked_edit.h"

using testsupport::Find;
using Kind = ScriptedDialogService::Kind;

namespace {

using testsupport::Transcribed;

// Transcribed pairs each shared question text with its dialog kind, in the form the transcript is
// compared in. The exit question is a confirmation; the other three are warnings.
const QString NewSystemQuestion = Transcribed(Kind::WarningQuestion, testsupport::NewSystemQuestion);
const QString BrowseQuestion = Transcribed(Kind::WarningQuestion, testsupport::BrowseQuestion);
const QString StopQuestion = Transcribed(Kind::WarningQuestion, testsupport::StopQuestion);
const QString ExitQuestion = Transcribed(Kind::ConfirmationQuestion, testsupport::ExitQuestion);

struct Window : testsupport::TestWindow {
    QWidget* Widget(const char* name) { return W(name); }
    // A simulation that cannot reach its target, started in the final stage behind the intro
    // screen: the menus then meet a running generator with the intro still showing.
    void StartGeneratorBehindTheIntro() {
        testsupport::SetCandidates(form.State(), {"1-0  2-2  0-3  1-1  3-0  0-0  "});
        // EnterFromEditor moves the state into the final stage, while the intro stays on screen,
        // as the menu test's expected Panel1 shows.
        Stage().EnterFromEditor();
        W<QLineEdit>("MaskEdit13")->setText("2");
        W<QLineEdit>("MaskEdit14")->setText("999");
        // After this click GeneratorBusy reads 1, which the menu test checks before issuing any
        // command.
        Stage().Simulator().BitBtn2Click();
    }
    // The questions asked, leaving out file dialogs that later stages add behind the same calls.
    QStringList Questions() const {
        QStringList asked;
        for (const QString& line : dialogs.Transcript())
            if (line.startsWith("WarningQuestion") || line.startsWith("ConfirmationQuestion")) asked << line;
        return asked;
    }
};

}  // namespace

// Each test builds its own Window, so each starts on the intro with the ticker running and an
// empty dialog script. Answers and file names must be queued before the command that asks for
// them, or the command finds none.
class TestTForm1 : public QObject {
    Q_OBJECT
private slots:
    // Covers the state before any user action: the three stage panels share one geometry, the
    // window's size is fixed and it cannot be maximized, the ticker runs every 10 ms, and the
    // generator is idle.
    void StartsOnTheIntroWithEverythingInItsStartState() {
        Window w;
        QCOMPARE(w.form.windowTitle(), QString("Kombinator"));
        QCOMPARE(w.VisibleStage(), QString("Panel1"));
        for (const char* name : {"Panel1", "Panel5", "Panel73"})
            QCOMPARE(w.Widget(name)->geometry(), QRect(8, 8, 673, 481));
        QVERIFY(!(w.form.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(w.form.minimumSize(), w.form.maximumSize());
        QTimer* timer1 = Find<QTimer>(&w.form, "Timer1");
        QVERIFY(timer1 && timer1->isActive());
        QCOMPARE(timer1->interval(), 10);
        // TickerTop reads 40 although Panel3 is laid out at 56. The first tick moves the panel to
        // 41, as the ticker cycle test shows.
        QCOMPARE(w.form.Intro()->TickerTop(), 40);
        QCOMPARE(w.Stage().SystemSaved(), 1);
        QCOMPARE(w.Stage().GeneratorBusy(), 0);
        // StartDirectory is taken from the current path at start. Comparing QDir objects then
        // checks it is the test's start directory as a directory, not as a spelling.
        QCOMPARE(w.form.State().StartDirectory, QDir::currentPath());
        QCOMPARE(QDir(w.form.State().StartDirectory), QDir(w.start.Path()));
        QVERIFY(!w.Widget("SpeedButton2")->isEnabled());
        QVERIFY(w.Widget("Panel65")->isHidden());
        QCOMPARE(Find<QLabel>(&w.form, "Label15")->text(), QString());
        QCOMPARE(Find<QToolButton>(&w.form, "SpeedButton1")->toolTip(), QString("Oblicz"));
        QCOMPARE(Find<QToolButton>(&w.form, "SpeedButton2")->toolTip(), QString("Etap końcowy"));
        QCOMPARE(Find<QLabel>(&w.form, "StaticText7")->text(), QString("Aktualna liczba kombinacji w systemie : "));
        QVERIFY(w.form.AboutBox()->isHidden());
        // With the offset files in place, start-up reports nothing, unlike the test that follows.
        QVERIFY(w.dialogs.Calls().isEmpty());
    }

    // No offset file at all: each is named beside the runtime's report, and the start goes on
    // to SystemSaved 1 and GeneratorBusy 0.
    void MissingOffsetFilesAreNamedAndTheStartGoesOn() {
        // false gives a start directory without the offset files.
        testsupport::StartDirectory empty(false);
        ScriptedDialogService dialogs;
        TForm1 form(&dialogs);
        // The report stands over the window: it comes once the window is on screen, and once.
        bool windowShownAtReport = false;
        // OnCall runs as each dialog opens, so it records whether the window was already visible
        // when the report came.
        dialogs.OnCall = [&](const ScriptedDialogService::Call&) { windowShownAtReport = form.isVisible(); };
        // Constructing the form alone must not report yet.
        QVERIFY(dialogs.Calls().isEmpty());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // QTRY_COMPARE keeps the event loop running until its timeout, because the report comes
        // after show() rather than during it.
        QTRY_COMPARE(dialogs.Texts(Kind::Error).size(), 1);
        for (const char* name : {"PX1", "X1X2", "PY1", "Y1Y2", "PYK", "PYZ", "PNR"})
            QVERIFY2(dialogs.Texts(Kind::Error)[0].contains(QString("\n%1.txt: File not found\n").arg(name)), name);
        QVERIFY(windowShownAtReport);
        dialogs.OnCall = nullptr;
        form.hide();
        form.show();
        // After hiding and showing again, and 20 ms of events, there must still be exactly one
        // report.
        QTest::qWait(20);
        QCOMPARE(dialogs.Texts(Kind::Error).size(), 1);
        QCOMPARE(form.Final()->SystemSaved(), 1);
        QCOMPARE(form.Final()->GeneratorBusy(), 0);
        // The window still starts as usual, and with an empty list nothing is asked on leaving.
        QVERIFY(Find<QTimer>(&form, "Timer1")->isActive());
        dialogs.Clear();
        dialogs.QueueAnswer(true);
        // A do-nothing terminate action lets the Yes answer be given without further effect. With
        // no system lines there is nothing unsaved, so only the exit question may come.
        form.SetTerminateAction([] {});
        form.Zakocz1Click();
        QCOMPARE(dialogs.Transcript(), QStringList{ExitQuestion});
    }

    // A named pipe or an endless device in place of an offset file must not stall the start-up:
    // the window comes up and reports the file as unreadable, as the command line does.
    void OffsetFileThatIsAPipeOrDeviceDoesNotBlockTheStart_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << "fifo";
        QTest::newRow("link to /dev/zero") << "zero";
    }
    void OffsetFileThatIsAPipeOrDeviceDoesNotBlockTheStart() {
        QFETCH(QString, kind);
        testsupport::StartDirectory start;
        // encodeName gives the local 8-bit path that mkfifo takes.
        const QByteArray px1 = QFile::encodeName(start.FilePath("PX1.txt"));
        // The seeded PX1.txt is removed first, since both mkfifo and QFile::link fail on a name
        // that already exists.
        QVERIFY(QFile::remove(start.FilePath("PX1.txt")));
        if (kind == "fifo")
            QCOMPARE(::mkfifo(px1.constData(), 0644), 0);
        else
            QVERIFY(QFile::link("/dev/zero", start.FilePath("PX1.txt")));
        // A blocked start-up would hang the test for good: fail it loudly after 20 s instead.
        std::atomic<bool> started{false};
        // The watchdog polls every 10 ms, up to 2000 times or about 20 s, and aborts the whole
        // process if the constructor and show() have not returned. A blocked main thread could
        // never report a normal test failure.
        std::thread watchdog([&] {
            for (int i = 0; i < 2000 && !started; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (!started) {
                std::fprintf(stderr, "the window's start-up blocked on PX1.txt (%s)\n", qPrintable(kind));
                std::abort();
            }
        });
        ScriptedDialogService dialogs;
        {
            TForm1 form(&dialogs);
            form.show();
            // started is set only after show() returns, so a hang in either the constructor or
            // show() trips the watchdog.
            started = true;
            // The join returns at the watchdog's next poll, so the thread is gone before the
            // window is used.
            watchdog.join();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            QTRY_COMPARE(dialogs.Texts(Kind::Error).size(), 1);
            // Both kinds, the pipe and the endless device, must give this same report for PX1.txt.
            QVERIFY2(dialogs.Texts(Kind::Error)[0].contains("\nPX1.txt: I/O error 22\n"), qPrintable(dialogs.Texts(Kind::Error)[0]));
            // The failed file does not change the start: SystemSaved stays 1 and the ticker runs.
            QCOMPARE(form.Final()->SystemSaved(), 1);
            QVERIFY(Find<QTimer>(&form, "Timer1")->isActive());
        }
    }

    // A system saved over PX1.txt by an older version: that file is named with the runtime's
    // report, the other six offsets load, and an opened, unchanged system asks nothing on leaving.
    void OneBrokenOffsetFileCostsOnlyItsOwnOffset() {
        testsupport::StartDirectory start;
        // One line of six results, shaped as a saved system, goes over PX1.txt and also into
        // two.txt to be opened later.
        const QByteArray system = "0-0  1-0  2-0  3-0  0-1  1-1  \r\n";
        for (const char* name : {"PX1.txt", "two.txt"}) {
            QFile file(start.FilePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(system);
        }
        const char* others[6] = {"X1X2.txt", "PY1.txt", "Y1Y2.txt", "PYK.txt", "PYZ.txt", "PNR.txt"};
        for (int i = 0; i < 6; ++i) {
            QFile file(start.FilePath(others[i]));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The six other files hold 100 to 105 in the order of others, so each field can be
            // matched to its file.
            file.write(QByteArray::number(100 + i) + "\r\n");
        }
        ScriptedDialogService dialogs;
        TForm1 form(&dialogs);
        // The terminate action is replaced before anything can ask to leave.
        form.SetTerminateAction([] {});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_COMPARE(dialogs.Texts(Kind::Error).size(), 1);
        const QString report = dialogs.Texts(Kind::Error)[0];
        // The report quotes PX1.txt's content without its line end and names no other file.
        QVERIFY2(report.contains("\nPX1.txt: '0-0  1-0  2-0  3-0  0-1  1-1  ' is not a valid integer value\n"), qPrintable(report));
        QVERIFY2(!report.contains("X1X2.txt"), qPrintable(report));
        QCOMPARE(form.Final()->SystemSaved(), 1);
        // edits follows the order of others. X1X2.txt's 100 goes to MaskEdit21, PY1.txt's 101 to
        // MaskEdit23, and PNR.txt's 105 to MaskEdit22.
        const char* edits[6] = {"MaskEdit21", "MaskEdit23", "MaskEdit24", "MaskEdit25", "MaskEdit26", "MaskEdit22"};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(MaskedEditText(Find<QLineEdit>(&form, edits[i])).trimmed(), QString::number(100 + i));

        dialogs.Clear();
        // The queued name answers the open dialog that Otwrz1Click raises.
        dialogs.QueueFileName(start.FilePath("two.txt"));
        form.Otwrz1Click();
        QCOMPARE(form.Final()->SystemLineCount(), 1);
        dialogs.QueueAnswer(false);
        form.Zakocz1Click();
        // Opening two.txt and changing nothing means leaving asks only the exit question. The
        // transcript also fixes the open dialog's filter text exactly.
        QCOMPARE(dialogs.Transcript(), (QStringList{"OpenFileName: Pliki textowe(*.txt)|*.txt", ExitQuestion}));
    }

    // The two filter items have no shortcut, so their expected text is empty.
    void MenusHaveTheirCaptionsAndShortcuts_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::newRow("Nowy") << "System1" << "Nowy1" << "Nowy" << "Ctrl+N";
        QTest::newRow("Otwórz") << "System1" << "Otwrz1" << "Otwórz" << "Ctrl+O";
        QTest::newRow("Zakończ") << "System1" << "Zakocz1" << "Zakończ" << "Ctrl+Z";
        QTest::newRow("Zapisz filtry") << "Filtry1" << "ZapiszFiltry1" << "Zapisz filtry…" << "";
        QTest::newRow("Wczytaj filtry") << "Filtry1" << "WczytajFiltry1" << "Wczytaj filtry…" << "";
        QTest::newRow("Plik pomocy") << "Pomoc1" << "Plik" << "Plik pomocy" << "Ctrl+H";
        QTest::newRow("Program info") << "Pomoc1" << "Programinfo1" << "Program info" << "Ctrl+I";
    }
    void MenusHaveTheirCaptionsAndShortcuts() {
        QFETCH(QString, menu);
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        Window w;
        QMenu* owner = Find<QMenu>(&w.form, menu);
        QVERIFY(owner);
        QAction* action = Find<QAction>(&w.form, item);
        QVERIFY(action);
        // The action must belong to this very menu, not just be found somewhere in the window.
        QVERIFY(owner->actions().contains(action));
        QCOMPARE(action->text(), caption);
        // PortableText gives the same spelling, such as "Ctrl+N", on every platform, which the
        // expected strings rely on.
        QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), shortcut);
    }

    void MenuBarOrderAndSeparators() {
        Window w;
        QStringList titles;
        for (QAction* a : w.form.menuBar()->actions()) titles << a->text().remove('&');  // without the underlined letter
        // "Narzędzia" (the system analysis) stands beside the documented menus, before "Pomoc".
        QCOMPARE(titles, QStringList({"System", "Filtry", "Narzędzia", "Pomoc"}));
        QStringList system;
        // Separators are listed as "-", so their positions are checked along with the captions.
        for (QAction* a : Find<QMenu>(&w.form, "System1")->actions()) system << (a->isSeparator() ? "-" : a->text());
        QCOMPARE(system, QStringList({"Nowy", "Otwórz", "-", "Zakończ"}));
        QStringList help;
        for (QAction* a : Find<QMenu>(&w.form, "Pomoc1")->actions()) help << (a->isSeparator() ? "-" : a->text());
        QCOMPARE(help, QStringList({"Plik pomocy", "-", "Program info"}));
    }

    // Each command with the generator idle or running, and each answer: the questions in order,
    // the stage shown after, whether the program ended, the flag and the intro ticker.
    void MenuCommandsAskInOrderAndActOnTheAnswers_data() {
        // answers has one letter per expected question, in the order asked: Y for yes, anything
        // else for no. busyAfter is GeneratorBusy after the command, and tickerRunning is whether
        // Timer1 is still active.
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("busy");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<int>("busyAfter");
        QTest::addColumn<bool>("tickerRunning");

        // From an idle intro, Nowy asks nothing, goes to Panel5 and stops the ticker.
        QTest::newRow("Nowy, idle") << "Nowy1" << 0 << "" << QStringList() << "Panel5" << false << 0 << false;
        // Refusing to stop the generator leaves everything as it was: the intro shows, busy stays
        // 1 and the ticker runs.
        QTest::newRow("Nowy, running, No") << "Nowy1" << 1 << "N" << QStringList{NewSystemQuestion} << "Panel1"
                                           << false << 1 << true;
        QTest::newRow("Nowy, running, Yes") << "Nowy1" << 1 << "Y" << QStringList{NewSystemQuestion} << "Panel5"
                                            << false << 0 << false;
        QTest::newRow("Otwórz, running, No") << "Otwrz1" << 1 << "N" << QStringList{BrowseQuestion} << "Panel1"
                                             << false << 1 << true;
        // No file name is queued, so the open dialog comes back empty. The intro stays, yet the
        // ticker is stopped.
        QTest::newRow("Otwórz, dialog cancelled") << "Otwrz1" << 0 << "" << QStringList() << "Panel1" << false << 0
                                                  << false;
        QTest::newRow("Zakończ, Yes") << "Zakocz1" << 0 << "Y" << QStringList{ExitQuestion} << "" << true << 0
                                      << false;
        QTest::newRow("Zakończ, No freezes the ticker")
            << "Zakocz1" << 0 << "N" << QStringList{ExitQuestion} << "Panel1" << false << 0 << false;
        QTest::newRow("Zakończ, running, No") << "Zakocz1" << 1 << "N" << QStringList{StopQuestion} << "Panel1"
                                              << false << 1 << true;
        // Worked through: the stop question is answered yes, so busy goes from 1 to 0, then the
        // exit question is answered yes and the program ends. The next row answers no to the
        // second question instead: it stays on Panel1 with the ticker stopped.
        QTest::newRow("Zakończ, running, Yes, Yes")
            << "Zakocz1" << 1 << "YY" << QStringList{StopQuestion, ExitQuestion} << "" << true << 0 << false;
        QTest::newRow("Zakończ, running, Yes, No")
            << "Zakocz1" << 1 << "YN" << QStringList{StopQuestion, ExitQuestion} << "Panel1" << false << 0 << false;
        // close() runs the same questions as Zakończ, and its return value says whether the window
        // accepted closing.
        QTest::newRow("close, Yes") << "close" << 0 << "Y" << QStringList{ExitQuestion} << "" << true << 0 << false;
        QTest::newRow("close, No") << "close" << 0 << "N" << QStringList{ExitQuestion} << "Panel1" << false << 0
                                   << false;
        QTest::newRow("close, running, No keeps the window")
            << "close" << 1 << "N" << QStringList{StopQuestion} << "Panel1" << false << 1 << true;
        QTest::newRow("close, running, Yes, Yes")
            << "close" << 1 << "YY" << QStringList{StopQuestion, ExitQuestion} << "" << true << 0 << false;
    }
    void MenuCommandsAskInOrderAndActOnTheAnswers() {
        QFETCH(QString, command);
        QFETCH(int, busy);
        QFETCH(QString, answers);
        QFETCH(QStringList, questions);
        QFETCH(QString, stage);
        QFETCH(bool, ended);
        QFETCH(int, busyAfter);
        QFETCH(bool, tickerRunning);

        Window w;
        // The generator is started only for the running rows, and its state is checked before the
        // command so a row cannot pass by accident.
        if (busy == 1) w.StartGeneratorBehindTheIntro();
        QCOMPARE(int(w.Stage().GeneratorBusy()), busy);
        // All answers are queued before the command, so one command can ask several questions in
        // turn.
        for (QChar a : answers) w.dialogs.QueueAnswer(a == 'Y');
        if (command == "close")
            QCOMPARE(w.form.close(), ended);
        else
            w.Action(qPrintable(command))->trigger();

        QCOMPARE(w.Questions(), questions);
        // AllAnswersUsed fails a row whose queued answer was never asked for.
        QVERIFY(w.dialogs.AllAnswersUsed());
        QCOMPARE(w.terminated, ended ? 1 : 0);
        // An ended program hides its window; otherwise the expected stage must be on show.
        QCOMPARE(w.form.isVisible(), !ended);
        if (!ended) QCOMPARE(w.VisibleStage(), stage);
        QCOMPARE(int(w.Stage().GeneratorBusy()), busyAfter);
        QCOMPARE(Find<QTimer>(&w.form, "Timer1")->isActive(), tickerRunning);
    }

    // After a confirmed Zakończ, a later close must succeed without asking again and without
    // calling the terminate action a second time.
    void LeavingThroughZakonczDoesNotAskAgainOnClose() {
        Window w;
        w.dialogs.QueueAnswer(true);
        w.Action("Zakocz1")->trigger();
        QCOMPARE(w.terminated, 1);
        QVERIFY(w.form.close());
        QCOMPARE(w.Questions(), QStringList{ExitQuestion});
        QCOMPARE(w.terminated, 1);
    }

    void NowyLeavesTheIntroForGoodAndKeepsTheSettings() {
        Window w;
        // A setting changed on the intro must survive the switch to the editor.
        w.form.State().settings.TypeMarks[3][1] = 2;
        w.Action("Nowy1")->trigger();
        QVERIFY(!w.form.Intro()->Showing());
        QCOMPARE(w.form.State().settings.TypeMarks[3][1], std::uint8_t(2));
        // From the editor, a new system stays in the editor; the ticker is never started again.
        w.Action("Nowy1")->trigger();
        QCOMPARE(w.VisibleStage(), QString("Panel5"));
        QVERIFY(!Find<QTimer>(&w.form, "Timer1")->isActive());
    }

    void OtworzFromTheIntroShowsTheFinalStageForGood() {
        Window w;
        QFile system(w.start.FilePath("system.txt"));
        QVERIFY(system.open(QIODevice::WriteOnly));
        // One line of six results makes a system of one line.
        system.write("0-0  0-0  0-0  0-0  0-0  0-0  \r\n");
        system.close();
        w.dialogs.QueueFileName(system.fileName());
        w.Action("Otwrz1")->trigger();
        // Otwórz goes straight from the intro to the final stage, Panel73, and Nowy afterwards
        // still leads to the editor.
        QCOMPARE(w.VisibleStage(), QString("Panel73"));
        QVERIFY(!w.form.Intro()->Showing());
        QVERIFY(!Find<QTimer>(&w.form, "Timer1")->isActive());
        QCOMPARE(w.form.Final()->SystemLineCount(), 1);
        w.Action("Nowy1")->trigger();
        QCOMPARE(w.VisibleStage(), QString("Panel5"));
    }

    void ShortcutsReachTheirCommands() {
        Window w;
        // Shortcuts reach only the active window, so the form is activated first and again after
        // the about box is hidden.
        QApplication::setActiveWindow(&w.form);
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        QTest::keyClick(&w.form, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(w.VisibleStage(), QString("Panel5"));
        QTest::keyClick(&w.form, Qt::Key_I, Qt::ControlModifier);
        QVERIFY(w.form.AboutBox()->isVisible());
        w.form.AboutBox()->hide();
        QApplication::setActiveWindow(&w.form);
        // No is queued so Ctrl+Z's exit question is answered without ending the program.
        w.dialogs.QueueAnswer(false);
        QTest::keyClick(&w.form, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.Questions(), QStringList{ExitQuestion});
    }

    void TickerCycleIs410TicksAndTheBlinkKeepsItsPhase() {
        Window w;
        QTimer* timer1 = Find<QTimer>(&w.form, "Timer1");
        // With the timer stopped, each direct Timer1Timer call is exactly one tick.
        timer1->stop();
        QWidget* panel3 = w.Widget("Panel3");
        QWidget* label5 = w.Widget("Label5");
        QCOMPARE(panel3->y(), 56);  // before the first tick
        QList<int> tops;
        QList<bool> blink;
        int toggles = 0;
        // Two full cycles of 410 ticks let the second cycle be compared with the first.
        for (int tick = 0; tick < 2 * 410; ++tick) {
            const bool before = label5->isHidden();
            w.form.Intro()->Timer1Timer();
            if (label5->isHidden() != before) ++toggles;
            tops << panel3->y();
            blink << label5->isHidden();
        }
        // Worked through: tick 0 moves Panel3 from 56 to 41, each later tick adds 1 up to 449 at
        // tick 408, and tick 409 puts it at 40. So a cycle is 410 ticks, and TickerTop is 40 again
        // after 820.
        QCOMPARE(tops[0], 41);
        QCOMPARE(tops[408], 449);
        QCOMPARE(tops[409], 40);
        QCOMPARE(tops[410], 41);
        QCOMPARE(w.form.Intro()->TickerTop(), 40);
        for (int tick = 0; tick < 409; ++tick) QCOMPARE(tops[tick], 41 + tick);
        // 80 toggles over two cycles means 40 per cycle, an even number, so the label ends each
        // cycle as it began.
        QCOMPARE(toggles, 80);
        QCOMPARE(blink.mid(0, 410), blink.mid(410, 410));
        QCOMPARE(blink[409], false);  // visible again at the end of a cycle, as at its start
        QCOMPARE(blink[8], false);
        QCOMPARE(blink[9], true);  // top 50: the first toggle
    }

    void IntroPiecesSitWhereTheTickerBandNeedsThem_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");  // a negative size is not checked
        // Label7 to Label14 are added in the loop below.
        QTest::newRow("Panel2") << "Panel2" << QRect(176, 8, 489, 393);
        QTest::newRow("Image1") << "Image1" << QRect(0, -6, 512, 380);
        QTest::newRow("Panel3") << "Panel3" << QRect(288, 56, 281, 377);
        QTest::newRow("Panel4") << "Panel4" << QRect(1, 456, 671, 25);
        QTest::newRow("Image2") << "Image2" << QRect(-1, -1, 128, 86);
        QTest::newRow("Shape1") << "Shape1" << QRect(-1, -1, 161, 49);
        QTest::newRow("Label4") << "Label4" << QRect(224, 400, -1, -1);
        QTest::newRow("Label5") << "Label5" << QRect(576, 400, -1, -1);
        QTest::newRow("Label2") << "Label2" << QRect(592, 400, -1, -1);
        for (int k = 0; k < 8; ++k)
            QTest::addRow("Label%d", 7 + k) << QString("Label%1").arg(7 + k) << QRect(-1, 9 + 48 * k, -1, -1);
    }
    void IntroPiecesSitWhereTheTickerBandNeedsThem() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        Window w;
        QWidget* piece = w.Widget(qPrintable(name));
        QVERIFY(piece);
        const QRect actual = piece->geometry();
        // x is skipped when negative but y only when it is exactly -1, so Image1's y of -6 is
        // still checked. Sizes are compared only when the width is positive.
        if (geometry.x() >= 0) QCOMPARE(actual.x(), geometry.x());
        if (geometry.y() != -1) QCOMPARE(actual.y(), geometry.y());
        if (geometry.width() > 0) QCOMPARE(actual.size(), geometry.size());
    }

    void TickerLiesUnderThePictureAndTheStrip() {
        Window w;
        // children() lists sibling widgets from bottom to top, so a lower index lies beneath.
        const QObjectList order = w.form.Intro()->children();
        const auto at = [&](const char* name) { return order.indexOf(w.Widget(name)); };
        QVERIFY(at("Panel3") < at("Panel2"));
        QVERIFY(at("Panel3") < at("Panel4"));
        const QImage picture = Find<QLabel>(&w.form, "Image1")->pixmap().toImage();
        QCOMPARE(picture.size(), QSize(512, 380));
        QCOMPARE(picture.depth() >= 24, true);
        QVERIFY(picture.pixel(10, 10) != picture.pixel(256, 300));  // drawn, not blank
    }

    void TickerRunsOnItsOwnTimer() {
        Window w;
        QWidget* panel3 = w.Widget("Panel3");
        // The first tick drops Panel3 from 56 to 41, so passing 45 needs several more ticks from
        // the running timer.
        QVERIFY(testsupport::WaitUntil([&] { return panel3->y() > 45; }));
    }

    void HelpOpensTheFileInTheStartDirectory_data() {
        QTest::addColumn<bool>("fileThere");
        QTest::addColumn<bool>("viewerOpensIt");
        QTest::addColumn<bool>("startDirectoryGone");
        // Any other value of shown is the exact error text expected from the dialog service.
        QTest::addColumn<QString>("shown");  // "file", "guide" or the error report
        QTest::newRow("file there") << true << true << false << "file";
        QTest::newRow("file there, no viewer for it") << true << false << false << "guide";
        QTest::newRow("file missing") << false << true << false << "guide";
        QTest::newRow("start directory gone") << false << true << true << "I/O error 2";
    }
    void HelpOpensTheFileInTheStartDirectory() {
        QFETCH(bool, fileThere);
        QFETCH(bool, viewerOpensIt);
        QFETCH(bool, startDirectoryGone);
        QFETCH(QString, shown);
        Window w;
        const QString start = w.start.Path();
        const QString helpFile = QDir(start).absoluteFilePath("PLIK POMOCY.HLP");
        if (fileThere) {
            QFile help(helpFile);
            QVERIFY(help.open(QIODevice::WriteOnly));
        }
        QStringList opened;
        // The opener records each path and reports success as the row says, so no real viewer is
        // started.
        w.form.SetDocumentOpener([&](const QString& path) {
            opened << path;
            return viewerOpensIt;
        });
        QTemporaryDir elsewhere;
        QVERIFY(QDir::setCurrent(elsewhere.path()));  // as a file dialog may have left it
        // The start directory is removed after moving away from it, so going back to it fails.
        if (startDirectoryGone) QVERIFY(QDir(start).removeRecursively());
        w.Action("Plik")->trigger();
        if (shown == "file" || shown == "guide") {
            // The help file reaches the opener only when it exists. Either way the current
            // directory is back at the start directory, and nothing is reported.
            QCOMPARE(opened, fileThere ? QStringList{helpFile} : QStringList{});
            QCOMPARE(QDir(QDir::currentPath()), QDir(start));
            QVERIFY(w.dialogs.Calls().isEmpty());
            const bool guide = w.form.Help() && w.form.Help()->isVisible();
            QCOMPARE(guide, shown == "guide");
        } else {
            QVERIFY(opened.isEmpty());
            // A start directory that is gone gives exactly one error with that text and no guide
            // window.
            QCOMPARE(w.dialogs.Texts(Kind::Error), QStringList{shown});
            QVERIFY(!w.form.Help());
        }
    }

    void AboutBoxIsModelessAndHiddenByOk() {
        Window w;
        w.Action("Programinfo1")->trigger();
        TAboutBox* about = w.form.AboutBox();
        QVERIFY(about->isVisible());
        QVERIFY(!about->isModal());
        QCOMPARE(about->windowTitle(), QString("Kombinator info"));
        // The box opens at a fixed 294 by 213.
        QCOMPARE(about->size(), QSize(294, 213));
        QPushButton* ok = Find<QPushButton>(about, "OKButton");
        QVERIFY(ok && ok->isDefault());
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(about->isHidden());
        // Hiding the box leaves the main window open.
        QVERIFY(w.form.isVisible());
    }

    void FailedValidationShowsItsMessageWithTheLampOnThenZero() {
        Window w;
        w.Action("Nowy1")->trigger();
        auto* compute = Find<QToolButton>(&w.form, "SpeedButton1");
        QWidget* next = w.Widget("SpeedButton2");
        QLabel* count = Find<QLabel>(&w.form, "Label15");
        QWidget* lamp = w.Widget("Panel65");
        QTabWidget* tabs = w.form.Editor()->PageControl();
        next->setEnabled(true);  // as after an earlier run
        count->setText("64");
        bool checkedDuringMessage = false;
        // OnCall checks the bar while the message is open, not only after it. The lamp must be on,
        // the count empty, and the final-stage button and tabs disabled.
        w.dialogs.OnCall = [&](const ScriptedDialogService::Call&) {
            checkedDuringMessage = true;
            QVERIFY(lamp->isVisible());
            QCOMPARE(count->text(), QString());
            QVERIFY(!next->isEnabled());
            QVERIFY(!tabs->isEnabled());
        };
        // The new system's settings fail validation, so this click gives exactly the one message
        // below.
        QTest::mouseClick(compute, Qt::LeftButton);
        QVERIFY(checkedDuringMessage);
        QCOMPARE(w.dialogs.Transcript(),
                 QStringList{"Message: Panel - Typy ogólne: W każdej pozycji minimum jeden typ podstawowy !"});
        QCOMPARE(w.dialogs.Calls().first().title, QString("Kombinator"));
        // After the message the count shows 0, the lamp is off and the tabs come back. The
        // final-stage button stays disabled and no candidates remain.
        QCOMPARE(count->text(), QString("0"));
        QVERIFY(lamp->isHidden());
        QVERIFY(tabs->isEnabled());
        QVERIFY(!next->isEnabled());
        QCOMPARE(w.form.State().CandidateCount, 0);
    }

    void PressReleasedOffTheComputeButtonPutsTheBarBack() {
        Window w;
        w.Action("Nowy1")->trigger();
        auto* compute = Find<QToolButton>(&w.form, "SpeedButton1");
        QWidget* next = w.Widget("SpeedButton2");
        QLabel* count = Find<QLabel>(&w.form, "Label15");
        next->setEnabled(true);
        count->setText("64");
        QTest::mousePress(compute, Qt::LeftButton);
        QVERIFY(w.Widget("Panel65")->isVisible());
        QCOMPARE(count->text(), QString());
        QVERIFY(!next->isEnabled());
        // Releasing at (-20, -20), outside the button, cancels the click. The earlier count 64 and
        // the enabled button must return, with no message.
        QTest::mouseRelease(compute, Qt::LeftButton, {}, QPoint(-20, -20));
        // The lamp may go off only after further events, so the test waits for it.
        QVERIFY(testsupport::WaitUntil([&] { return w.Widget("Panel65")->isHidden(); }));
        QCOMPARE(count->text(), QString("64"));
        QVERIFY(next->isEnabled());
        QVERIFY(w.dialogs.Calls().isEmpty());
    }

    void FinalStageButtonSwitchesStagesAndAnyEditDisablesIt() {
        Window w;
        w.Action("Nowy1")->trigger();
        auto* next = Find<QToolButton>(&w.form, "SpeedButton2");
        QTest::mouseClick(next, Qt::LeftButton);  // disabled: nothing happens
        QCOMPARE(w.VisibleStage(), QString("Panel5"));
        next->setEnabled(true);  // as after a run with 1..30,000 candidates
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(w.VisibleStage(), QString("Panel73"));
        // The signal is emitted directly, with no button press in the final stage.
        emit w.form.Final()->BackToEditor();
        QCOMPARE(w.VisibleStage(), QString("Panel5"));
        QVERIFY(next->isEnabled());  // coming back keeps the way forward open
        // Any UserChanged from the editor disables the final-stage button again.
        emit w.form.Editor()->UserChanged();
        QVERIFY(!next->isEnabled());
    }
};

// QTEST_MAIN provides the application object and runs each private slot, with its _data rows, as
// tests.
QTEST_MAIN(TestTForm1)
#include "test_tform1.moc"
