// "Narzędzia > Analiza systemu…" in the real window: the menu item's state, the dialog's figures
// against a line-by-line count, the holes saved through the dialog service, cancel, and the
// analysis on its worker thread.

#include <QApplication>
#include <functional>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "filters/filter_profile.h"
#include "io/system_line.h"
#include "support/sample_chances.h"
#include "support/scripted_dialog_service.h"
#include "support/start_directory.h"
#include "support/test_window.h"
#include "support/widget_helpers.h"
#include "report/fault_text.h"
#include "ui/insight/analysis_dialog.h"
#include "ui/insight/chances_dialog.h"
#include "ui/widgets/chance_text.h"
#include "support/files.h"
#include "ui/editor/filter_editor.h"
#include "ui/final/final_stage.h"
#include "ui/state/shown_system.h"
#include "ui/widgets/final_stage_widgets.h"
#include "ui/final/guarantee_box.h"
#include "ui/shell/program_look.h"
#include "ui/final/simulation_box.h"
#include "ui/shell/tform1.h"

using testsupport::Find;
using Kind = ScriptedDialogService::Kind;

namespace {

// The test window with steps for reaching the analysis dialog as a user would: through the example
// profile to the final stage, and through the Narzędzia menu.
struct Window : testsupport::TestWindow {
    // The narrow example profile computed in the editor, then "Etap końcowy".
    void EnterWithNarrowCandidates() {
        form.Nowy1Click();
        const kombinator::ProfileReadResult profile =
            kombinator::ReadFilterProfileFile(QStringLiteral(KOMBINATOR_EXAMPLES "/narrow.kfp").toStdString());
        // A failure here marks the test failed but returns from this helper only; the calling test
        // goes on.
        QVERIFY2(profile.ok, kombinator::FaultInEnglish(profile.fault).c_str());
        form.Editor()->ApplySettings(profile.settings);
        form.SpeedButton1Click();
        form.SpeedButton2Click();
    }
    std::vector<kombinator::Combination> Candidates() {
        std::vector<kombinator::Combination> v;
        // The candidate store is indexed from 1 up to CandidateCount.
        for (std::int32_t k = 1; k <= form.State().CandidateCount; ++k) v.push_back(form.State().candidates->At(k));
        return v;
    }

    // Opens the "Narzędzia" menu with the mouse as a user does; returns it open.
    QMenu* OpenToolsMenu() {
        QMenu* tools = Find<QMenu>(&form, "Narzedzia1");
        // Gives nullptr when the menu is missing, so callers can fail on a check rather than
        // crash.
        if (!tools) return nullptr;
        QMenuBar* bar = form.menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(tools->menuAction()).center());
        testsupport::WaitUntil([&] { return tools->isVisible(); });
        return tools;
    }
    bool ItemEnabled() {
        QMenu* tools = OpenToolsMenu();
        if (!tools) return false;
        const bool enabled = Find<QAction>(&form, "AnalizaSystemu1")->isEnabled();
        // Closing the menu leaves the window as it was, so the next OpenToolsMenu opens it afresh.
        tools->close();
        return enabled;
    }
    // Chooses "Analiza systemu…" from the menu and waits for the first analysis.
    AnalysisDialog* OpenAnalysis() {
        QMenu* tools = OpenToolsMenu();
        if (!tools) return nullptr;
        QAction* item = Find<QAction>(&form, "AnalizaSystemu1");
        QTest::mouseClick(tools, Qt::LeftButton, {}, tools->actionGeometry(item).center());
        auto* dialog = Find<AnalysisDialog>(&form, "AnalysisDialog");
        // The result of the wait is not checked here; the caller's comparisons of the figures
        // catch an analysis that has not finished.
        if (dialog) WaitUntilIdle(dialog);
        return dialog;
    }
    static bool WaitUntilIdle(AnalysisDialog* dialog) {
        // False when the dialog is still busy after 20 seconds.
        return testsupport::WaitUntil([&] { return !dialog->Busy(); }, 20000);
    }
};

struct Counted {
    // byBest[k] counts the outcomes whose best line agrees with them in exactly k Positions.
    std::array<long long, 7> byBest{};
    long long outcomes = 0;
    std::vector<kombinator::Combination> holes;  // below the level asked for
};

// Every outcome against every line.
Counted CountPairs(const std::vector<std::string>& system, const std::vector<kombinator::Combination>& outcomes,
                   int holeLevel) {
    // System lines are parsed as SetCandidates reads them, with the digits at 5p and 5p + 2 of
    // each string.
    std::vector<kombinator::Combination> lines;
    for (const std::string& s : system) {
        kombinator::Combination c;
        for (int p = 0; p < 6; ++p)
            c.scores[static_cast<std::size_t>(p)] = {static_cast<std::uint8_t>(s[5 * p] - '0'),
                                                     static_cast<std::uint8_t>(s[5 * p + 2] - '0')};
        lines.push_back(c);
    }
    Counted r;
    for (const kombinator::Combination& o : outcomes) {
        int best = 0;
        // best is the largest AgreeCount over all lines, 0 for an empty system, so every outcome
        // lands in exactly one byBest slot.
        for (const kombinator::Combination& l : lines) best = std::max(best, kombinator::AgreeCount(o, l));
        ++r.byBest[static_cast<std::size_t>(best)];
        ++r.outcomes;
        // Holes keep the order of the outcomes, which is the order the saved file is compared in.
        if (best < holeLevel) r.holes.push_back(o);
    }
    return r;
}

QStringList TableCounts(const AnalysisDialog* d) {
    QStringList v;
    // The dialog's five rows, from top to bottom.
    for (int row = 0; row < 5; ++row) v << d->CountText(row);
    return v;
}
QStringList Expected(const Counted& c) {
    // Rows in the order 6, 5, 4 and 3 hits, then 0 to 2 hits summed into the last row, with
    // numbers grouped as the dialog shows them.
    return {GroupedNumber(c.byBest[6]), GroupedNumber(c.byBest[5]), GroupedNumber(c.byBest[4]),
            GroupedNumber(c.byBest[3]), GroupedNumber(c.byBest[0] + c.byBest[1] + c.byBest[2])};
}

QString Label(const QWidget* root, const char* name) {
    auto* label = Find<QLabel>(root, name);
    // A missing label gives a text naming it, so the comparison that follows fails with that name.
    return label ? label->text() : QString("<no %1>").arg(name);
}

}  // namespace

class TestAnalysisDialog : public QObject {
    Q_OBJECT
private slots:
    // Every window in these tests is drawn with the program's own look.
    void initTestCase() { ApplyProgramLook(*qobject_cast<QApplication*>(QCoreApplication::instance())); }

    void menuItemOnlyWithAShownSystemAndNoGeneratorRunning() {
        Window w;
        QVERIFY(Find<QMenu>(&w.form, "Narzedzia1"));
        QCOMPARE(Find<QMenu>(&w.form, "Narzedzia1")->title().remove('&'), QString("Narzędzia"));
        QCOMPARE(Find<QAction>(&w.form, "AnalizaSystemu1")->text(), QString("Analiza systemu…"));
        QVERIFY(!w.ItemEnabled());  // intro screen
        w.EnterWithNarrowCandidates();
        QVERIFY(!w.ItemEnabled());  // final stage without lines
        // Building the system through the guarantee box gives the final stage lines, which enables
        // the item.
        w.Stage().Guarantee().BitBtn1Click();
        QVERIFY(w.ItemEnabled());
        Find<QLineEdit>(&w.form, "MaskEdit13")->setText("9999");
        Find<QLineEdit>(&w.form, "MaskEdit14")->setText("999");
        // One timer tick leaves a line while the simulation is still running, and in that case the
        // item must be disabled.
        w.Stage().Simulator().BitBtn2Click();
        w.Stage().Simulator().Timer11Timer();
        QVERIFY(w.Stage().SystemLineCount() >= 1);
        QVERIFY(!w.ItemEnabled());  // simulation running
        w.Stage().StopSimulation();
        QVERIFY(w.ItemEnabled());
        // Leaving the final stage disables the item.
        w.Stage().SpeedButton3Click();
        QVERIFY(!w.ItemEnabled());  // back in the filter editor
    }

    // A gw 4 system against its candidates, the current filters and every Combination; its holes
    // of level 5 saved through the same save dialog as a system. The final stage stays as it was.
    void reducedSystemFiguresAndHoles() {
        Window w;
        w.EnterWithNarrowCandidates();
        // Item index 2 of RadioGroup17 is the gw 4 level.
        Find<RadioGroup>(&w.form, "RadioGroup17")->SetItemIndex(2);
        w.Stage().Guarantee().BitBtn1Click();
        // The system, Label347 and the saved flag are kept so the end of the test can show that
        // the dialog changed none of them.
        const std::vector<std::string> system = w.Stage().SystemList();
        const QString label347 = Label(&w.form, "Label347");
        const auto saved = w.Stage().SystemSaved();

        AnalysisDialog* d = w.OpenAnalysis();
        QVERIFY(d);
        QVERIFY(d->isVisible());
        // A system built from candidates is first measured against those candidates.
        QVERIFY(Find<QRadioButton>(d, "CandidatesSource")->isChecked());
        const Counted counted = CountPairs(system, w.Candidates(), 5);
        QCOMPARE(TableCounts(d), Expected(counted));
        // gw 4 means that no candidate has a best of fewer than 4 hits.
        QVERIFY(counted.byBest[0] + counted.byBest[1] + counted.byBest[2] + counted.byBest[3] == 0);
        QCOMPARE(Label(d, "GuaranteeText"), "System gwarantuje 4 trafienia dla każdego z " +
                                                GroupedNumber(counted.outcomes) + " wyników");
        // Shares are percentages with one decimal and a decimal comma, rounded as QString::number
        // rounds them.
        const double share6 = 100.0 * static_cast<double>(counted.byBest[6]) / static_cast<double>(counted.outcomes);
        QCOMPARE(d->ShareText(0), QString::number(share6, 'f', 1).replace('.', ',') + " %");
        QCOMPARE(d->ShareText(3), QString("0,0 %"));
        testsupport::SaveScreenshot(d, "analysis_dialog_reduced");

        auto* level = Find<QComboBox>(d, "HoleLevel");
        level->setCurrentIndex(0);  // 5
        // At level 5 the holes are the candidates whose best is exactly 4, since none is below 4.
        QCOMPARE(Label(d, "HoleCountText"), GroupedNumber(static_cast<long long>(counted.holes.size())));
        const QString file = w.start.FilePath("holes.txt");
        w.dialogs.QueueFileName(file);
        // The spy waits for the next HolesSaved, so the file is read only after the dialog reports
        // the save.
        QSignalSpy saved5(d, &AnalysisDialog::HolesSaved);
        QTest::mouseClick(Find<QPushButton>(d, "SaveHoles"), Qt::LeftButton);
        QVERIFY(saved5.wait(10000));
        QCOMPARE(w.dialogs.Calls().last().kind, Kind::SaveFileName);
        QCOMPARE(w.dialogs.Calls().last().text, QString("Plik textowy(*.txt)|*.txt"));
        QFile holes(file);
        QVERIFY(holes.open(QIODevice::ReadOnly));
        QByteArray expectedHoles;
        for (const kombinator::Combination& c : counted.holes)
            expectedHoles += QByteArray::fromStdString(kombinator::FormatSystemLine(c)) + "\r\n";
        QCOMPARE(holes.readAll(), expectedHoles);
        holes.close();
        // A folder that is not there: the runtime's report names the file, nothing is written.
        const QString nowhere = w.start.FilePath("brak/holes.txt");
        w.dialogs.QueueFileName(nowhere);
        QTest::mouseClick(Find<QPushButton>(d, "SaveHoles"), Qt::LeftButton);
        // HolesSaved fires for a failed save too, so the second wait ends once the error has been
        // reported.
        QVERIFY(saved5.wait(10000));
        // Exactly one error is shown, and it names the full path that was chosen.
        QCOMPARE(w.dialogs.Texts(Kind::Error), QStringList("Cannot create file " + nowhere));
        QVERIFY(!QFile::exists(nowhere));

        // The current filters are the ones the candidates came from: the same figures.
        QTest::mouseClick(Find<QRadioButton>(d, "FiltersSource"), Qt::LeftButton);
        // Changing the source starts a new analysis, and its end is awaited before the table is
        // read.
        QVERIFY(Window::WaitUntilIdle(d));
        QVERIFY(Find<QRadioButton>(d, "FiltersSource")->isChecked());
        // An empty status means the analysis ran to the end.
        QCOMPARE(Label(d, "StatusText"), QString());
        QCOMPARE(TableCounts(d), Expected(counted));
        QTest::mouseClick(Find<QRadioButton>(d, "AllSource"), Qt::LeftButton);
        QVERIFY(Window::WaitUntilIdle(d));
        // Every Combination: sixteen scores in each of six Positions give 16^6 = 16,777,216
        // outcomes.
        QCOMPARE(d->Result().outcomes, 16777216);

        QCOMPARE(w.Stage().SystemList(), system);
        QCOMPARE(Label(&w.form, "Label347"), label347);
        QCOMPARE(w.Stage().SystemSaved(), saved);
        QTest::mouseClick(Find<QPushButton>(d, "CloseButton"), Qt::LeftButton);
        // Once closed, the dialog is no longer found among the window's children.
        QVERIFY(testsupport::WaitUntil([&] { return Find<AnalysisDialog>(&w.form, "AnalysisDialog") == nullptr; }));
    }

    // An opened system is measured against every Combination: one line gives C(6, k) * 15^(6 - k).
    void openedSystemAgainstEveryCombination() {
        Window w;
        const QString path = w.start.FilePath("one.txt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // One system line: six scores, each followed by two spaces, ended by CR LF.
        f.write("1-0  2-2  0-3  1-1  3-0  0-0  \r\n");
        f.close();
        w.dialogs.QueueFileName(path);
        // Otwórz takes the queued path from the scripted open dialog.
        w.form.Otwrz1Click();
        AnalysisDialog* d = w.OpenAnalysis();
        QVERIFY(d);
        QVERIFY(Find<QRadioButton>(d, "AllSource")->isChecked());
        // An opened system starts on every Combination, with the candidates source disabled.
        QVERIFY(!Find<QRadioButton>(d, "CandidatesSource")->isEnabled());
        QCOMPARE(Label(d, "SystemLinesText"), QString("System: 1 linia"));
        // For one line, exactly k agreeing Positions come from C(6, k) choices times 15 other
        // scores in each remaining Position. So k = 5 gives 6 × 15 = 90, k = 3 gives 20 × 3,375 =
        // 67,500, and the last row is the rest, 16,777,216 − 70,966 = 16,706,250.
        QCOMPARE(TableCounts(d), (QStringList{"1", "90", "3 375", "67 500", "16 706 250"}));
        // 67,500 of 16,777,216 is 0.40 % and 16,706,250 of them is 99.58 %, each rounded to one
        // decimal.
        QCOMPARE(d->ShareText(3), QString("0,4 %"));
        QCOMPARE(d->ShareText(4), QString("99,6 %"));
        QCOMPARE(Label(d, "GuaranteeText"), QString("System nie gwarantuje żadnego trafienia dla 16 777 216 wyników"));
        testsupport::SaveScreenshot(d, "analysis_dialog_opened");

        // Millions of holes are not written; the user is told why.
        w.dialogs.Clear();
        QTest::mouseClick(Find<QPushButton>(d, "SaveHoles"), Qt::LeftButton);
        QCOMPARE(w.dialogs.Texts(Kind::Message).size(), 1);
        // 16,773,750 is every outcome below 5 hits: all 16,777,216 less the 1 + 90 + 3,375 with 6,
        // 5 or 4 hits.
        QVERIFY(w.dialogs.Texts(Kind::Message).first().startsWith("Zbyt wiele dziur do zapisania: 16 773 750"));
        QVERIFY(w.dialogs.Texts(Kind::SaveFileName).isEmpty());

        // "Przerwij" stops the work; the figures are not shown as if complete.
        d->Analyse();
        QVERIFY(d->Busy());
        QTest::mouseClick(Find<QPushButton>(d, "CancelAnalysis"), Qt::LeftButton);
        QVERIFY(Window::WaitUntilIdle(d));
        QCOMPARE(Label(d, "StatusText"), QString("Analiza przerwana."));
        // A dash in place of a count, and saving disabled, mark the figures as incomplete.
        QCOMPARE(d->CountText(0), QString("–"));
        QVERIFY(!Find<QPushButton>(d, "SaveHoles")->isEnabled());
    }

    // With a score model in force a "Szansa" column stands beside the counts: the chance of each
    // best hit count over every outcome. For one line the hits are independent Positions, so the
    // column must be the Poisson-binomial distribution of the line's six score chances.
    void chanceColumnWithAModelInForce() {
        Window w;
        const QString system = w.start.FilePath("one.txt");
        testsupport::WriteBytes(system, "1-0  2-2  0-3  1-1  3-0  0-0  \r\n");
        w.dialogs.QueueFileName(system);
        w.form.Otwrz1Click();
        AnalysisDialog* d = w.OpenAnalysis();
        QVERIFY(d);
        // Without a model there is no chance column at all: no label and an empty text.
        QVERIFY(!Find<QLabel>(d, "OutcomeChance0"));
        QCOMPARE(d->ChanceText(0), QString());
        d->close();
        // Waiting for the closed dialog to go lets the next OpenAnalysis find the new dialog
        // rather than this one.
        QVERIFY(testsupport::WaitUntil([&] { return !Find<AnalysisDialog>(&w.form, "AnalysisDialog"); }));

        const QString model = w.start.FilePath("kupon.ksz");
        testsupport::WriteBytes(model, testsupport::SampleChancesText);
        w.form.Szanse1Click();
        auto* chances = Find<ChancesDialog>(&w.form, "ChancesDialog");
        // The model is loaded through the chances dialog as a user would load it, and then becomes
        // the state's chances.
        QVERIFY(chances && chances->LoadFile(model));
        chances->close();
        QVERIFY(w.form.State().chances);

        d = w.OpenAnalysis();
        QVERIFY(d);
        const kombinator::PositionChances c = kombinator::ModelChances(*w.form.State().chances);
        // Each score is indexed as 4 × home + away: 1-0 is 4, 2-2 is 10, 3-0 is 12 and 0-0 is 0.
        const int line[6] = {4 * 1 + 0, 4 * 2 + 2, 4 * 0 + 3, 4 * 1 + 1, 4 * 3 + 0, 0};
        // hits starts as a certain 0 hits, and the loop adds one Position's chance q at a time.
        std::array<double, 7> hits{1.0};
        for (int p = 0; p < 6; ++p) {
            const double q = c[static_cast<std::size_t>(p)][static_cast<std::size_t>(line[p])];
            // k runs downward so that hits[k - 1] still holds its value from before this Position;
            // after a first Position with q = 0.3, hits[1] is 0.3 and hits[0] is 0.7.
            for (int k = p + 1; k >= 0; --k)
                hits[static_cast<std::size_t>(k)] = hits[static_cast<std::size_t>(k)] * (1 - q) + (k > 0 ? hits[static_cast<std::size_t>(k - 1)] * q : 0.0);
        }
        // The same five rows as the counts: 6, 5, 4 and 3 hits, then 0 to 2 summed.
        const QStringList expected{ChancePercent(hits[6]), ChancePercent(hits[5]), ChancePercent(hits[4]),
                                   ChancePercent(hits[3]), ChancePercent(hits[0] + hits[1] + hits[2])};
        QStringList shown;
        for (int row = 0; row < 5; ++row) shown << d->ChanceText(row);
        QCOMPARE(shown, expected);
        // The counts are as without a model.
        QCOMPARE(TableCounts(d), (QStringList{"1", "90", "3 375", "67 500", "16 706 250"}));
        // The added column must neither clip a caption nor overlap another control.
        const QStringList clipped = testsupport::ClippedCaptions(d);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("\n")));
        const QStringList overlaps = testsupport::OverlappingSiblings(d);
        QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join("\n")));
        // Here the screenshot must actually be written.
        QVERIFY(!testsupport::SaveScreenshot(d, "analysis_dialog_chances").isEmpty());
    }

    // A simulated system is measured against the candidates it was drawn from.
    void simulatedSystemAgainstItsCandidates() {
        Window w;
        w.EnterWithNarrowCandidates();
        Find<QLineEdit>(&w.form, "MaskEdit13")->setText("40");
        Find<QLineEdit>(&w.form, "MaskEdit14")->setText("999");
        w.Stage().Simulator().BitBtn2Click();
        // At most 100,000 ticks are driven, and a run still going after them is stopped, so the
        // dialog opens on a finished system.
        for (int i = 0; i < 100000 && w.Stage().GeneratorBusy() == 1; ++i) w.Stage().Simulator().Timer11Timer();
        if (w.Stage().GeneratorBusy() == 1) w.Stage().StopSimulation();
        QVERIFY(w.Stage().SystemLineCount() >= 1);
        AnalysisDialog* d = w.OpenAnalysis();
        QVERIFY(d);
        QVERIFY(Find<QRadioButton>(d, "CandidatesSource")->isChecked());
        // Level 0 keeps no holes; only the counts are needed.
        const Counted counted = CountPairs(w.Stage().SystemList(), w.Candidates(), 0);
        QCOMPARE(TableCounts(d), Expected(counted));
        int guarantee = 0;
        while (counted.byBest[static_cast<std::size_t>(guarantee)] == 0) ++guarantee;
        QCOMPARE(d->Result().guarantee, guarantee);
        testsupport::SaveScreenshot(d, "analysis_dialog_simulated");
    }

    // A system the optimiser made carries its proven bound into the dialog; the reduction's does not.
    void optimisedSystemShowsItsLowerBound() {
        Window w;
        w.EnterWithNarrowCandidates();
        auto* levels = Find<RadioGroup>(&w.form, "RadioGroup17");
        QRadioButton* gw4 = levels->Item(2);
        QTest::mouseClick(gw4, Qt::LeftButton, {}, QPoint(8, gw4->height() / 2));
        QCOMPARE(levels->ItemIndex(), 2);
        Find<QCheckBox>(&w.form, "OptimiseCheckBox")->click();
        Find<QLineEdit>(&w.form, "OptimiseSecondsEdit")->setText("1");
        QTest::mouseClick(Find<QPushButton>(&w.form, "BitBtn1"), Qt::LeftButton);
        // Up to 60 seconds are allowed for the generator to go idle.
        QVERIFY(testsupport::WaitUntil([&] { return w.Stage().GeneratorBusy() == 0; }, 60000));
        QString bound = Label(&w.form, "LowerBoundLabel");
        QVERIFY2(bound.startsWith("co najmniej "), qPrintable(bound));
        // mid(12) drops "co najmniej " and the grouping spaces are then removed, so "co najmniej 1
        // 103" gives 1103.
        const long long b = bound.mid(12).remove(' ').toLongLong();
        const long long m = w.Stage().SystemLineCount();
        // The bound can be no more than the number of lines the system has.
        QVERIFY(b >= 1 && b <= m);

        AnalysisDialog* d = w.OpenAnalysis();
        QVERIFY(d);
        auto* text = Find<QLabel>(d, "LowerBoundText");
        QVERIFY(text->isVisible());
        QCOMPARE(text->text(), LowerBoundText(m, b, 4));
        QCOMPARE(testsupport::ClippedCaptions(d), QStringList());
        QCOMPARE(testsupport::OverlappingSiblings(d), QStringList());
        testsupport::SaveScreenshot(d, "analysis_dialog_optimised");
        QTest::mouseClick(Find<QPushButton>(d, "CloseButton"), Qt::LeftButton);
        QVERIFY(testsupport::WaitUntil([&] { return Find<AnalysisDialog>(&w.form, "AnalysisDialog") == nullptr; }));

        // A second click turns the box off again; the plain reduction's system carries no bound,
        // so the text is hidden.
        Find<QCheckBox>(&w.form, "OptimiseCheckBox")->click();
        QTest::mouseClick(Find<QPushButton>(&w.form, "BitBtn1"), Qt::LeftButton);
        d = w.OpenAnalysis();
        QVERIFY(d);
        QVERIFY(!Find<QLabel>(d, "LowerBoundText")->isVisible());
    }

    void lowerBoundInWords() {
        // The noun's form follows the number (1 103 linie, 12 linii), and a bound equal to the
        // line count is marked optymalny.
        QCOMPARE(LowerBoundText(1833, 1103, 5), QString("gw 5: co najmniej 1 103 linie"));
        QCOMPARE(LowerBoundText(73, 73, 4), QString("gw 4: co najmniej 73 linie – optymalny"));
        QCOMPARE(LowerBoundText(20, 12, 3), QString("gw 3: co najmniej 12 linii"));
    }

    void guaranteeInWords() {
        // The noun's form follows the hit count, and a single outcome or no outcome at all gets
        // its own wording.
        QCOMPARE(GuaranteeInWords(4, 22235), QString("System gwarantuje 4 trafienia dla każdego z 22 235 wyników"));
        QCOMPARE(GuaranteeInWords(1, 5), QString("System gwarantuje 1 trafienie dla każdego z 5 wyników"));
        QCOMPARE(GuaranteeInWords(5, 1234567), QString("System gwarantuje 5 trafień dla każdego z 1 234 567 wyników"));
        QCOMPARE(GuaranteeInWords(6, 1), QString("System gwarantuje 6 trafień dla jedynego wyniku"));
        QCOMPARE(GuaranteeInWords(0, 0), QString("Brak wyników do porównania"));
    }

    // The holes, a chances file and a filter profile are no more saved over one of the start
    // folder's printer offset files than a system is, whichever name leads there: the player is
    // told which file it is and the file keeps its bytes.
    void noTextIsSavedOverAnOffsetFile() {
        Window w;
        w.EnterWithNarrowCandidates();
        Find<RadioGroup>(&w.form, "RadioGroup17")->SetItemIndex(2);  // gw 4: it leaves holes of 5
        w.Stage().Guarantee().BitBtn1Click();
        // Every printer offset file the start folder holds; each is given its own content so that
        // an overwrite of any one of them shows.
        const QStringList offsetFiles = {"PX1.txt", "X1X2.txt", "PY1.txt", "Y1Y2.txt", "PYK.txt", "PYZ.txt", "PNR.txt"};
        for (int i = 0; i < offsetFiles.size(); ++i) {
            QFile f(w.start.FilePath(offsetFiles[i]));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray::number(310 + i) + "\r\n");
        }
        QVERIFY(QDir(w.start.Path()).mkdir("inny"));
        // A link under another name and in another folder that leads to PYK.txt; the refusal must
        // name PYK.txt.
        QVERIFY(QFile::link(w.start.FilePath("PYK.txt"), w.start.FilePath("inny/moje.txt")));

        QMenu* filters = Find<QMenu>(&w.form, "Filtry1");
        QVERIFY(filters);
        const auto saveHoles = [&] {
            AnalysisDialog* d = w.OpenAnalysis();
            if (!d) return false;
            Find<QComboBox>(d, "HoleLevel")->setCurrentIndex(0);
            QTest::mouseClick(Find<QPushButton>(d, "SaveHoles"), Qt::LeftButton);
            // A refused save never starts the worker, so a dialog that is still busy counts as the
            // save having gone ahead.
            const bool started = d->Busy();
            QTest::mouseClick(Find<QPushButton>(d, "CloseButton"), Qt::LeftButton);
            return !started &&
                   testsupport::WaitUntil([&] { return Find<AnalysisDialog>(&w.form, "AnalysisDialog") == nullptr; });
        };
        const auto saveChances = [&] {
            // The window is made active first so that the Ctrl+K key press reaches it.
            QApplication::setActiveWindow(&w.form);
            if (!QTest::qWaitForWindowActive(&w.form)) return false;
            QTest::keyClick(&w.form, Qt::Key_K, Qt::ControlModifier);
            auto* d = Find<ChancesDialog>(&w.form, "ChancesDialog");
            if (!d) return false;
            QTest::mouseClick(Find<QPushButton>(d, "SaveChances"), Qt::LeftButton);
            QTest::mouseClick(Find<QPushButton>(d, "CloseButton"), Qt::LeftButton);
            return testsupport::WaitUntil([&] { return Find<ChancesDialog>(&w.form, "ChancesDialog") == nullptr; });
        };
        const auto saveProfile = [&] {
            QMenuBar* bar = w.form.menuBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(filters->menuAction()).center());
            if (!testsupport::WaitUntil([&] { return filters->isVisible(); })) return false;
            // This only starts the profile save; the check after it relies on the error already
            // being recorded.
            QTest::mouseClick(filters, Qt::LeftButton, {}, filters->actionGeometry(w.Action("ZapiszFiltry1")).center());
            return true;
        };
        // Each case names a path that leads to an offset file, either directly, through the link,
        // or through inny/.., together with the file the refusal must name.
        const struct {
            const char* what;
            std::function<bool()> save;
            QString chosen;
            QString offsetFile;
            QString message;
        } cases[] = {
            {"holes", saveHoles, w.start.FilePath("PX1.txt"), "PX1.txt", "zastąpiony listą dziur.\nZapisz dziury"},
            {"holes", saveHoles, w.start.FilePath("inny/moje.txt"), "PYK.txt", "zastąpiony listą dziur.\nZapisz dziury"},
            {"chances", saveChances, w.start.FilePath("X1X2.txt"), "X1X2.txt",
             "zastąpiony modelem szans.\nZapisz model szans"},
            {"profile", saveProfile, w.start.FilePath("inny/../PNR.txt"), "PNR.txt",
             "zastąpiony profilem filtrów.\nZapisz profil filtrów"},
        };
        for (const auto& c : cases) {
            // Clear empties the record and the queues, so each case is judged on its own calls.
            w.dialogs.Clear();
            w.dialogs.QueueFileName(c.chosen);
            QVERIFY2(c.save(), c.what);
            // Exactly one save dialog and exactly one error, naming the offset file that the
            // chosen path leads to.
            QCOMPARE(w.dialogs.Texts(Kind::SaveFileName).size(), 1);
            QCOMPARE(w.dialogs.Texts(Kind::Error), QStringList{"Plik " + c.offsetFile +
                                                               " przechowuje ustawienia wydruku i nie może zostać " +
                                                               c.message + " pod inną nazwą."});
            // All seven files must still hold their own 310 + i line.
            for (int i = 0; i < offsetFiles.size(); ++i)
                QCOMPARE(testsupport::ReadBytes(w.start.FilePath(offsetFiles[i])), QByteArray::number(310 + i) + "\r\n");
        }
    }
};

// Creates the application object these widget tests need and runs every private slot in turn.
QTEST_MAIN(TestAnalysisDialog)
#include "test_analysis_dialog.moc"
