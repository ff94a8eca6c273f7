// The score model in the final stage: "System na budżet" in the guarantee box searches on a worker
// thread for at most N lines with the highest chance of the level, shows its chance as it grows,
// stops on request and never does worse than the N likeliest candidates; the top bar's glyph
// button puts the SystemList most likely first. Without a model or with bad numbers nothing runs.

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "generator/chances/budget_system.h"
#include "io/chances_file.h"
#include "io/system_line.h"
#include "support/sample_chances.h"
#include "support/scripted_dialog_service.h"
#include "support/stage_test.h"
#include "support/widget_helpers.h"
#include "report/fault_text.h"
#include "ui/final/final_stage.h"
#include "ui/final/guarantee_box.h"
#include "ui/final/system_chances_box.h"
#include "ui/state/app_state.h"
#include "ui/widgets/chance_text.h"
#include "ui/widgets/final_stage_widgets.h"
#include "ui/widgets/radio_group.h"

using Kind = ScriptedDialogService::Kind;

namespace {

// Every Combination whose Positions take 1-0, 0-0, 0-1 or 1-1: 4,096 candidates in canonical order.
void FillFourScoreSpace(AppState& state) {
    const int scores[] = {0, 1, 4, 5};  // ScoreIndex of 0-0, 0-1, 1-0, 1-1, increasing
    std::int32_t k = 0;
    for (int n = 0; n < 4096; ++n) {
        kombinator::Combination c;
        for (int p = 0, rest = n; p < 6; ++p, rest /= 4)
            c.scores[static_cast<std::size_t>(5 - p)] = kombinator::ScoreFromIndex(scores[rest % 4]);
        state.candidates->Set(++k, c);
    }
    state.CandidateCount = k;
}

std::uint32_t Canonical(const std::string& line) {
    const kombinator::SystemLineDigits d = kombinator::ReadSystemLineDigits(line);
    kombinator::Combination c;
    for (std::size_t p = 0; p < 6; ++p) c.scores[p] = {d.digits[2 * p], d.digits[2 * p + 1]};
    return kombinator::CanonicalIndex(c);
}

}  // namespace

class TestBudgetBox : public testsupport::StageTest {
    Q_OBJECT

private:
    void Click(const QString& name) { QTest::mouseClick(W(name), Qt::LeftButton); }
    std::vector<std::uint32_t> Shown() {
        std::vector<std::uint32_t> v;
        for (const std::string& line : stage->SystemList()) v.push_back(Canonical(line));
        return v;
    }
    // Level gw 4, "System na budżet" ticked with this many lines and seconds, started with "OK".
    void Start(const QString& lines, const QString& seconds) {
        W<RadioGroup>("RadioGroup17")->SetItemIndex(2);
        W<QCheckBox>("BudgetCheckBox")->click();
        QVERIFY(W<QCheckBox>("BudgetCheckBox")->isChecked());
        W<QLineEdit>("BudgetLinesEdit")->setText(lines);
        W<QLineEdit>("OptimiseSecondsEdit")->setText(seconds);
        Click("BitBtn1");
    }

private slots:
    void initTestCase() { PrepareTests(); }
    void init() {
        MakeStage();
        FillFourScoreSpace(*state);
        stage->EnterFromEditor();
        stage->show();
        QVERIFY(QTest::qWaitForWindowExposed(stage.get()));
    }
    void cleanup() { DropStage(); }

    // A run to its time limit on the worker: the window answers, the chance grows on screen, and the
    // system is at least as likely as the N likeliest candidates.
    void budgetRunOnAWorkerBeatsTheLikeliestCandidates() {
        state->chances = testsupport::SampleChancesModel();
        Start("20", "1");
        QCOMPARE(stage->GeneratorBusy(), 1);
        QVERIFY(W("OptimisePanel")->isVisible());
        QVERIFY(testsupport::WaitUntil([&] { return W<QLabel>("OptimiseTitle")->text().startsWith("Na budżet: szansa "); }, 3000));
        QVERIFY(!W("Panel77")->isEnabled());
        testsupport::SaveScreenshot(stage.get(), "budget_running");
        QVERIFY(testsupport::WaitUntil([&] { return stage->GeneratorBusy() == 0; }, 8000));

        const std::vector<std::uint32_t> lines = Shown();
        QVERIFY(!lines.empty() && lines.size() <= 20);
        QCOMPARE(W<QLabel>("Label347")->text(), QString::number(lines.size()));
        QCOMPARE(stage->SystemSaved(), 0);
        const kombinator::PositionChances chances = kombinator::ModelChances(*state->chances);
        std::vector<std::uint32_t> candidates;
        for (std::int32_t k = 1; k <= state->CandidateCount; ++k) candidates.push_back(kombinator::CanonicalIndex(state->candidates->At(k)));
        for (const std::uint32_t c : lines) QVERIFY(std::binary_search(candidates.begin(), candidates.end(), c));
        std::vector<std::uint32_t> sorted = lines;
        std::sort(sorted.begin(), sorted.end());
        QVERIFY(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end());
        const double chance = kombinator::SystemChanceAtLeast(lines, 4, chances);
        std::stable_sort(candidates.begin(), candidates.end(), [&](std::uint32_t a, std::uint32_t b) {
            return kombinator::CombinationChance(chances, kombinator::CombinationFromCanonical(a)) >
                   kombinator::CombinationChance(chances, kombinator::CombinationFromCanonical(b));
        });
        candidates.resize(20);
        QVERIFY(chance >= kombinator::SystemChanceAtLeast(candidates, 4, chances) - 1e-12);
        QCOMPARE(stage->Chances().ChanceText(), "Szansa na co najmniej 4 trafienia: " + ChancePercent(chance));
        QVERIFY(W("Panel77")->isEnabled());
        QVERIFY(dialogs->Calls().isEmpty());
        const QStringList clipped = testsupport::ClippedCaptions(stage.get());
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("\n")));
        testsupport::SaveScreenshot(stage.get(), "budget_after");

        // Another system on screen drops the chance that belonged to this one.
        W<QCheckBox>("BudgetCheckBox")->click();
        Click("BitBtn1");
        QCOMPARE(stage->Chances().ChanceText(), QString());
    }

    // "Zatrzymaj" ends a long run at once with the best system found so far.
    void theStopButtonKeepsTheBestSystem() {
        state->chances = testsupport::SampleChancesModel();
        Start("50", "600");
        QVERIFY(testsupport::WaitUntil([&] { return W<QLabel>("Label347")->text().toInt() > 0; }, 3000));
        Click("OptimiseStopButton");
        QVERIFY(testsupport::WaitUntil([&] { return stage->GeneratorBusy() == 0; }, 3000));
        QVERIFY(!stage->SystemList().empty() && stage->SystemList().size() <= 50);
        QVERIFY(stage->Chances().ChanceText().startsWith("Szansa na co najmniej 4 trafienia: "));
    }

    // One search at a time: ticking one of the two unticks the other.
    void budgetAndShortestAreExclusive() {
        auto* budget = W<QCheckBox>("BudgetCheckBox");
        auto* shortest = W<QCheckBox>("OptimiseCheckBox");
        QCOMPARE(budget->text(), QString("System na budżet"));
        QCOMPARE(W<QLineEdit>("BudgetLinesEdit")->text(), QString("60"));
        shortest->click();
        budget->click();
        QVERIFY(budget->isChecked() && !shortest->isChecked());
        shortest->click();
        QVERIFY(!budget->isChecked() && shortest->isChecked());
        stage->EnterFromEditor();
        QVERIFY(!budget->isChecked());
    }

    // Without a model, or with numbers out of range, a message and no run.
    void badInputStartsNothing_data() {
        QTest::addColumn<bool>("model");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<QString>("message");
        QTest::newRow("no model") << false << "60" << "5" << "System na budżet wymaga modelu szans: „Narzędzia” > „Szanse…”.";
        const QString lines = "Liczba linii systemu na budżet musi być liczbą od 1 do 30000 !";
        QTest::newRow("no lines") << true << "0" << "5" << lines;
        QTest::newRow("too many") << true << "30001" << "5" << lines;
        QTest::newRow("not a number") << true << "6x" << "5" << lines;
        QTest::newRow("empty") << true << "" << "5" << lines;
        QTest::newRow("no seconds") << true << "60" << "0" << "Limit czasu szukania musi być liczbą sekund od 1 do 3600 !";
    }
    void badInputStartsNothing() {
        QFETCH(bool, model);
        QFETCH(QString, lines);
        QFETCH(QString, seconds);
        QFETCH(QString, message);
        if (model) state->chances = testsupport::SampleChancesModel();
        W<RadioGroup>("RadioGroup17")->SetItemIndex(0);
        Click("BitBtn1");  // a full system on screen first
        const std::vector<std::string> before = stage->SystemList();
        Start(lines, seconds);
        QCOMPARE(dialogs->Texts(Kind::Message), QStringList{message});
        QCOMPARE(stage->GeneratorBusy(), 0);
        QCOMPARE(stage->SystemList(), before);
    }

    // The glyph button puts the lines most likely first, keeps every line, and the new order is
    // what a save would write; without a model it says what is missing.
    void sortPutsTheLikeliestLinesFirst() {
        W<RadioGroup>("RadioGroup17")->SetItemIndex(3);
        Click("BitBtn1");
        const std::vector<std::string> generated = stage->SystemList();
        QVERIFY(generated.size() >= 2);
        auto* sort = W<QToolButton>("SortByChance");
        QVERIFY(sort->isVisible() && sort->isEnabled());
        Click("SortByChance");
        QCOMPARE(dialogs->Texts(Kind::Message),
                 QStringList{"Kolejność według szans wymaga modelu szans: „Narzędzia” > „Szanse…”."});
        QCOMPARE(stage->SystemList(), generated);

        state->chances = testsupport::SampleChancesModel();
        const kombinator::PositionChances chances = kombinator::ModelChances(*state->chances);
        Click("SortByChance");
        const std::vector<std::string> sorted = stage->SystemList();
        std::vector<std::string> a = generated, b = sorted;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        QCOMPARE(a, b);
        QVERIFY(sorted != generated);
        for (std::size_t i = 1; i < sorted.size(); ++i)
            QVERIFY(kombinator::CombinationChance(chances, kombinator::CombinationFromCanonical(Canonical(sorted[i - 1]))) >=
                    kombinator::CombinationChance(chances, kombinator::CombinationFromCanonical(Canonical(sorted[i]))));
        QCOMPARE(stage->SystemSaved(), 0);
        const QString file = dir.filePath("sorted.txt");
        dialogs->QueueFileName(file);
        Click("SpeedButton4");
        QByteArray expected;
        for (const std::string& line : sorted) expected += QByteArray::fromStdString(line) + "\r\n";
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), expected);
    }
};

QTEST_MAIN(TestBudgetBox)
#include "test_budget_box.moc"
