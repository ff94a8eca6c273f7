// Nothing a player made is lost: a system that a new one replaces (a generator's, an opened
// file's, the list emptied on entering) is kept, and PreviousSystemButton brings it back with
// its saved state, bound and chance, the replaced one kept in turn. A search stopped by "Nowy" or
// by closing the window leaves its best system on screen as "Zatrzymaj" does, and the save question
// that follows writes it.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "generator/chances/budget_system.h"
#include "generator/covering/guarantee_reduction.h"
#include "io/chances_file.h"
#include "io/system_line.h"
#include "report/fault_text.h"
#include "support/files.h"
#include "support/questions.h"
#include "support/sample_chances.h"
#include "support/test_window.h"
#include "support/widget_helpers.h"
#include "ui/final/final_stage.h"
#include "ui/final/system_chances_box.h"
#include "ui/shell/program_look.h"
#include "ui/state/app_state.h"
#include "ui/widgets/chance_text.h"
#include "ui/widgets/radio_group.h"

using Kind = ScriptedDialogService::Kind;
using testsupport::Transcribed;

namespace {

kombinator::Combination Parsed(const std::string& line) {
    const kombinator::SystemLineDigits d = kombinator::ReadSystemLineDigits(line);
    kombinator::Combination c;
    for (std::size_t p = 0; p < 6; ++p) c.scores[p] = {d.digits[2 * p], d.digits[2 * p + 1]};
    return c;
}

// The whole window on the 729 Combinations whose Positions take 1-0, 0-0 or 0-1, the final stage
// entered from the editor and the window active, so that keys reach the menu.
struct Window : testsupport::TestWindow {
    Window() {
        const kombinator::MatchScore scores[] = {{0, 0}, {0, 1}, {1, 0}};  // increasing ScoreIndex
        AppState& state = form.State();
        for (int n = 0; n < 729; ++n) {
            kombinator::Combination c;
            for (int p = 0, rest = n; p < 6; ++p, rest /= 3) c.scores[static_cast<std::size_t>(5 - p)] = scores[rest % 3];
            state.candidates->Set(n + 1, c);
        }
        state.CandidateCount = 729;
        QApplication::setActiveWindow(&form);
        QTest::keyClick(&form, Qt::Key_N, Qt::ControlModifier);
        W("SpeedButton2")->setEnabled(true);
        QTest::mouseClick(W("SpeedButton2"), Qt::LeftButton);
    }
    void Click(const char* name) { QTest::mouseClick(W(name), Qt::LeftButton); }
    QString Count() { return W<QLabel>("Label347")->text(); }
    std::vector<std::string> Lines() { return Stage().SystemList(); }
    bool WaitForEnd(int ms) {
        return testsupport::WaitUntil([&] { return Stage().GeneratorBusy() == 0; }, ms);
    }
    // A guarantee system at `levelIndex` of RadioGroup17 (0 full, 1 gw 5, 2 gw 4, 3 gw 3); a search
    // when `search` names its check box, for `seconds`.
    void Generate(int levelIndex, const char* search = nullptr, const QString& seconds = "1") {
        W<RadioGroup>("RadioGroup17")->SetItemIndex(levelIndex);
        for (const char* box : {"OptimiseCheckBox", "BudgetCheckBox"})
            if (W<QCheckBox>(box)->isChecked() != (search && QByteArray(search) == box)) Click(box);
        if (search) {
            W<QLineEdit>("OptimiseSecondsEdit")->setText(seconds);
            W<QLineEdit>("BudgetLinesEdit")->setText("20");
        }
        Click("BitBtn1");
    }
    void Type(const char* edit, const char* text) {
        auto* e = W<QLineEdit>(edit);
        e->clear();
        QTest::mouseClick(e, Qt::LeftButton);
        QTest::keyClick(e, Qt::Key_Home);
        QTest::keyClicks(e, text);
    }
};

}  // namespace

class TestPreviousSystem : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ApplyProgramLook(*qobject_cast<QApplication*>(QCoreApplication::instance())); }

    // A saved full system, then a simulation: the button brings the saved system back as saved,
    // and a second click the simulation's lines, unsaved. Hidden while the simulation draws, where
    // the countdown box stands.
    void theSystemASimulationReplacedComesBackWithItsSavedState() {
        Window w;
        auto* previous = w.W<QPushButton>("PreviousSystemButton");
        QCOMPARE(previous->toolTip(), QString("Przywróć poprzedni system"));
        QVERIFY(previous->isVisible());
        QVERIFY(!previous->isEnabled());

        w.Generate(0);
        const std::vector<std::string> full = w.Lines();
        QCOMPARE(full.size(), std::size_t{729});
        w.dialogs.QueueFileName(w.start.FilePath("full.txt"));
        w.Click("SpeedButton4");
        QCOMPARE(w.Stage().SystemSaved(), 1);

        w.Type("MaskEdit13", "5");
        w.Type("MaskEdit14", "30");
        w.Click("BitBtn2");
        QCOMPARE(w.Stage().GeneratorBusy(), 1);
        QVERIFY(!previous->isVisible());
        QVERIFY(w.WaitForEnd(5000));
        const std::vector<std::string> drawn = w.Lines();
        QCOMPARE(drawn.size(), std::size_t{5});
        QCOMPARE(w.Stage().SystemSaved(), 0);
        QVERIFY(previous->isVisible());
        QVERIFY(previous->isEnabled());
        QCOMPARE(testsupport::ClippedCaptions(w.W("Panel73")), QStringList());
        QCOMPARE(testsupport::OverlappingSiblings(w.W("Panel73")), QStringList());
        testsupport::SaveScreenshot(&w.form, "previous_after_simulation");

        w.Click("PreviousSystemButton");
        QVERIFY(w.Lines() == full);
        QCOMPARE(w.Count(), QString("729"));
        QCOMPARE(w.Stage().SystemSaved(), 1);
        QVERIFY(previous->isEnabled());

        w.Click("PreviousSystemButton");
        QVERIFY(w.Lines() == drawn);
        QCOMPARE(w.Count(), QString("5"));
        QCOMPARE(w.Stage().SystemSaved(), 0);
        QVERIFY(w.dialogs.Texts(Kind::ConfirmationQuestion).isEmpty());
    }

    // The reduction, then the optimiser's system with its bound, then a budget system with its
    // chance: each click swaps the two latest, and the bound and the chance go with their systems.
    void theSystemASearchReplacedComesBackAndEachKeepsItsBoundAndChance() {
        Window w;
        w.form.State().chances = testsupport::SampleChancesModel();
        w.Generate(1);
        const std::vector<std::string> reduced = w.Lines();
        QCOMPARE(reduced.size(), std::size_t{183});

        w.Generate(1, "OptimiseCheckBox");
        QVERIFY(!w.W("PreviousSystemButton")->isVisible());
        QVERIFY(w.WaitForEnd(8000));
        const std::vector<std::string> optimised = w.Lines();
        QVERIFY(!optimised.empty() && optimised.size() < reduced.size());
        auto* bound = w.W<QLabel>("LowerBoundLabel");
        QVERIFY(bound->isVisible());
        const QString boundText = bound->text();
        testsupport::SaveScreenshot(&w.form, "previous_beside_bound");
        QCOMPARE(testsupport::OverlappingSiblings(w.W("Panel73")), QStringList());

        w.Click("PreviousSystemButton");
        QVERIFY(w.Lines() == reduced);
        QCOMPARE(w.Count(), QString("183"));
        QVERIFY(!bound->isVisible());
        QCOMPARE(w.Stage().SystemSaved(), 0);
        w.Click("PreviousSystemButton");
        QVERIFY(w.Lines() == optimised);
        QCOMPARE(w.Count(), QString::number(optimised.size()));
        QVERIFY(bound->isVisible());
        QCOMPARE(bound->text(), boundText);

        w.Generate(2, "BudgetCheckBox");
        QVERIFY(w.WaitForEnd(8000));
        const std::vector<std::string> budget = w.Lines();
        const QString chance = w.Stage().Chances().ChanceText();
        QVERIFY2(chance.startsWith("Szansa na co najmniej 4 trafienia: "), qPrintable(chance));
        w.Click("PreviousSystemButton");
        QVERIFY(w.Lines() == optimised);
        QCOMPARE(w.Stage().Chances().ChanceText(), QString());
        QCOMPARE(bound->text(), boundText);
        w.Click("PreviousSystemButton");
        QVERIFY(w.Lines() == budget);
        QCOMPARE(w.Stage().Chances().ChanceText(), chance);
        QVERIFY(!bound->isVisible());
    }

    // "Nowy" and entering again empty the list, and opening a file replaces it: the system before
    // is kept each time, with the answer to the save question as its saved state.
    void nowyAndOpeningKeepThePreviousSystem() {
        Window w;
        w.Generate(1);
        const std::vector<std::string> reduced = w.Lines();
        w.dialogs.QueueAnswer(false);
        QTest::keyClick(&w.form, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(w.VisibleStage(), QString("Panel5"));
        w.W("SpeedButton2")->setEnabled(true);
        w.Click("SpeedButton2");
        QVERIFY(w.Lines().empty());
        QVERIFY(w.W("PreviousSystemButton")->isEnabled());
        w.Click("PreviousSystemButton");
        QVERIFY(w.Lines() == reduced);
        QCOMPARE(w.Stage().SystemSaved(), 1);  // "Nie" to the save question gave it up
        // Back to an empty list is no system: nothing is left to swap with.
        QVERIFY(!w.W("PreviousSystemButton")->isEnabled());

        const QString file = w.start.FilePath("one.txt");
        testsupport::WriteBytes(file, "1-0  0-0  0-1  1-0  0-0  0-1  \r\n");
        w.dialogs.QueueFileName(file);
        QTest::keyClick(&w.form, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(w.Lines().size(), std::size_t{1});
        w.Click("PreviousSystemButton");
        QVERIFY(w.Lines() == reduced);
        QCOMPARE(w.Count(), QString("183"));
        w.Click("PreviousSystemButton");
        QCOMPARE(w.Lines().size(), std::size_t{1});
        QCOMPARE(w.Count(), QString("1"));
    }

    // Ctrl+N ("Tak" to the generator question) or closing the window ("Tak" to stopping, "Nie" to
    // quitting) while a search runs: the best system found is offered by the save question and
    // written; for the optimiser every candidate is covered at gw 4, for the budget search the file
    // holds at most its 20 candidates and has the chance shown for it.
    void aStoppedSearchIsOfferedAndSaved_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("search");
        for (const char* command : {"Nowy", "close"})
            for (const char* search : {"OptimiseCheckBox", "BudgetCheckBox"})
                QTest::newRow(qPrintable(QString("%1, %2").arg(command, search))) << QString(command) << QString(search);
    }
    void aStoppedSearchIsOfferedAndSaved() {
        QFETCH(QString, command);
        QFETCH(QString, search);
        Window w;
        w.form.State().chances = testsupport::SampleChancesModel();
        w.Generate(2, qPrintable(search), "600");
        QCOMPARE(w.Stage().GeneratorBusy(), 1);
        QVERIFY(testsupport::WaitUntil([&] { return w.Count().toInt() > 0; }, 5000));
        QTest::qWait(300);
        w.dialogs.Clear();
        const QString file = w.start.FilePath("best.txt");
        w.dialogs.QueueAnswers({true, true});
        w.dialogs.QueueFileName(file);
        QStringList expected{Transcribed(Kind::WarningQuestion, command == "Nowy" ? testsupport::NewSystemQuestion
                                                                                   : testsupport::StopQuestion),
                             Transcribed(Kind::ConfirmationQuestion, testsupport::SaveQuestion),
                             "SaveFileName: Plik textowy(*.txt)|*.txt"};
        if (command == "Nowy") {
            QTest::keyClick(&w.form, Qt::Key_N, Qt::ControlModifier);
            QCOMPARE(w.VisibleStage(), QString("Panel5"));
        } else {
            w.dialogs.QueueAnswer(false);
            expected << Transcribed(Kind::ConfirmationQuestion, testsupport::ExitQuestion);
            QVERIFY(!w.form.close());
            QCOMPARE(w.VisibleStage(), QString("Panel73"));
            QCOMPARE(w.terminated, 0);
        }
        QCOMPARE(w.dialogs.Transcript(), expected);
        QCOMPARE(w.Stage().GeneratorBusy(), 0);
        QCOMPARE(w.Stage().SystemSaved(), 1);

        const QList<QByteArray> saved = testsupport::ReadBytes(file).split('\n');
        QCOMPARE(saved.last(), QByteArray());
        std::vector<std::string> written;
        for (qsizetype i = 0; i + 1 < saved.size(); ++i) written.push_back(saved[i].chopped(1).toStdString());
        QVERIFY(!written.empty());
        QVERIFY(written == w.Lines());
        QCOMPARE(w.Count(), QString::number(written.size()));

        std::vector<kombinator::Combination> lines;
        for (const std::string& line : written) lines.push_back(Parsed(line));
        const AppState& state = w.form.State();
        if (search == "OptimiseCheckBox") {
            for (std::int32_t i = 1; i <= state.CandidateCount; ++i) {
                const kombinator::Combination c = state.candidates->At(i);
                QVERIFY2(std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return kombinator::AgreeCount(c, l) >= 4; }),
                         qPrintable(QString("candidate %1 not covered").arg(i)));
            }
        } else {
            QVERIFY(lines.size() <= 20);
            std::vector<std::uint32_t> canonical;
            for (const kombinator::Combination& l : lines) {
                bool candidate = false;
                for (std::int32_t i = 1; i <= state.CandidateCount && !candidate; ++i)
                    candidate = kombinator::CanonicalIndex(state.candidates->At(i)) == kombinator::CanonicalIndex(l);
                QVERIFY(candidate);
                canonical.push_back(kombinator::CanonicalIndex(l));
            }
            const double chance = kombinator::SystemChanceAtLeast(canonical, 4, kombinator::ModelChances(*state.chances));
            QCOMPARE(w.Stage().Chances().ChanceText(), "Szansa na co najmniej 4 trafienia: " + ChancePercent(chance));
        }
    }
};

QTEST_MAIN(TestPreviousSystem)
#include "test_previous_system.moc"
