// The final stage as the user meets it: entering, the system list, saving and opening,
// the result check and the print panels.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QAbstractButton>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "support/files.h"
#include "support/scripted_dialog_service.h"
#include "support/stage_test.h"
#include "support/test_window.h"
#include "support/widget_helpers.h"
#include "ui/state/app_state.h"
#include "ui/state/shown_system.h"
#include "ui/final/final_stage.h"
#include "ui/final/guarantee_box.h"
#include "ui/print/print_box.h"
#include "ui/final/result_check_box.h"
#include "ui/final/simulation_box.h"
#include "ui/widgets/final_stage_widgets.h"
#include "ui/shell/program_look.h"
#include "ui/platform/sound_player.h"

using testsupport::ReadBytes;
using testsupport::Require;
using testsupport::WriteBytes;
using Kind = ScriptedDialogService::Kind;

namespace {

// Stands in for the stage's sound output. Play only records each path it is given, so a test can
// compare the requested gongs against the start folder without any audio. The fixture hands one
// instance to every new stage and empties its list in init.
class RecordingSoundPlayer : public SoundPlayer {
public:
    // Appends the path in call order. The same path asked twice appears twice, which is how a test
    // counts the checks that ended with a gong.
    void Play(const QString& path) override { played.append(path); }
    QStringList played;
};

// Reads the text of column 0 of every model row, in row order. It takes the base view class so one
// helper reads both ListBox1, a QListView, and the hit lists ListBox2 to ListBox9, which are
// QListWidgets.
QStringList Rows(const QAbstractItemView* list) {
    QStringList rows;
    const QAbstractItemModel* model = list->model();
    for (int i = 0; i < model->rowCount(); ++i) rows.append(model->index(i, 0).data().toString());
    return rows;
}

// Moves the current index instead of clicking, so the stage sees the same current-row change a
// keyboard move gives. The tests then read the 1-based row number from Label348: row 1 shows "2".
void SelectRow(QAbstractItemView* list, int row) { list->setCurrentIndex(list->model()->index(row, 0)); }

// Each line holds six scores written as home-away plus two blanks, five characters a position, so
// the score of position p starts at 5*p. LineB differs from LineA only in the sixth score, and
// LineC differs from LineB only in the fifth. So A and B share five exact scores, B and C share
// five, and A and C share four. These counts drive the guarantee levels and the hit columns below.
const QByteArray LineA = "1-0  2-2  0-3  1-1  3-0  0-0  ";
const QByteArray LineB = "1-0  2-2  0-3  1-1  3-0  0-1  ";
const QByteArray LineC = "1-0  2-2  0-3  1-1  3-1  0-1  ";

}  // namespace

// Drives one FinalStage through its public handlers and its named child widgets. It works on
// stage, state, dialogs and dir, which it does not declare itself. The dialogs service plays
// queued answers and file names back and records each call, so a test can compare both what was
// asked and what the stage did with the answer.
class TestFinalStage : public testsupport::StageTest {
    Q_OBJECT

private:
    // Lives as long as the fixture, while the stage is rebuilt for every test; init attaches it to
    // each new stage and clears it.
    RecordingSoundPlayer sound;

    // Every counter and message in these tests is compared as a label's text. An empty string
    // means the label was cleared, and "0" means it counted to zero.
    QString Text(const QString& name) { return W<QLabel>(name)->text(); }
    // Puts the candidate lines into the shared state, which the guarantee levels and the
    // simulation draw from. Every test here calls it before the stage builds a system.
    void SetCandidates(const QList<QByteArray>& lines) { testsupport::SetCandidates(*state, lines); }
    // Imitates a user typing in a masked edit. After clearing, the cursor goes to place 0 and each
    // character is one key press. A blank only moves the cursor, so "1 2" fills places 0 and 2 and
    // leaves place 1 unfilled, which the simulation start reports as a conversion error rather
    // than reading as 12.
    void TypeInto(const QString& name, const QString& text) {
        auto* edit = W<QLineEdit>(name);
        edit->clear();
        edit->setFocus();
        edit->setCursorPosition(0);
        // Typed key by key, so a blank leaves an unfilled place as it would for a user.
        for (QChar c : text) {
            // Skipping a place instead of typing a space is what leaves the gap unfilled.
            if (c == ' ')
                edit->setCursorPosition(edit->cursorPosition() + 1);
            else
                QTest::keyClicks(edit, QString(c));
        }
    }
    // Fills the twelve result edits in the listed order, one character each, using setText rather
    // than key presses. A blank, or a string shorter than twelve, leaves that edit empty. The
    // tests read consecutive digits as one position's result: "102203113000" gives 1-0 2-2 0-3 1-1
    // 3-0 0-0, the scores of LineA.
    void TypeResults(const QString& digits) {
        static const int numbers[12] = {15, 16, 17, 18, 19, 20, 29, 30, 31, 32, 33, 34};
        for (int i = 0; i < 12; ++i) {
            auto* edit = W<QLineEdit>(QString("MaskEdit%1").arg(numbers[i]));
            edit->setText(i < digits.size() && digits[i] != ' ' ? QString(digits[i]) : QString());
        }
    }

private slots:
    // Runs once for the whole class, before the first init.
    void initTestCase() { PrepareTests(); }

    // Each test gets a new stage, so no list, flag or timer carries over. The recording player is
    // attached before any test action can ask for a sound.
    void init() {
        MakeStage();
        stage->SetSoundPlayer(&sound);
        sound.played.clear();
    }

    // QtTest calls this after every test function, so the next init always starts from a new
    // stage.
    void cleanup() { DropStage(); }

    // Captions are compared together with their blanks, so a trimmed " GENERATOR SYSTEMÓW" or "
    // Lista " would fail.
    void controlsCarryTheirCaptionsAndHints() {
        struct Caption {
            const char* name;
            const char* text;
        };
        const Caption labels[] = {{"StaticText32", " GENERATOR SYSTEMÓW"}, {"Label351", "Liczba kombinacji:"},
                                  {"Label352", "Limit czasowy:"},        {"Label353", "sek."},
                                  {"StaticText37", "Liczba kombinacji"},  {"StaticText38", "Wybrane rozw."},
                                  {"StaticText35", "Do zakończenia"},     {"Label350", "sek"},
                                  {"Label358", "     Lista "},            {"Label359", "    Kupon "},
                                  {"StaticText45", " Wydruk systemu "},   {"StaticText46", " Ustawienia "},
                                  {"Label361", "Poziome"},               {"Label362", "Pionowe"},
                                  {"Label370", "Potrzebnych blankietów :"}, {"Label372", "Od"},
                                  {"Label373", "Do"},                     {"StaticText48", "P 1"},
                                  {"StaticText53", "P 6"}};
        for (const Caption& c : labels) QCOMPARE(Text(c.name), QString(c.text));
        QCOMPARE(W<QToolButton>("SpeedButton3")->toolTip(), QString("Powrót do poprzedniego etapu"));
        QCOMPARE(W<QToolButton>("SpeedButton4")->toolTip(), QString("Zapis systemu"));
        QCOMPARE(W<QPushButton>("Button1")->text(), QString("Test"));
        QCOMPARE(W<QPushButton>("Button1")->toolTip(), QString("Kontrolny test wydruku"));
        QCOMPARE(W<QPushButton>("Button2")->text(), QString("Zapis"));
        QCOMPARE(W<QPushButton>("Button2")->toolTip(), QString("Zapis aktualnych ustawień"));
        QCOMPARE(W<QPushButton>("Button3")->text(), QString("Drukuj"));
        QCOMPARE(W<QPushButton>("Button3")->toolTip(), QString("Wydruk kuponów w podanym zakresie"));
        for (const char* name : {"BitBtn1", "BitBtn2", "BitBtn3"}) QCOMPARE(W<QPushButton>(name)->text(), QString("OK"));

        // The item order matters: guaranteeSystemsAtEachLevel selects indexes 0 to 3 and expects
        // levels 6, 5, 4 and 3 in that order.
        auto* group17 = W<RadioGroup>("RadioGroup17");
        const QStringList levels = {"system pełny - gw 6", "system skrócony - gw 5", "system skrócony - gw 4",
                                    "system skrócony - gw 3"};
        for (int i = 0; i < 4; ++i) QCOMPARE(group17->Item(i)->text(), levels[i]);
        auto* group18 = W<RadioGroup>("RadioGroup18");
        QCOMPARE(group18->Item(3)->text(), QString("rozwiązania różne o cztery"));
        // RadioGroup19 has four items and starts on the first.
        auto* group19 = W<RadioGroup>("RadioGroup19");
        QCOMPARE(group19->ItemCount(), 4);
        QCOMPARE(group19->Item(2)->text(), QString("Z3"));
        QCOMPARE(group19->ItemIndex(), 0);

        // Timer11 at 10 ms is the draw tick that Timer11Timer stands for in the simulation tests.
        // Timer12 at 1000 ms is the one-second countdown. Neither may run before a simulation
        // starts.
        QCOMPARE(W<QTimer>("Timer11")->interval(), 10);
        QCOMPARE(W<QTimer>("Timer12")->interval(), 1000);
        QVERIFY(!W<QTimer>("Timer11")->isActive());
        // The stage's fixed size; the clipping and overlap checks below are measured at this size.
        QCOMPARE(stage->size(), QSize(673, 481));
    }

    // Every caption fits its control in the program's font.
    void noCaptionIsClipped() {
        // Opens the print panels and shows Panel80, which otherwise appears only during a run.
        // This way captions that are hidden most of the time are measured too. Panel80 is hidden
        // again afterwards.
        stage->EnterFromEditor();
        stage->show();
        stage->Printing().SpeedButton7Click();
        W("Panel80")->show();
        const QStringList clipped = testsupport::ClippedCaptions(stage.get());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
        W("Panel80")->hide();
    }

    // No two controls of one panel overlap, except the print panels that cover the picture.
    void noControlsOverlap() {
        // Shows every panel that can appear, the print panels, Panel80 and Panel82 together, so
        // that controls shown at different times are still compared with each other.
        stage->EnterFromEditor();
        stage->show();
        stage->Printing().SpeedButton7Click();
        W("Panel80")->show();
        W("Panel82")->show();
        W("PreviousSystemButton")->hide();  // a run hides it where its countdown box stands
        // A pair is excused only when its first widget is Image3; every other overlap fails the
        // test.
        const QList<testsupport::OverlapAllowance> picture = {
            {"the print panels cover the coupon picture",
             [](const QWidget* a, const QWidget*) { return a->objectName() == "Image3"; }}};
        // Returns one text per overlapping pair, and these texts are joined into the failure
        // message.
        const QStringList overlaps = testsupport::OverlappingSiblings(stage.get(), picture);
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join("; ")));
        W("Panel80")->hide();
        W("Panel82")->hide();
    }

    // Every reset step of entering, after a previous visit left things behind: a checked and
    // unsaved system, changed settings, and a simulation still drawing.
    void enteringResetsTheStage() {
        // Builds the leftovers step by step. First a level-6 system from two candidates, then a
        // result check that counts LineA in Label354. Then a changed level and print edit, open
        // print panels with row 1 selected, a changed distance choice, and finally a simulation
        // started and ticked once.
        SetCandidates({LineA, LineB});
        stage->EnterFromEditor();
        stage->Guarantee().BitBtn1Click();
        TypeResults("102203113000");
        stage->Results().BitBtn3Click();
        QCOMPARE(Text("Label354"), QString("1"));
        W<RadioGroup>("RadioGroup17")->SetItemIndex(2);
        W<QLineEdit>("MaskEdit27")->setText("1");
        stage->Printing().SpeedButton7Click();
        SelectRow(W<QListView>("ListBox1"), 1);
        QCOMPARE(Text("Label348"), QString("2"));
        W<RadioGroup>("RadioGroup18")->SetItemIndex(3);
        W<QLineEdit>("MaskEdit13")->setText("12");
        W<QLineEdit>("MaskEdit14")->setText("99");
        // Count 12 and 99 seconds: one tick draws a line and fills Label341, and the run stays
        // busy because twelve lines are not reached.
        stage->Simulator().BitBtn2Click();
        stage->Simulator().Timer11Timer();
        QVERIFY(!Text("Label341").isEmpty());
        // Both flags are what entering must undo: an unsaved list and a busy generator.
        QCOMPARE(stage->SystemSaved(), 0);
        QCOMPARE(stage->GeneratorBusy(), 1);

        // Entering again, with no call to StopSimulation in between, is what has to stop the run
        // here.
        stage->EnterFromEditor();
        QCOMPARE(stage->SystemLineCount(), 0);
        QCOMPARE(W<QListView>("ListBox1")->model()->rowCount(), 0);
        for (const char* name : {"Label341", "Label346", "Label347", "Label348", "Label349", "Label354", "Label357"})
            QVERIFY2(Text(name).isEmpty(), name);
        QCOMPARE(W<RadioGroup>("RadioGroup17")->ItemIndex(), 0);
        QCOMPARE(W<RadioGroup>("RadioGroup18")->ItemIndex(), 0);
        for (const char* name : {"MaskEdit13", "MaskEdit14", "MaskEdit15", "MaskEdit34", "MaskEdit27", "MaskEdit28"})
            QVERIFY2(MaskedEditText(W<QLineEdit>(name)).trimmed().isEmpty(), name);
        for (const char* name : {"BitBtn1", "BitBtn2", "SpeedButton3", "SpeedButton4", "SpeedButton7", "BitBtn3"})
            QVERIFY2(W(name)->isEnabled(), name);
        for (const char* name : {"Panel80", "Panel89", "Panel90", "Panel82"}) QVERIFY2(W(name)->isHidden(), name);
        QCOMPARE(Text("Label371"), QString("0"));
        // ListBox2 to ListBox9 are the eight hit lists: line numbers and coupon.row entries for
        // each column, as resultCheckListsHitsPerColumn shows.
        for (int i = 2; i <= 9; ++i) QCOMPARE(W<QListWidget>(QString("ListBox%1").arg(i))->count(), 0);
        // Entering marks the empty list as saved, so going back right away asks nothing.
        QCOMPARE(stage->SystemSaved(), 1);
        QCOMPARE(stage->GeneratorBusy(), 0);
    }

    void selectingARowShowsItsNumber() {
        // Three CR LF lines open as three rows through the file dialog.
        QVERIFY(OpenSystem(LineA + "\r\n" + LineB + "\r\n" + LineC + "\r\n"));
        auto* list = W<QListView>("ListBox1");
        list->setFocus();
        SelectRow(list, 0);
        QCOMPARE(Text("Label348"), QString("1"));
        // Two Down presses from row 0 reach row 2, which is shown 1-based as "3".
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(Text("Label348"), QString("3"));
    }

    // Opening reads CR LF, LF, CR and unterminated lines alike and stops at a NUL byte; it leaves
    // only checking and printing available. (An empty middle line is no SystemLine: see
    // openingATextThatIsNoSystemChangesNothing in the window test.)
    void openingReadsEveryLineEnd_data() {
        // Each row gives the bytes written to the file and the rows the list must show afterwards.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        const QStringList abc = {LineA, LineB, LineC};
        QTest::newRow("CR LF") << LineA + "\r\n" + LineB + "\r\n" + LineC + "\r\n" << abc;
        QTest::newRow("LF") << LineA + "\n" + LineB + "\n" + LineC + "\n" << abc;
        QTest::newRow("no end after last") << LineA + "\r\n" + LineB + "\r\n" + LineC << abc;
        QTest::newRow("CR alone") << LineA + "\r" + LineB + "\r" + LineC << abc;
        // The length 5 is given explicitly because a char literal containing a NUL would end the
        // QByteArray at it. This way the NUL, CR, LF and "xx" are all kept, and the stage must
        // drop everything from the NUL on.
        QTest::newRow("NUL ends the text") << LineA + "\r\n" + LineB + QByteArray("\0\r\nxx", 5)
                                           << QStringList{LineA, LineB};
        // An empty file opens as an empty system: zero rows, "0" in Label347, and still one dialog
        // call.
        QTest::newRow("empty file") << QByteArray() << QStringList{};
    }
    void openingReadsEveryLineEnd() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        stage->EnterFromEditor();
        QVERIFY(OpenSystem(bytes));
        QCOMPARE(Rows(W<QListView>("ListBox1")), lines);
        QCOMPARE(Text("Label347"), QString::number(lines.size()));
        // Opening asks nothing beyond the file dialog, and both recorded strings of that call are
        // compared exactly.
        QCOMPARE(dialogs->Calls().size(), 1);
        QCOMPARE(dialogs->Calls()[0].text, QString("Pliki textowe(*.txt)|*.txt"));
        QCOMPARE(dialogs->Calls()[0].title, QString("txt"));
        // After an opened system, going back, saving and the guarantee and simulation buttons are
        // disabled. Only the result check and the print panels stay usable.
        for (const char* name : {"SpeedButton3", "SpeedButton4", "BitBtn1", "BitBtn2"})
            QVERIFY2(!W(name)->isEnabled(), name);
        for (const char* name : {"BitBtn3", "SpeedButton7"}) QVERIFY2(W(name)->isEnabled(), name);
    }

    // A file that cannot be read leaves the current system, its labels and buttons as they were.
    void openingAMissingFileKeepsTheSystem() {
        // Row 1 is selected first so that Label348 holds "2" before the failed open. Finding it
        // unchanged afterwards shows the failed open touched nothing.
        stage->EnterFromEditor();
        QVERIFY(OpenSystem(LineA + "\r\n" + LineB + "\r\n"));
        SelectRow(W<QListView>("ListBox1"), 1);
        dialogs->Clear();
        // The name lies inside the temporary folder, but no file by that name is written, so
        // reading fails and the error carries the full path.
        dialogs->QueueFileName(dir.filePath("no such file.txt"));
        QVERIFY(!stage->OpenSystemFileFromDialog());
        QCOMPARE(dialogs->Texts(Kind::Error), QStringList{"Cannot open file " + dir.filePath("no such file.txt")});
        QCOMPARE(stage->SystemLineCount(), 2);
        QCOMPARE(W<QListView>("ListBox1")->model()->rowCount(), 2);
        QCOMPARE(Text("Label347"), QString("2"));
        QCOMPARE(Text("Label348"), QString("2"));

        dialogs->Clear();
        // With no file name queued, the scripted dialog counts as cancelled and the open returns
        // false.
        QVERIFY(!stage->OpenSystemFileFromDialog());  // cancelled
        QCOMPARE(stage->SystemLineCount(), 2);
    }

    void savingWritesTheListAndSetsTheFlag() {
        // Three candidates at level 6 give three lines, so the saved file must hold all three in
        // list order.
        SetCandidates({LineA, LineB, LineC});
        stage->EnterFromEditor();
        stage->Guarantee().BitBtn1Click();
        QCOMPARE(stage->SystemSaved(), 0);
        const QString target = dir.filePath("saved.txt");
        dialogs->QueueFileName(target);
        stage->SpeedButton4Click();
        // Every line ends in CR LF, the last one included.
        QCOMPARE(ReadBytes(target), LineA + "\r\n" + LineB + "\r\n" + LineC + "\r\n");
        // The save filter has its own text and is not the open dialog's.
        QCOMPARE(dialogs->Calls()[0].text, QString("Plik textowy(*.txt)|*.txt"));
        QCOMPARE(stage->SystemSaved(), 1);

        // A cancelled dialog writes nothing but the system counts as saved.
        stage->Guarantee().BitBtn1Click();
        QCOMPARE(stage->SystemSaved(), 0);
        // No file name is queued this time, so the file dialog counts as cancelled.
        stage->SpeedButton4Click();
        QCOMPARE(stage->SystemSaved(), 1);

        // A file that cannot be created is reported and the system stays unsaved.
        stage->Guarantee().BitBtn1Click();
        // "missing folder" is never created inside the temporary folder, so the file cannot be
        // created and the error names the path.
        const QString bad = dir.filePath("missing folder/x.txt");
        dialogs->Clear();
        dialogs->QueueFileName(bad);
        stage->SpeedButton4Click();
        QCOMPARE(dialogs->Texts(Kind::Error), QStringList{"Cannot create file " + bad});
        QCOMPARE(stage->SystemSaved(), 0);
    }

    void savingAnEmptyListIsRefused() {
        // Entering leaves an empty list. The save button then shows only the message and no file
        // dialog, and the flag keeps the 1 that entering gave it.
        stage->EnterFromEditor();
        stage->SpeedButton4Click();
        QCOMPARE(dialogs->Transcript(), QStringList{"Message: Co chcesz zapisywać ? Lista jest pusta ! "});
        QCOMPARE(stage->SystemSaved(), 1);
    }

    // OfferSystemSave asks only for an unsaved, non-empty list; any answer marks it saved,
    // except a file that cannot be created, which stops the calling command.
    void offerSystemSaveAsksOnlyWhenSomethingWouldBeLost() {
        // An unsaved system replaced by a simulation stopped before its first draw: nothing to lose.
        SetCandidates({LineA});
        // StopSimulation before the first tick leaves an empty list with the flag at 0.
        // OfferSystemSave then returns true without a question, because nothing would be lost.
        stage->EnterFromEditor();
        stage->Guarantee().BitBtn1Click();
        W<QLineEdit>("MaskEdit13")->setText("1");
        W<QLineEdit>("MaskEdit14")->setText("9");
        stage->Simulator().BitBtn2Click();
        stage->StopSimulation();
        QCOMPARE(stage->SystemSaved(), 0);
        QVERIFY(stage->OfferSystemSave());
        QVERIFY(dialogs->Calls().isEmpty());  // empty list

        stage->Guarantee().BitBtn1Click();
        QCOMPARE(stage->SystemSaved(), 0);
        // No still marks the system saved, and the true result lets the calling command go on.
        dialogs->QueueAnswer(false);
        QVERIFY(stage->OfferSystemSave());
        QCOMPARE(dialogs->Transcript(), QStringList{"ConfirmationQuestion: Zapisać ostatni wygenerowany system ?"});
        QCOMPARE(stage->SystemSaved(), 1);
        QVERIFY(stage->OfferSystemSave());  // asked once per system
        QCOMPARE(dialogs->Calls().size(), 1);

        dialogs->Clear();
        stage->Guarantee().BitBtn1Click();
        dialogs->QueueAnswer(true);
        // Yes followed by a file that cannot be created returns false, so the caller stops, and
        // the flag stays 0 so the question comes again.
        dialogs->QueueFileName(dir.filePath("missing folder/y.txt"));
        QVERIFY(!stage->OfferSystemSave());
        QCOMPARE(stage->SystemSaved(), 0);

        dialogs->Clear();
        dialogs->QueueAnswer(true);
        dialogs->QueueFileName(dir.filePath("offered.txt"));
        // Yes with a usable name writes the one-line list with CR LF and sets the flag.
        QVERIFY(stage->OfferSystemSave());
        QCOMPARE(ReadBytes(dir.filePath("offered.txt")), LineA + "\r\n");
        QCOMPARE(stage->SystemSaved(), 1);
    }

    // The check's refusals leave earlier results on screen.
    void resultCheckRefusesIncompleteOrTooHighResults() {
        QVERIFY(OpenSystem(LineA + "\r\n"));
        TypeResults("102203113000");
        stage->Results().BitBtn3Click();
        QCOMPARE(Text("Label354"), QString("1"));
        QCOMPARE(Rows(W<QListWidget>("ListBox2")), QStringList{"1"});

        struct Case {
            const char* results;
            const char* message;
        };
        // The cases are a blank in the last place, a 4 together with an empty fifth edit, a 4 in
        // the last place, and a 9 in the first. The second case shows that completeness is checked
        // before the goal range, and only 0 to 3 pass.
        const Case cases[] = {
            {"10220311300 ", "Wprowadź najpierw wszystkie wyniki !"},
            {"4022 3113000", "Wprowadź najpierw wszystkie wyniki !"},  // an empty edit wins over a 4
            {"102203113004", "Liczba bramek w każdej pozycji nie może przekraczać trzech  !"},
            {"902203113000", "Liczba bramek w każdej pozycji nie może przekraczać trzech  !"},
        };
        for (const Case& c : cases) {
            dialogs->Clear();
            TypeResults(c.results);
            stage->Results().BitBtn3Click();
            QCOMPARE(dialogs->Transcript(), QStringList{QString("Message: ") + c.message});
            QCOMPARE(Text("Label354"), QString("1"));
            QCOMPARE(Rows(W<QListWidget>("ListBox2")), QStringList{"1"});
        }
        // Only the first, accepted check played the gong; a refusal plays nothing.
        QCOMPARE(sound.played.size(), 1);
    }

    // Hits in every column, each line in the column of its hit count, with its coupon and row.
    void resultCheckListsHitsPerColumn() {
        // Results 1-0 2-2 0-3 1-1 3-0 0-0.
        const QByteArray six = LineA;
        // The column a line lands in is its count of exact scores against the results. Five
        // differs in the last score, four in the last two, three in the last three, and signOnly
        // in all six.
        const QByteArray five = "1-0  2-2  0-3  1-1  3-0  0-1  ";
        const QByteArray four = "1-0  2-2  0-3  1-1  3-1  0-1  ";
        const QByteArray three = "1-0  2-2  0-3  2-1  3-1  0-1  ";
        const QByteArray signOnly = "2-1  3-3  1-3  0-1  1-1  2-1  ";  // same signs, no exact score
        // Line numbers follow file order: 1 four, 2 signOnly, 3 three, 4 five, 5 four, 6 four, 7
        // six.
        const QByteArray file =
            four + "\r\n" + signOnly + "\r\n" + three + "\r\n" + five + "\r\n" + four + "\r\n" + four + "\r\n" + six;
        QVERIFY(OpenSystem(file));
        TypeResults("102203113000");
        stage->Results().BitBtn3Click();
        QVERIFY(dialogs->Texts(Kind::Message).isEmpty());
        // Label354 to Label357 count the lines with six, five, four and three hits: 1, 1, 3 and 1.
        // signOnly has no exact score and appears in no list.
        QCOMPARE(Text("Label354"), QString("1"));
        QCOMPARE(Text("Label355"), QString("1"));
        QCOMPARE(Text("Label356"), QString("3"));
        QCOMPARE(Text("Label357"), QString("1"));
        QCOMPARE(Rows(W<QListWidget>("ListBox2")), QStringList{"7"});
        QCOMPARE(Rows(W<QListWidget>("ListBox6")), QStringList{"2.2"});
        QCOMPARE(Rows(W<QListWidget>("ListBox3")), QStringList{"4"});
        QCOMPARE(Rows(W<QListWidget>("ListBox7")), QStringList{"1.4"});
        QCOMPARE(Rows(W<QListWidget>("ListBox4")), (QStringList{"1", "5", "6"}));
        QCOMPARE(Rows(W<QListWidget>("ListBox8")), (QStringList{"1.1", "1.5", "2.1"}));
        QCOMPARE(Rows(W<QListWidget>("ListBox5")), QStringList{"3"});
        QCOMPARE(Rows(W<QListWidget>("ListBox9")), QStringList{"1.3"});
        // The gong is Gong.wav in the start folder, and the check leaves the current folder there.
        QCOMPARE(sound.played, QStringList{QDir(dir.path()).filePath("Gong.wav")});
        QCOMPARE(QDir::currentPath(), QDir(dir.path()).absolutePath());
        testsupport::SaveScreenshot(stage.get(), "final_stage_checked");
    }

    // A start folder that is gone: the counters are shown, then the report, and no sound.
    void aMissingStartFolderIsReported() {
        QVERIFY(OpenSystem(LineA + "\r\n"));
        // The start folder is pointed at a path that does not exist. The counters still update
        // before the error, and no gong is asked for.
        state->StartDirectory = dir.filePath("gone");
        TypeResults("102203113000");
        stage->Results().BitBtn3Click();
        QCOMPARE(Text("Label354"), QString("1"));
        QCOMPARE(dialogs->Texts(Kind::Error), QStringList{"I/O error 2"});
        QVERIFY(sound.played.isEmpty());

        dialogs->Clear();
        // All seven print edits are filled, so the save is not refused for an empty edit and
        // reaches the confirmation, which is answered Yes. The folder error then stops it, and
        // PX1.txt is not created under the missing folder.
        for (const char* name : {"MaskEdit46", "MaskEdit21", "MaskEdit23", "MaskEdit24", "MaskEdit25", "MaskEdit26",
                                 "MaskEdit22"})
            W<QLineEdit>(name)->setText("5");
        dialogs->QueueAnswer(true);
        stage->Printing().Button2Click();
        QCOMPARE(dialogs->Texts(Kind::Error), QStringList{"I/O error 2"});
        QVERIFY(!QFile::exists(dir.filePath("gone/PX1.txt")));
    }

    void resultCheckOfAnEmptyListShowsZeros() {
        // With no lines, every counter reads "0". After a new system the counters are instead
        // cleared to empty text. No gong plays here either.
        stage->EnterFromEditor();
        TypeResults("000000000000");
        stage->Results().BitBtn3Click();
        for (const char* name : {"Label354", "Label355", "Label356", "Label357"}) QCOMPARE(Text(name), QString("0"));
        QVERIFY(sound.played.isEmpty());
    }

    // Level 6 lists the candidates; the reductions keep a candidate only when no earlier member
    // shares the level's number of exact scores with it.
    void guaranteeSystemsAtEachLevel_data() {
        // Worked trace with LineA, LineB and LineC in that order. Level 6 keeps all three. Level 5
        // drops LineB, which shares five exact scores with LineA, and keeps LineC, which shares
        // four. Levels 4 and 3 also drop LineC, which shares four with LineA, so a share above the
        // level's number drops a candidate as well.
        QTest::addColumn<int>("itemIndex");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("gw 6") << 0 << QStringList{LineA, LineB, LineC};
        QTest::newRow("gw 5") << 1 << QStringList{LineA, LineC};
        QTest::newRow("gw 4") << 2 << QStringList{LineA};
        QTest::newRow("gw 3") << 3 << QStringList{LineA};
    }
    void guaranteeSystemsAtEachLevel() {
        QFETCH(int, itemIndex);
        QFETCH(QStringList, lines);
        SetCandidates({LineA, LineB, LineC});
        stage->EnterFromEditor();
        W<RadioGroup>("RadioGroup17")->SetItemIndex(itemIndex);
        // The second round rebuilds from the same candidates and replaces an unsaved system
        // without any question. The flag stays 0, no row is selected and Panel82 stays hidden.
        for (int round = 0; round < 2; ++round) {  // a second click gives the same system
            stage->Guarantee().BitBtn1Click();
            QCOMPARE(Rows(W<QListView>("ListBox1")), lines);
            QCOMPARE(Text("Label347"), QString::number(lines.size()));
            QVERIFY(Text("Label348").isEmpty());
            QCOMPARE(stage->SystemSaved(), 0);
            QVERIFY(W("Panel82")->isHidden());
            for (const char* name : {"SpeedButton3", "SpeedButton4", "BitBtn1", "BitBtn2", "Panel77", "Panel79",
                                     "BitBtn3", "SpeedButton7"})
                QVERIFY2(W(name)->isEnabled(), name);
        }
        // Neither round asked anything.
        QVERIFY(dialogs->Calls().isEmpty());
    }

    // Hits counted for one system are cleared as soon as another takes its place; the typed
    // results stay for the next check (an opened file clears them as documented).
    void aNewSystemClearsTheHits_data() {
        // Four ways a new system replaces the checked one: another guarantee level, a simulation
        // draw, an opened file, and a level built with the optimise option.
        QTest::addColumn<QString>("source");
        for (const char* source : {"guarantee", "simulation", "open", "optimise"}) QTest::newRow(source) << source;
    }
    void aNewSystemClearsTheHits() {
        QFETCH(QString, source);
        SetCandidates({LineA, LineB, LineC});
        stage->EnterFromEditor();
        stage->show();
        // The stage is shown and the buttons are clicked with the mouse, so the buttons' own click
        // connections are exercised, not only the handlers.
        QTest::mouseClick(W("BitBtn1"), Qt::LeftButton);
        TypeResults("102203113000");
        QTest::mouseClick(W("BitBtn3"), Qt::LeftButton);
        // At level 6, LineA matches all six results and LineB matches five, giving 1 and 1.
        // LineC's four hits are counted in Label356.
        QCOMPARE(Text("Label354"), QString("1"));
        QCOMPARE(Text("Label355"), QString("1"));

        if (source == "guarantee") {
            W<RadioGroup>("RadioGroup17")->SetItemIndex(1);
            QTest::mouseClick(W("BitBtn1"), Qt::LeftButton);
        } else if (source == "simulation") {
            // Count 5 and 9 seconds: the run starts, and one tick draws a line, which is enough to
            // clear the hits.
            W<QLineEdit>("MaskEdit13")->setText("5");
            W<QLineEdit>("MaskEdit14")->setText("9");
            QTest::mouseClick(W("BitBtn2"), Qt::LeftButton);
            stage->Simulator().Timer11Timer();
        } else if (source == "open") {
            QVERIFY(OpenSystem(LineA + "\r\n"));
        } else {
            W<RadioGroup>("RadioGroup17")->SetItemIndex(1);
            // The optimise option with one second is switched on before BitBtn1 builds the level-5
            // system.
            W<QAbstractButton>("OptimiseCheckBox")->click();
            W<QLineEdit>("OptimiseSecondsEdit")->setText("1");
            QTest::mouseClick(W("BitBtn1"), Qt::LeftButton);
        }
        for (const char* name : {"Label354", "Label355", "Label356", "Label357"}) QVERIFY2(Text(name).isEmpty(), name);
        for (int i = 2; i <= 9; ++i) QCOMPARE(W<QListWidget>(QString("ListBox%1").arg(i))->count(), 0);
        // Only an opened file clears the typed results. Otherwise the first edit still holds the 1
        // of "102203113000".
        if (source != "open") QCOMPARE(MaskedEditText(W<QLineEdit>("MaskEdit15")).trimmed(), QString("1"));
        // Ends any run left going by the rows above, before cleanup.
        stage->StopSimulation();
    }

    // Going back asks the save question only for an unsaved, non-empty system.
    void goingBackOffersToSaveANewSystem() {
        // Candidates alone build no system, so the first back goes without a question, because the
        // flag set on entering is still 1.
        SetCandidates({LineA, LineB});
        stage->EnterFromEditor();
        QSignalSpy back(stage.get(), &FinalStage::BackToEditor);
        stage->SpeedButton3Click();
        QCOMPARE(back.count(), 1);
        QVERIFY(dialogs->Calls().isEmpty());

        stage->EnterFromEditor();
        stage->Guarantee().BitBtn1Click();
        // Yes plus a file name: the list is written, the flag is set and the signal is sent, and
        // the list stays for a return.
        dialogs->QueueAnswer(true);
        dialogs->QueueFileName(dir.filePath("back.txt"));
        stage->SpeedButton3Click();
        QCOMPARE(back.count(), 2);
        QCOMPARE(dialogs->Texts(Kind::ConfirmationQuestion), QStringList{"Zapisać ostatni wygenerowany system ?"});
        QCOMPARE(ReadBytes(dir.filePath("back.txt")), LineA + "\r\n" + LineB + "\r\n");
        QCOMPARE(stage->SystemSaved(), 1);
        QCOMPARE(stage->SystemLineCount(), 2);  // going back keeps the list

        // Answered once: not asked again for the same system.
        dialogs->Clear();
        stage->SpeedButton3Click();
        QCOMPARE(back.count(), 3);
        QVERIFY(dialogs->Calls().isEmpty());

        // A save file that cannot be created keeps the stage and the question for next time.
        stage->Guarantee().BitBtn1Click();
        // BitBtn1 made a new unsaved system. The failed save keeps the stage, emits nothing and
        // leaves the flag at 0, so the next back asks again and No lets it go.
        dialogs->QueueAnswer(true);
        dialogs->QueueFileName(dir.filePath("missing folder/back.txt"));
        stage->SpeedButton3Click();
        QCOMPARE(back.count(), 3);
        QCOMPARE(stage->SystemSaved(), 0);
        dialogs->Clear();
        dialogs->QueueAnswer(false);
        stage->SpeedButton3Click();
        QCOMPARE(back.count(), 4);
        // After Clear, only the second question is recorded.
        QCOMPARE(dialogs->Texts(Kind::ConfirmationQuestion).size(), 1);
    }

    // The print panels open and close together; opening recomputes the blanks needed.
    void printPanelsToggleAndCountBlanks() {
        QByteArray seven;
        // Seven copies of LineA, each ending in CR LF.
        for (int i = 0; i < 7; ++i) seven += LineA + "\r\n";
        QVERIFY(OpenSystem(seven));
        stage->show();
        stage->Printing().SpeedButton7Click();
        QVERIFY(W("Panel89")->isVisible());
        QVERIFY(W("Panel90")->isVisible());
        // Seven lines need two blanks and fifteen need three, in step with the five rows to a
        // coupon seen in the hit lists.
        QCOMPARE(Text("Label371"), QString("2"));
        // A second click hides both panels together.
        stage->Printing().SpeedButton7Click();
        QVERIFY(!W("Panel89")->isVisible());
        QVERIFY(!W("Panel90")->isVisible());
        // The panels are closed during this open. Reopening them then shows the count for the new
        // list.
        QVERIFY(OpenSystem(seven + seven + LineA));  // 15 lines
        stage->Printing().SpeedButton7Click();
        QCOMPARE(Text("Label371"), QString("3"));
    }

    // "Zapis" checks the edits in order, asks, and writes the seven files into the start folder
    // whatever the current folder is.
    void savingPrintSettingsWritesSevenFiles() {
        stage->EnterFromEditor();
        // The seven edits and files pair by index: edit i is written to file i. This is also the
        // order in which an empty edit is looked for.
        const char* editNames[7] = {"MaskEdit46", "MaskEdit21", "MaskEdit23", "MaskEdit24",
                                    "MaskEdit25", "MaskEdit26", "MaskEdit22"};
        const char* values[7] = {"120", "50", "300", "40", "15", "60", "100"};
        const char* files[7] = {"PX1.txt", "X1X2.txt", "PY1.txt", "Y1Y2.txt", "PYK.txt", "PYZ.txt", "PNR.txt"};
        // PY1 empty: only its message, whatever the later edits hold.
        W<QLineEdit>(editNames[0])->setText(values[0]);
        // Only PX1 and X1X2 are filled, so the first empty edit in order is PY1. Only its message
        // appears, and no question follows.
        W<QLineEdit>(editNames[1])->setText(values[1]);
        stage->Printing().Button2Click();
        QCOMPARE(dialogs->Transcript(), QStringList{"Message: Nie ustalona pozycja wydruku: PY1 !"});

        for (int i = 2; i < 7; ++i) W<QLineEdit>(editNames[i])->setText(values[i]);
        dialogs->Clear();
        // All seven are filled but no answer is queued, so the question is answered No and PX1.txt
        // is not created.
        stage->Printing().Button2Click();  // answered No: nothing written
        QCOMPARE(dialogs->Transcript(), QStringList{"ConfirmationQuestion: Zapisać aktualne ustawienia ?"});
        QVERIFY(!QFile::exists(dir.filePath("PX1.txt")));

        // The current folder is moved to another temporary folder, to show that the files still go
        // to the start folder and that the current folder is set back to it.
        QTemporaryDir elsewhere;
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        dialogs->QueueAnswer(true);
        stage->Printing().Button2Click();
        // Each file holds the edit's text followed by CR LF.
        for (int i = 0; i < 7; ++i) QCOMPARE(ReadBytes(dir.filePath(files[i])), QByteArray(values[i]) + "\r\n");
        QCOMPARE(QDir::currentPath(), QDir(dir.path()).absolutePath());

        // The next start reads them back into the edits.
        AppState other;
        ScriptedDialogService otherDialogs;
        FinalStage next(other, otherDialogs);
        QVERIFY(next.LoadPrintSettings());
        for (int i = 0; i < 7; ++i)
            QCOMPARE(MaskedEditText(Require<QLineEdit>(&next, editNames[i])).trimmed(), QString(values[i]));
        QVERIFY(otherDialogs.Calls().isEmpty());
    }

    // Each offset file is read on its own: the faulty and the missing one are named beside the
    // runtime's report, the others fill their edits, and the stage is ready all the same.
    void loadingPrintSettingsReadsEachFileOnItsOwn() {
        // The current folder is set to the start folder, where the seven files are written, before
        // loading.
        QVERIFY(QDir::setCurrent(dir.path()));
        const char* files[7] = {"PX1.txt", "X1X2.txt", "PY1.txt", "Y1Y2.txt", "PYK.txt", "PYZ.txt", "PNR.txt"};
        const char* edits[7] = {"MaskEdit46", "MaskEdit21", "MaskEdit23", "MaskEdit24", "MaskEdit25", "MaskEdit26", "MaskEdit22"};
        // Each file first gets a value from 10 to 16 by index; three of them are then replaced or
        // removed.
        for (int i = 0; i < 7; ++i) WriteBytes(dir.filePath(files[i]), QByteArray::number(10 + i) + "\r\n");
        // The leading blank in " 75" is read as 75 and not reported. The trailing blank in "75 "
        // is reported as not a valid integer, and the removed PY1.txt is reported as not found.
        WriteBytes(dir.filePath("PX1.txt"), " 75\r\n");
        WriteBytes(dir.filePath("X1X2.txt"), "75 \r\n");
        QFile::remove(dir.filePath("PY1.txt"));
        // One faulty file is enough for the load to return false, yet the other files still fill
        // their edits.
        QVERIFY(!stage->LoadPrintSettings());
        const QStringList errors = dialogs->Texts(Kind::Error);
        QCOMPARE(errors.size(), 1);
        // All faults come in one error box, one line each in file order, each line after a
        // newline.
        QVERIFY2(errors[0].contains("\nX1X2.txt: '75 ' is not a valid integer value\nPY1.txt: File not found\n"),
                 qPrintable(errors[0]));
        QVERIFY2(!errors[0].contains("PX1.txt") && !errors[0].contains("Y1Y2.txt"), qPrintable(errors[0]));
        // The faulty X1X2 edit still shows 75, the missing PY1 edit stays empty, and Y1Y2 to PNR
        // show 13 to 16.
        const QString shown[7] = {"75", "75", "", "13", "14", "15", "16"};
        for (int i = 0; i < 7; ++i) QCOMPARE(MaskedEditText(W<QLineEdit>(edits[i])).trimmed(), shown[i]);
        QCOMPARE(stage->SystemSaved(), 1);
        QCOMPARE(stage->GeneratorBusy(), 0);
        // The files are removed so that later tests do not find them in the start folder.
        for (const char* name : files) QFile::remove(dir.filePath(name));
    }

    // A gap between typed digits is not a number, as the user sees it.
    void aGapInAMaskedEditIsNotANumber() {
        // With the cursor at 0 the user types 1, then with the cursor moved to 2 types 2. Place 1
        // stays unfilled and the masked text reads "1 2 ".
        auto* edit = W<QLineEdit>("MaskEdit46");
        edit->setFocus();
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, "1");
        edit->setCursorPosition(2);
        QTest::keyClicks(edit, "2");
        QCOMPARE(MaskedEditText(edit), QString("1 2 "));
        // Saving reports the conversion of the trimmed text "1 2" as an error.
        stage->Printing().Button2Click();
        QCOMPARE(dialogs->Texts(Kind::Error), QStringList{"'1 2' is not a valid integer value"});
    }

    // Empty edits are named, a 0 starts nothing silently, a gap is the conversion report; a
    // refused start leaves the list and the flags alone.
    void simulationStartIsChecked_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<QStringList>("transcript");
        // The count is checked first. A count of 0 returns quietly without reading the empty
        // limit, a limit of 0 also returns quietly, and a gap gives the conversion error.
        QTest::newRow("no count") << "" << "5" << QStringList{"Message: Nie ustalona liczba kombinacji w systemie !"};
        QTest::newRow("no limit") << "3" << "" << QStringList{"Message: Nie ustalony limit czasu pracy generatora !"};
        QTest::newRow("count 0, limit not read") << "0" << "" << QStringList{};
        QTest::newRow("limit 0") << "3" << "0" << QStringList{};
        QTest::newRow("gap in count") << "1 2" << "5" << QStringList{"Error: '1 2' is not a valid integer value"};
    }
    void simulationStartIsChecked() {
        QFETCH(QString, count);
        QFETCH(QString, seconds);
        QFETCH(QStringList, transcript);
        // A level-6 system of two lines exists before each start, so a refused start must keep it
        // and its buttons.
        SetCandidates({LineA, LineB});
        stage->EnterFromEditor();
        stage->Guarantee().BitBtn1Click();
        // TypeInto turns the blank of "1 2" into an unfilled place.
        TypeInto("MaskEdit13", count);
        TypeInto("MaskEdit14", seconds);
        stage->Simulator().BitBtn2Click();
        QCOMPARE(dialogs->Transcript(), transcript);
        QVERIFY(!W<QTimer>("Timer11")->isActive());
        QCOMPARE(stage->GeneratorBusy(), 0);
        QCOMPARE(stage->SystemLineCount(), 2);
        QVERIFY(W("BitBtn1")->isEnabled());
    }

    // One candidate, target 1: accepted on the first draw, finished on the next draw tick.
    void simulationRunsToItsTarget() {
        SetCandidates({LineA});
        stage->EnterFromEditor();
        stage->show();
        // The start replaces this unsaved system without the save question.
        stage->Guarantee().BitBtn1Click();  // an unsaved system is replaced without a question
        TypeInto("MaskEdit13", "1");
        TypeInto("MaskEdit14", "5");
        stage->Simulator().BitBtn2Click();
        QVERIFY(dialogs->Calls().isEmpty());
        // Starting empties the list, shows the seconds left in Label349, shows Panel80, and
        // disables everything except the back button.
        QCOMPARE(stage->SystemLineCount(), 0);
        QCOMPARE(stage->GeneratorBusy(), 1);
        QVERIFY(W<QTimer>("Timer11")->isActive() && W<QTimer>("Timer12")->isActive());
        QCOMPARE(Text("Label347"), QString("0"));
        QCOMPARE(Text("Label349"), QString("5"));
        QVERIFY(W("Panel80")->isVisible());
        for (const char* name : {"SpeedButton4", "BitBtn1", "BitBtn2", "Panel77", "Panel79", "BitBtn3", "SpeedButton7"})
            QVERIFY2(!W(name)->isEnabled(), name);
        QVERIFY(W("SpeedButton3")->isEnabled());

        // One candidate and one draw: LineA is accepted, and its scores are shown split over
        // Label341 to Label346 with spaced dashes.
        stage->Simulator().Timer11Timer();
        QCOMPARE(Rows(W<QListView>("ListBox1")), QStringList{LineA});
        QCOMPARE(Text("Label347"), QString("1"));
        const QStringList drawn = {"1 - 0", "2 - 2", "0 - 3", "1 - 1", "3 - 0", "0 - 0"};
        for (int p = 0; p < 6; ++p) QCOMPARE(Text(QString("Label%1").arg(341 + p)), drawn[p]);
        testsupport::SaveScreenshot(stage.get(), "final_stage_simulation");
        QCOMPARE(stage->GeneratorBusy(), 1);

        // The second draw tick finishes the run, because target 1 was reached. The timers stop,
        // Panel80 hides, the buttons come back, and the drawn system is unsaved.
        stage->Simulator().Timer11Timer();
        QCOMPARE(stage->GeneratorBusy(), 0);
        QCOMPARE(stage->SystemSaved(), 0);
        QVERIFY(!W<QTimer>("Timer11")->isActive() && !W<QTimer>("Timer12")->isActive());
        QVERIFY(!W("Panel80")->isVisible());
        for (const char* name : {"SpeedButton4", "BitBtn1", "BitBtn2", "Panel77", "Panel79", "BitBtn3", "SpeedButton7"})
            QVERIFY2(W(name)->isEnabled(), name);
        QCOMPARE(stage->SystemLineCount(), 1);

        // The finished system is offered for saving when going back.
        dialogs->QueueAnswer(false);
        // Going back offers the run's system for saving; the queued answer is No.
        stage->SpeedButton3Click();
        QCOMPARE(dialogs->Texts(Kind::ConfirmationQuestion), QStringList{"Zapisać ostatni wygenerowany system ?"});
    }

    // One candidate, target 2, one second: later draws repeat the candidate and are rejected;
    // the countdown shows 1, then 0, and the run ends at the following tick with one line.
    void simulationEndsAtItsTimeLimit() {
        // One candidate and target 2: after the first draw every draw repeats LineA and is
        // rejected, so twenty ticks still leave one line.
        SetCandidates({LineA});
        stage->EnterFromEditor();
        TypeInto("MaskEdit13", "2");
        TypeInto("MaskEdit14", "1");
        stage->Simulator().BitBtn2Click();
        QCOMPARE(Text("Label349"), QString("1"));
        for (int i = 0; i < 20; ++i) stage->Simulator().Timer11Timer();
        QCOMPARE(stage->SystemLineCount(), 1);
        // Worked countdown for one second: the first Timer12 tick shows 0 and the run goes on, and
        // the second ends it. So a limit of n seconds ends at countdown tick n+1.
        stage->Simulator().Timer12Timer();
        QCOMPARE(Text("Label349"), QString("0"));
        QCOMPARE(stage->GeneratorBusy(), 1);
        stage->Simulator().Timer12Timer();
        QCOMPARE(stage->GeneratorBusy(), 0);
        QCOMPARE(Text("Label349"), QString("0"));
        QCOMPARE(Text("Label347"), QString("1"));
        QCOMPARE(stage->SystemSaved(), 0);
        QVERIFY(!W<QTimer>("Timer11")->isActive());
    }

    // "Zatrzymaj" ends a run at once and keeps the lines drawn so far as an unsaved system; it is
    // usable only while a run draws.
    void theStopButtonKeepsTheDrawnLines() {
        SetCandidates({LineA, LineB, LineC});
        stage->EnterFromEditor();
        stage->show();
        // The stop button is on screen from the start but stays disabled until a run draws.
        auto* stop = W<QPushButton>("SimulationStopButton");
        QCOMPARE(stop->text(), QString("Zatrzymaj"));
        QVERIFY(stop->isVisible() && !stop->isEnabled());
        TypeInto("MaskEdit13", "50");
        TypeInto("MaskEdit14", "999");
        QTest::mouseClick(W("BitBtn2"), Qt::LeftButton);
        QVERIFY(stop->isEnabled());
        // Target 50 in 999 seconds is far off, so ten ticks leave the run going with some lines
        // drawn.
        for (int i = 0; i < 10; ++i) stage->Simulator().Timer11Timer();
        const QStringList drawn = Rows(W<QListView>("ListBox1"));
        QVERIFY(!drawn.isEmpty());
        testsupport::SaveScreenshot(stage.get(), "final_stage_simulation_stop");

        // A mouse click on the button itself stops the run at once. There is no dialog, the drawn
        // lines stay as the unsaved system, and the controls are enabled again.
        QTest::mouseClick(stop, Qt::LeftButton);
        QCOMPARE(stage->GeneratorBusy(), 0);
        QVERIFY(!W<QTimer>("Timer11")->isActive() && !W<QTimer>("Timer12")->isActive());
        QCOMPARE(Rows(W<QListView>("ListBox1")), drawn);
        QCOMPARE(Text("Label347"), QString::number(drawn.size()));
        QCOMPARE(stage->SystemSaved(), 0);
        QVERIFY(!W("Panel80")->isVisible());
        QVERIFY(!stop->isEnabled());
        for (const char* name : {"SpeedButton4", "BitBtn1", "BitBtn2", "Panel77", "Panel79", "BitBtn3", "SpeedButton7"})
            QVERIFY2(W(name)->isEnabled(), name);
        QVERIFY(dialogs->Calls().isEmpty());  // the user knows why it ended

        // An opened system has no run to stop.
        QVERIFY(OpenSystem(LineA + "\r\n"));
        // OpenSystem leaves the button disabled.
        QVERIFY(!stop->isEnabled());
    }

    // A run that meets its time limit short of its target says how far it got and why, under the
    // list's counters and without a box: the time, or no candidate left far enough from the lines
    // kept. A run that reached it says nothing; the next run or system takes the text away.
    void aShortEndSaysWhy_data() {
        QTest::addColumn<int>("candidates");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("draws");
        QTest::addColumn<QStringList>("messages");  // %1: the lines kept
        QTest::newRow("no line left") << 1 << "2" << 5
                                      << QStringList{"Wylosowano %1 z 2: brak dalszych linii o wymaganej odległości."};
        QTest::newRow("time up") << 300 << "9999" << 3 << QStringList{"Wylosowano %1 z 9 999: upłynął limit czasu."};
        QTest::newRow("target reached") << 300 << "2" << 20 << QStringList{};
    }
    void aShortEndSaysWhy() {
        QFETCH(int, candidates);
        QFETCH(QString, target);
        QFETCH(int, draws);
        QFETCH(QStringList, messages);
        QList<QByteArray> lines;
        // Builds distinct candidates. The home goals at position p are digit p of i in base 4, and
        // the away goals are p mod 4. For i = 5 the digits 1,1,0,0,0,0 give "1-0  1-1  0-2  0-3
        // 0-0  0-1  ". Up to 4096 candidates stay distinct, so 300 do.
        for (int i = 0; i < candidates; ++i) {
            QByteArray line;
            for (int p = 0, n = i; p < 6; ++p, n /= 4) line += QByteArray::number(n % 4) + "-" + QByteArray::number(p % 4) + "  ";
            lines.append(line);
        }
        SetCandidates(lines);
        stage->EnterFromEditor();
        TypeInto("MaskEdit13", target);
        // A limit of one second lets two Timer12 ticks end any run still going, as
        // simulationEndsAtItsTimeLimit showed.
        TypeInto("MaskEdit14", "1");
        stage->Simulator().BitBtn2Click();
        // In the first row, one candidate can give only one of two lines. In the second, three
        // ticks give few of 9999 lines. In the third, twenty ticks reach 2.
        for (int i = 0; i < draws; ++i) stage->Simulator().Timer11Timer();
        stage->Simulator().Timer12Timer();
        stage->Simulator().Timer12Timer();
        QCOMPARE(stage->GeneratorBusy(), 0);
        // Fills %1 with the number of lines kept, so the message is compared exactly, including "9
        // 999" with its group separator.
        for (QString& m : messages) m = m.arg(stage->SystemLineCount());
        QVERIFY(dialogs->Calls().isEmpty());
        auto* end = W<QLabel>("SimulationEndText");
        // isVisibleTo is used because the stage is not shown yet; a hidden label compares as no
        // message.
        QCOMPARE(end->isVisibleTo(stage.get()) ? QStringList{end->text()} : QStringList{}, messages);
        // Only a shown message has its layout checked.
        if (messages.isEmpty()) return;
        stage->show();
        QCOMPARE(testsupport::ClippedCaptions(W("Panel75")), QStringList{});
        QCOMPARE(testsupport::OverlappingSiblings(W("Panel75")), QStringList{});
        testsupport::SaveScreenshot(W("Panel75"), "final_stage_simulation_short_end");
        // A new system takes the text away.
        stage->Guarantee().BitBtn1Click();
        QVERIFY(!end->isVisible());
    }

    // With "rozwiązania różne o cztery" any two kept lines share at most two exact scores.
    void simulationKeepsLinesFarEnoughApart() {
        QList<QByteArray> candidates;
        // A 32-bit linear congruential step with a fixed seed gives the same 300 candidates on
        // every run, since unsigned overflow wraps modulo 2^32. Bits 16 and up, taken mod 16, give
        // 0 to 15, split into home goals score/4 and away goals score%4, each 0 to 3.
        std::uint32_t seed = 12345;
        for (int i = 0; i < 300; ++i) {
            QByteArray line;
            for (int p = 0; p < 6; ++p) {
                seed = seed * 1103515245u + 12345u;
                const int score = static_cast<int>((seed >> 16) % 16);
                line += QByteArray::number(score / 4) + "-" + QByteArray::number(score % 4) + "  ";
            }
            candidates.append(line);
        }
        SetCandidates(candidates);
        stage->EnterFromEditor();
        // Index 3 selects the "rozwiązania różne o cztery" item that the test's comment names.
        W<RadioGroup>("RadioGroup18")->SetItemIndex(3);
        TypeInto("MaskEdit13", "9999");
        TypeInto("MaskEdit14", "60");
        stage->Simulator().BitBtn2Click();
        // 2000 draws toward a target of 9999 with a 60-second limit that is never counted down.
        // The run is still going here and is stopped at the end.
        for (int i = 0; i < 2000; ++i) stage->Simulator().Timer11Timer();
        const std::vector<std::string>& lines = stage->SystemList();
        QVERIFY(lines.size() > 5);
        for (std::size_t a = 0; a < lines.size(); ++a)
            for (std::size_t b = a + 1; b < lines.size(); ++b) {
                int same = 0;
                // Compares the three characters "h-a" at offset 5*p in both lines; more than two
                // equal positions fails.
                for (int p = 0; p < 6; ++p) same += lines[a].substr(5 * p, 3) == lines[b].substr(5 * p, 3) ? 1 : 0;
                QVERIFY2(same <= 2, (lines[a] + " / " + lines[b]).c_str());
            }
        QCOMPARE(Text("Label347"), QString::number(lines.size()));
        stage->StopSimulation();
    }

    // The back button's question: No keeps the run going; Yes stops it and goes back without
    // offering the drawn lines, even when an unsaved system was there before the run.
    void goingBackDuringASimulation() {
        SetCandidates({LineA, LineB, LineC});
        stage->EnterFromEditor();
        // A level-6 unsaved system exists before the run, to show that Yes skips the save question
        // for it as well.
        stage->Guarantee().BitBtn1Click();
        QCOMPARE(stage->SystemSaved(), 0);
        TypeInto("MaskEdit13", "3");
        TypeInto("MaskEdit14", "100");
        stage->Simulator().BitBtn2Click();
        stage->Simulator().Timer11Timer();
        QSignalSpy back(stage.get(), &FinalStage::BackToEditor);

        // No to the warning: no signal is sent, and the run stays busy with Timer11 active.
        dialogs->QueueAnswer(false);
        stage->SpeedButton3Click();
        QCOMPARE(dialogs->Transcript(),
                 QStringList{"WarningQuestion: Generator jest obecnie w trakcie obliczeń ! Czy rzeczywiście chcesz "
                             "teraz edytować dane ?"});
        QCOMPARE(back.count(), 0);
        QCOMPARE(stage->GeneratorBusy(), 1);
        QVERIFY(W<QTimer>("Timer11")->isActive());

        dialogs->Clear();
        dialogs->QueueAnswer(true);
        // Yes: only the warning was asked. The run is stopped, the signal sent and the flag set,
        // and the one drawn line stays in the list.
        stage->SpeedButton3Click();
        QCOMPARE(dialogs->Calls().size(), 1);
        QCOMPARE(back.count(), 1);
        QCOMPARE(stage->GeneratorBusy(), 0);
        QCOMPARE(stage->SystemSaved(), 1);
        QVERIFY(!W<QTimer>("Timer11")->isActive() && !W<QTimer>("Timer12")->isActive());
        QVERIFY(W("Panel77")->isEnabled() && W("Panel79")->isEnabled());
        QCOMPARE(stage->SystemLineCount(), 1);
    }

    // The question is modal and the run goes on under it; when the run finished before the
    // answer, the finished system is offered for saving instead of being dropped.
    void aRunThatEndsWhileTheQuestionIsOpen() {
        // Stands in for a modal question during which the timers keep firing: WarningQuestion runs
        // five draw ticks before giving its queued answer. With one candidate and target 1, the
        // run finishes within those ticks.
        class TickingDialogs : public ScriptedDialogService {
        public:
            FinalStage* stage = nullptr;
            bool WarningQuestion(const QString& text) override {
                for (int i = 0; i < 5; ++i) stage->Simulator().Timer11Timer();
                return ScriptedDialogService::WarningQuestion(text);
            }
        } ticking;
        FinalStage local(*state, ticking);
        ticking.stage = &local;
        SetCandidates({LineA});
        local.EnterFromEditor();
        Require<QLineEdit>(&local, "MaskEdit13")->setText("1");
        Require<QLineEdit>(&local, "MaskEdit14")->setText("9");
        local.Simulator().BitBtn2Click();
        QSignalSpy back(&local, &FinalStage::BackToEditor);
        // The first answer, Yes, goes to the warning. The second, No, goes to the save question
        // that follows because the run had already finished.
        ticking.QueueAnswers({true, false});
        local.SpeedButton3Click();
        QCOMPARE(ticking.Texts(Kind::ConfirmationQuestion), QStringList{"Zapisać ostatni wygenerowany system ?"});
        QCOMPARE(back.count(), 1);
        QCOMPARE(local.SystemLineCount(), 1);
        // No marks the system saved, as it does in OfferSystemSave.
        QCOMPARE(local.SystemSaved(), 1);
    }

    // The "Yes" of "Nowy", "Otwórz", "Zakończ" and the window close: the run stops, the flag of
    // the earlier system stays, and the stage is usable again if it stays on screen.
    void stoppingASimulationFromTheMenus() {
        SetCandidates({LineA, LineB, LineC});
        stage->EnterFromEditor();
        stage->show();
        TypeInto("MaskEdit13", "3");
        TypeInto("MaskEdit14", "100");
        stage->Simulator().BitBtn2Click();
        stage->Simulator().Timer11Timer();
        // Stands for the Yes of the menu commands named above. The flag stays 1 because the only
        // system before the run was the empty one from entering.
        stage->StopSimulation();
        QCOMPARE(stage->GeneratorBusy(), 0);
        QCOMPARE(stage->SystemSaved(), 1);
        QVERIFY(!W<QTimer>("Timer11")->isActive() && !W<QTimer>("Timer12")->isActive());
        QVERIFY(!W("Panel80")->isVisible());
        for (const char* name : {"Panel77", "Panel79", "BitBtn1", "BitBtn2", "SpeedButton4", "BitBtn3", "SpeedButton7"})
            QVERIFY2(W(name)->isEnabled(), name);
        // A draw tick that arrives after the stop adds no line.
        stage->Simulator().Timer11Timer();  // a tick already queued changes nothing
        QCOMPARE(stage->SystemLineCount(), 1);
    }

    // The real timers drive a run to its end without help.
    void simulationRunsOnItsTimers() {
        SetCandidates({LineA});
        stage->EnterFromEditor();
        TypeInto("MaskEdit13", "1");
        TypeInto("MaskEdit14", "30");
        stage->Simulator().BitBtn2Click();
        // Waits up to 5000 ms for the 10 ms draw timer to reach target 1 and finish the run.
        QVERIFY(testsupport::WaitUntil([&] { return stage->GeneratorBusy() == 0; }, 5000));
        QCOMPARE(stage->SystemLineCount(), 1);
    }

    // The real player stays silent for a missing or unplayable gong and never blocks: every call
    // returns at once and no dialog opens, then or while the file loads.
    void theGongIsSilentWhenItCannotPlay() {
        QtSoundPlayer player;
        QStringList dialogsSeen;
        // A dialog that opened would be noted and closed here, so a modal one cannot hang the test.
        QTimer watch;
        // Every 10 ms, any visible top-level dialog or modal widget is recorded by class name and
        // title, then closed.
        connect(&watch, &QTimer::timeout, this, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && (qobject_cast<QDialog*>(w) || w->isModal())) {
                    dialogsSeen << QString(w->metaObject()->className()) + " " + w->windowTitle();
                    w->close();
                }
        });
        watch.start(10);
        // A Gong.wav that holds text instead of wave data.
        WriteBytes(dir.filePath("Gong.wav"), "not a wave file");
        // Three calls: a missing file, the bad file, and the bad file again while the first load
        // may still be going. Each call must return within a second.
        for (const QString& path : {dir.filePath("no Gong.wav"), dir.filePath("Gong.wav"), dir.filePath("Gong.wav")}) {
            QElapsedTimer clock;
            clock.start();
            player.Play(path);
            QVERIFY2(clock.elapsed() < 1000, qPrintable(path + " took " + QString::number(clock.elapsed()) + " ms"));
        }
        // 300 ms of event processing lets a late report from loading show up before the watch
        // stops.
        QTest::qWait(300);
        watch.stop();
        QCOMPARE(dialogsSeen, QStringList());
        // No modal widget may remain afterwards.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QFile::remove(dir.filePath("Gong.wav"));
    }

    void screenshots() {
        // Saves three pictures: the empty stage, seven opened lines with row 2 selected, and the
        // open print panels.
        stage->EnterFromEditor();
        stage->show();
        testsupport::SaveScreenshot(stage.get(), "final_stage_empty");
        QByteArray seven;
        const QByteArray lines[7] = {LineA, LineB, LineC, "3-3  0-0  1-2  2-1  0-3  3-0  ",
                                     "2-0  1-3  3-2  0-0  2-2  1-1  ", "0-1  3-1  2-3  3-3  1-0  2-0  ",
                                     "1-1  0-2  3-3  1-0  0-0  3-2  "};
        for (const QByteArray& line : lines) seven += line + "\r\n";
        QVERIFY(OpenSystem(seven));
        SelectRow(W<QListView>("ListBox1"), 2);
        testsupport::SaveScreenshot(stage.get(), "final_stage_seven_lines");
        stage->Printing().SpeedButton7Click();
        testsupport::SaveScreenshot(stage.get(), "final_stage_print_panels");
    }
};

// QTEST_MAIN supplies main and a QApplication. The moc include is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(TestFinalStage)
#include "test_final_stage.moc"
