// Candidate sets above 30,000: LargeSetButton beside the count leads to the final stage with every
// candidate, where the full system, the reduction, the shortest-system search and the simulation
// work on all of them; the documented arrow keeps its limit of 30,000.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <vector>

#include "engine/filter_run.h"
#include "generator/covering/guarantee_reduction.h"
#include "io/system_line.h"
#include "model/candidate_set.h"
#include "support/test_window.h"
#include "support/widget_helpers.h"
#include "ui/editor/filter_editor.h"
#include "ui/insight/analysis_dialog.h"
#include "ui/final/final_stage.h"
#include "ui/shell/program_look.h"
#include "ui/shell/tform1.h"
#include "ui/widgets/masked_edit.h"
#include "ui/widgets/radio_group.h"

using Kind = ScriptedDialogService::Kind;

namespace {

kombinator::FilterSettings AllBasic() {
    kombinator::FilterSettings s;
    for (int p = 1; p <= 6; ++p) s.TypeMarks[p] = {kombinator::BasicType, kombinator::BasicType, kombinator::BasicType};
    s.TotalGoalsFrom = s.HomeGoalsFrom = s.AwayGoalsFrom = 0;
    s.TotalGoalsTo = s.HomeGoalsTo = s.AwayGoalsTo = 36;
    return s;
}

// The first `allowed[p]` scores (ScoreIndex order) in Position p, 6 to 9 goals in all: 30,000.
kombinator::FilterSettings ExactlyThirtyThousand() {
    kombinator::FilterSettings s = AllBasic();
    const int allowed[7] = {0, 6, 7, 4, 4, 14, 15};
    for (int p = 1; p <= 6; ++p) {
        s.ScoreFilterActive[p] = 1;
        for (int i = 0; i < allowed[p]; ++i) s.ScoreAllowed[p][i] = 1;
    }
    s.TotalGoalsFrom = 6, s.TotalGoalsTo = 9;
    return s;
}

// Home sums 1..5, away sums 2..4, 4..7 goals in all: 30,001.
kombinator::FilterSettings ThirtyThousandAndOne() {
    kombinator::FilterSettings s = AllBasic();
    s.HomeGoalsFrom = 1, s.HomeGoalsTo = 5;
    s.AwayGoalsFrom = 2, s.AwayGoalsTo = 4;
    s.TotalGoalsFrom = 4, s.TotalGoalsTo = 7;
    return s;
}

// The same `q` scores allowed in every Position (0-0, 0-1, 0-2, ... in ScoreIndex order): q^6 candidates.
kombinator::FilterSettings ScoresPerMatch(int q) {
    kombinator::FilterSettings s = AllBasic();
    for (int p = 1; p <= 6; ++p) {
        s.ScoreFilterActive[p] = 1;
        for (int i = 0; i < q; ++i) s.ScoreAllowed[p][i] = 1;
    }
    return s;
}

kombinator::CandidateSet SetOf(const kombinator::FilterSettings& settings) {
    auto store = std::make_unique<kombinator::CandidateStore>();
    kombinator::CandidateSet all;
    kombinator::FilterRun(settings, *store, &all);
    return all;
}

std::vector<std::uint32_t> ListedLines(QListView* list) {
    std::vector<std::uint32_t> lines;
    for (int i = 0; i < list->model()->rowCount(); ++i) {
        const kombinator::SystemLineDigits digits =
            kombinator::ReadSystemLineDigits(list->model()->index(i, 0).data().toString().toStdString());
        if (!digits.ok) return {};
        std::uint32_t canonical = 0;
        for (int k = 0; k < 12; ++k) canonical = canonical * 4 + digits.digits[static_cast<std::size_t>(k)];
        lines.push_back(canonical);
    }
    return lines;
}

int Agree(std::uint32_t a, std::uint32_t b) {
    int n = 0;
    for (int p = 0; p < 6; ++p) n += ((a >> (4 * p)) & 15u) == ((b >> (4 * p)) & 15u);
    return n;
}

// Whether every member of `set` shares at least `level` exact scores with some line, every line is
// a member and no line repeats: line against candidate, nothing of the program's own bitmaps.
bool Guarantees(const kombinator::CandidateSet& set, const std::vector<std::uint32_t>& lines, int level) {
    if (lines.empty()) return false;
    std::vector<std::uint32_t> sorted = lines;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return false;
    if (!std::all_of(lines.begin(), lines.end(), [&](std::uint32_t l) { return set.Contains(l); })) return false;
    bool all = true;
    set.ForEach([&](std::uint32_t c) {
        all = std::any_of(lines.begin(), lines.end(), [&](std::uint32_t l) { return Agree(c, l) >= level; });
        return all;
    });
    return all;
}

// A window in the filter editor.
struct Window : testsupport::TestWindow {
    Window() { form.Nowy1Click(); }
    QToolButton* NextStage() { return W<QToolButton>("SpeedButton2"); }
    QPushButton* LargeSet() { return W<QPushButton>("LargeSetButton"); }
    // The settings into the controls, then the compute button pressed with the mouse.
    void Compute(const kombinator::FilterSettings& settings) {
        form.Editor()->ApplySettings(settings);
        QTest::mouseClick(W<QToolButton>("SpeedButton1"), Qt::LeftButton);
    }
    // From a computed set of more than 30,000 through LargeSetButton into the final stage.
    void EnterWholeSet(const kombinator::FilterSettings& settings) {
        Compute(settings);
        QVERIFY(LargeSet()->isVisible() && LargeSet()->isEnabled());
        QTest::mouseClick(LargeSet(), Qt::LeftButton);
        QCOMPARE(VisibleStage(), QString("Panel73"));
    }
    void ChooseLevel(int index) {
        QRadioButton* item = W<RadioGroup>("RadioGroup17")->Item(index);
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
        QCOMPARE(W<RadioGroup>("RadioGroup17")->ItemIndex(), index);
    }
    bool WaitForIdle(int ms) {
        return testsupport::WaitUntil([&] { return Stage().GeneratorBusy() == 0; }, ms);
    }
    std::vector<std::uint32_t> Lines() { return ListedLines(W<QListView>("ListBox1")); }
};

}  // namespace

class TestLargeSet : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ApplyProgramLook(*qobject_cast<QApplication*>(qApp)); }

    void theArrowTakesThirtyThousandAndTheButtonMore() {
        Window w;
        w.Compute(ExactlyThirtyThousand());
        QCOMPARE(w.W<QLabel>("Label15")->text(), QString("30000"));
        QVERIFY(w.NextStage()->isEnabled());
        QVERIFY(w.LargeSet()->isHidden() && !w.LargeSet()->isEnabled());

        w.Compute(ThirtyThousandAndOne());
        QCOMPARE(w.W<QLabel>("Label15")->text(), QString("30001"));
        QVERIFY(!w.NextStage()->isEnabled());
        QVERIFY(w.LargeSet()->isVisible() && w.LargeSet()->isEnabled());
        QCOMPARE(w.LargeSet()->text(), QString("System z 30 001 kandydatów"));
        QVERIFY(w.LargeSet()->toolTip().contains("30 000"));
        QCOMPARE(testsupport::ClippedCaptions(w.W("BottomBar")), QStringList());
        QCOMPARE(testsupport::OverlappingSiblings(w.W("BottomBar")), QStringList());
        testsupport::SaveScreenshot(&w.form, "large-set-button");

        // Any filter change disables it, as it does the arrow; the count stays on show.
        QRadioButton* item = nullptr;
        for (QRadioButton* b : w.form.Editor()->findChildren<QRadioButton*>())
            if (b->isVisible() && b->isEnabled() && !b->isChecked()) {
                item = b;
                break;
            }
        QVERIFY(item);
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
        QVERIFY(w.LargeSet()->isVisible() && !w.LargeSet()->isEnabled());
        QTest::mouseClick(w.LargeSet(), Qt::LeftButton);
        QCOMPARE(w.VisibleStage(), QString("Panel5"));

        // A run that the filters refuse hides it.
        w.Compute(kombinator::FilterSettings{});
        QVERIFY(w.LargeSet()->isHidden());
    }

    void theReductionOverTheWholeSetGuaranteesEveryCandidate() {
        Window w;
        const kombinator::FilterSettings six = ScoresPerMatch(6);
        w.EnterWholeSet(six);
        QCOMPARE(w.W<QLabel>("StageSetLabel")->text(), QString("46 656 kandydatów"));
        QVERIFY(w.W("StageSetLabel")->isVisible());

        w.ChooseLevel(2);  // gw 4
        QTest::mouseClick(w.W("BitBtn1"), Qt::LeftButton);
        QVERIFY(w.WaitForIdle(20000));
        const std::vector<std::uint32_t> lines = w.Lines();
        const kombinator::CandidateSet set = SetOf(six);
        QVERIFY(Guarantees(set, lines, 4));
        QCOMPARE(w.W<QLabel>("Label347")->text(), QString::number(lines.size()));
        QCOMPARE(w.Stage().SystemSaved(), 0);
        // The documented scan in canonical order over every candidate, not over the first 30,000.
        std::vector<std::uint32_t> scan;
        set.ForEach([&](std::uint32_t c) {
            if (std::none_of(scan.begin(), scan.end(), [&](std::uint32_t l) { return Agree(c, l) >= 4; })) scan.push_back(c);
            return true;
        });
        QVERIFY(lines == scan);

        // The analysis counts over every candidate of the set.
        QTest::keyClick(&w.form, Qt::Key_Y, Qt::ControlModifier);
        auto* analysis = w.form.findChild<AnalysisDialog*>("AnalysisDialog");
        QVERIFY(analysis);
        QVERIFY(testsupport::WaitUntil([&] { return !analysis->Busy(); }, 20000));
        QCOMPARE(analysis->Result().outcomes, std::int64_t{46656});
        QCOMPARE(analysis->Result().guarantee, 4);
        analysis->close();
        testsupport::SaveScreenshot(&w.form, "large-set-reduction");
        QCOMPARE(testsupport::ClippedCaptions(w.W("Panel74")), QStringList());
        QCOMPARE(testsupport::OverlappingSiblings(w.W("Panel74")), QStringList());
    }

    void theFullSystemIsEveryCandidateUpToItsLimit() {
        Window w;
        w.EnterWholeSet(ScoresPerMatch(6));
        w.ChooseLevel(0);
        QTest::mouseClick(w.W("BitBtn1"), Qt::LeftButton);
        QVERIFY(w.WaitForIdle(20000));
        QCOMPARE(w.Lines(), SetOf(ScoresPerMatch(6)).Members());
        QCOMPARE(w.W<QLabel>("Label347")->text(), QString("46656"));

        // The whole space would be 16,777,216 lines: refused in Polish, nothing changes.
        w.form.Nowy1Click();  // the save question of the full system is answered No
        QCOMPARE(w.dialogs.Texts(Kind::ConfirmationQuestion).size(), 1);
        w.EnterWholeSet(AllBasic());
        QCOMPARE(w.W<QLabel>("StageSetLabel")->text(), QString("16 777 216 kandydatów"));
        QTest::mouseClick(w.W("BitBtn1"), Qt::LeftButton);
        QCOMPARE(w.Stage().GeneratorBusy(), 0);
        QVERIFY(w.dialogs.Texts(Kind::Message).last().startsWith("System pełny z 16 777 216 kandydatów"));
        QCOMPARE(w.W<QListView>("ListBox1")->model()->rowCount(), 0);
    }

    // A stop at any moment keeps a valid system, on a set below 300,000 candidates and one above
    // (9 scores a match: 531,441).
    void aStoppedSearchKeepsAValidSystem_data() {
        QTest::addColumn<int>("scores");
        QTest::addColumn<int>("levelIndex");
        QTest::addColumn<int>("level");
        QTest::newRow("search, 46,656, gw 5") << 6 << 1 << 5;
        QTest::newRow("search, 531,441, gw 3") << 9 << 3 << 3;
    }
    void aStoppedSearchKeepsAValidSystem() {
        QFETCH(int, scores);
        QFETCH(int, levelIndex);
        QFETCH(int, level);
        Window w;
        w.EnterWholeSet(ScoresPerMatch(scores));
        w.ChooseLevel(levelIndex);
        w.W<QCheckBox>("OptimiseCheckBox")->click();
        w.W<QLineEdit>("OptimiseSecondsEdit")->setText("60");
        QTest::mouseClick(w.W("BitBtn1"), Qt::LeftButton);
        QCOMPARE(w.Stage().GeneratorBusy(), 1);
        QVERIFY(w.W("OptimisePanel")->isVisible());
        QTest::qWait(1500);
        QTest::mouseClick(w.W("OptimiseStopButton"), Qt::LeftButton);
        QVERIFY(w.WaitForIdle(20000));
        const std::vector<std::uint32_t> lines = w.Lines();
        QVERIFY(Guarantees(SetOf(ScoresPerMatch(scores)), lines, level));
        // A bound is shown only when the run got far enough to prove one, and never above the system.
        QLabel* bound = w.W<QLabel>("LowerBoundLabel");
        if (bound->isVisible()) {
            const QString digits = bound->text().remove(QRegularExpression("[^0-9]"));
            QVERIFY(!digits.isEmpty() && digits.toLongLong() <= static_cast<long long>(lines.size()));
        }
    }

    // The optimiser shows each valid system it finds while it runs: the list is filled and holds a
    // system of the guarantee while the run still goes on, a stop keeps at most as many lines, and
    // the system found meanwhile never takes the place of the previous one.
    void theFirstSystemIsShownWhileTheSearchRuns_data() {
        QTest::addColumn<int>("scores");
        QTest::addColumn<int>("levelIndex");
        QTest::addColumn<int>("level");
        QTest::newRow("46,656, gw 5") << 6 << 1 << 5;
        QTest::newRow("531,441, gw 3") << 9 << 3 << 3;
    }
    void theFirstSystemIsShownWhileTheSearchRuns() {
        QFETCH(int, scores);
        QFETCH(int, levelIndex);
        QFETCH(int, level);
        Window w;
        const kombinator::CandidateSet set = SetOf(ScoresPerMatch(scores));
        w.EnterWholeSet(ScoresPerMatch(scores));
        // The reduction one level lower first: the system to come back to afterwards.
        w.ChooseLevel(levelIndex == 3 ? 2 : levelIndex + 1);
        QTest::mouseClick(w.W("BitBtn1"), Qt::LeftButton);
        QVERIFY(w.WaitForIdle(60000));
        const std::vector<std::uint32_t> earlier = w.Lines();
        QVERIFY(!earlier.empty());

        w.ChooseLevel(levelIndex);
        w.W<QCheckBox>("OptimiseCheckBox")->click();
        w.W<QLineEdit>("OptimiseSecondsEdit")->setText("120");
        QTest::mouseClick(w.W("BitBtn1"), Qt::LeftButton);
        QVERIFY(testsupport::WaitUntil([&] { return w.W<QListView>("ListBox1")->model()->rowCount() > 0; }, 60000));
        QCOMPARE(w.Stage().GeneratorBusy(), 1);
        const std::vector<std::uint32_t> shown = w.Lines();
        QVERIFY(Guarantees(set, shown, level));
        QCOMPARE(w.W<QLabel>("Label347")->text(), QString::number(shown.size()));
        QCOMPARE(w.Stage().SystemSaved(), 0);
        testsupport::SaveScreenshot(&w.form, QString("large-set-found-while-running-%1").arg(scores));
        QCOMPARE(testsupport::ClippedCaptions(w.W("Panel74")), QStringList());

        QTest::mouseClick(w.W("OptimiseStopButton"), Qt::LeftButton);
        QVERIFY(w.WaitForIdle(60000));
        const std::vector<std::uint32_t> kept = w.Lines();
        QVERIFY(Guarantees(set, kept, level));
        QVERIFY(kept.size() <= shown.size());
        QCOMPARE(w.Stage().SystemSaved(), 0);

        QVERIFY(w.W("PreviousSystemButton")->isVisible());
        QTest::mouseClick(w.W("PreviousSystemButton"), Qt::LeftButton);
        QVERIFY(w.Lines() == earlier);
    }

    // A reduction of the whole set stopped through a menu's question leaves no system, and says so
    // as the stop button does.
    void aReductionStoppedFromTheMenuSaysWhyTheListIsEmpty() {
        Window w;
        w.EnterWholeSet(AllBasic());
        w.ChooseLevel(1);
        QTest::mouseClick(w.W("BitBtn1"), Qt::LeftButton);
        QCOMPARE(w.Stage().GeneratorBusy(), 1);
        w.dialogs.QueueAnswer(true);  // stop the run for a new system
        w.form.Nowy1Click();
        QCOMPARE(w.Stage().GeneratorBusy(), 0);
        QCOMPARE(w.dialogs.Texts(Kind::WarningQuestion).size(), 1);
        QCOMPARE(w.dialogs.Texts(Kind::Message), QStringList{"Redukcja została przerwana: system nie powstał."});
        QCOMPARE(w.VisibleStage(), QString("Panel5"));
    }

    void theBudgetSystemChoosesFromEveryCandidate() {
        Window w;
        // Position 1 ends 1-0 for certain: among six scores a match, only candidates past the first
        // 31,104 (of 46,656) can hit six.
        kombinator::ChancesModel model;
        model.positions[0].form = kombinator::ChanceForm::Table;
        model.positions[0].numbers = {};
        model.positions[0].numbers[4] = 1;
        w.form.State().chances = model;
        w.EnterWholeSet(ScoresPerMatch(6));
        w.ChooseLevel(0);
        w.W<QCheckBox>("BudgetCheckBox")->click();
        w.W<QLineEdit>("BudgetLinesEdit")->setText("10");
        w.W<QLineEdit>("OptimiseSecondsEdit")->setText("2");
        QTest::mouseClick(w.W("BitBtn1"), Qt::LeftButton);
        QVERIFY(w.WaitForIdle(20000));
        const std::vector<std::uint32_t> lines = w.Lines();
        QCOMPARE(static_cast<int>(lines.size()), 10);
        const kombinator::CandidateSet set = SetOf(ScoresPerMatch(6));
        for (const std::uint32_t l : lines) QVERIFY(set.Contains(l) && kombinator::ScoreAt(l, 0) == 4);

        // Above 300,000 candidates too: Position 1 still decides, the lines come from all 531,441.
        w.form.Nowy1Click();
        w.EnterWholeSet(ScoresPerMatch(9));
        w.W<QCheckBox>("BudgetCheckBox")->click();
        QTest::mouseClick(w.W("BitBtn1"), Qt::LeftButton);
        QVERIFY(w.WaitForIdle(30000));
        const std::vector<std::uint32_t> large = w.Lines();
        QCOMPARE(static_cast<int>(large.size()), 10);
        const kombinator::CandidateSet nine = SetOf(ScoresPerMatch(9));
        for (const std::uint32_t l : large) QVERIFY(nine.Contains(l) && kombinator::ScoreAt(l, 0) == 4);
        QVERIFY(w.dialogs.Texts(Kind::Message).isEmpty());
    }

    void theSimulationDrawsFromEveryCandidate() {
        Window w;
        w.EnterWholeSet(ScoresPerMatch(6));
        w.W<MaskedEdit>("MaskEdit13")->setText("200");
        w.W<MaskedEdit>("MaskEdit14")->setText("30");
        QTest::mouseClick(w.W("BitBtn2"), Qt::LeftButton);
        QVERIFY(w.WaitForIdle(30000));
        const std::vector<std::uint32_t> lines = w.Lines();
        QCOMPARE(static_cast<int>(lines.size()), 200);
        const kombinator::CandidateSet set = SetOf(ScoresPerMatch(6));
        QVERIFY(std::all_of(lines.begin(), lines.end(), [&](std::uint32_t l) { return set.Contains(l); }));
        // 200 draws all among the first 30,000 of 46,656 would happen once in 10^38 runs.
        QVERIFY(std::any_of(lines.begin(), lines.end(), [&](std::uint32_t l) { return set.Rank(l) >= 30000; }));
    }
};

QTEST_MAIN(TestLargeSet)
#include "test_large_set.moc"
