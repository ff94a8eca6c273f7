// What the filters do, seen from the window: the live count beside the documented count, the
// funnel window and the back-test on an archive of past results.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/filter_funnel.h"
#include "filters/filter_profile.h"
#include "io/system_line.h"
#include "support/scripted_dialog_service.h"
#include "support/start_directory.h"
#include "support/test_window.h"
#include "support/widget_helpers.h"
#include "ui/insight/backtest_dialog.h"
#include "ui/editor/filter_editor.h"
#include "ui/widgets/filter_widgets.h"
#include "ui/insight/funnel_dialog.h"
#include "ui/editor/live_count.h"
#include "ui/widgets/number_text.h"
#include "ui/shell/tform1.h"

using testsupport::Find;
using Kind = ScriptedDialogService::Kind;

namespace {

// A window in the filter editor with scripted dialogs.
struct Window : testsupport::TestWindow {
    // Calls Nowy1Click, so each test starts from the form state that handler leaves, which the
    // first test expects to show an incomplete type grid.
    Window() {
        // KOMBINATOR_TIMING=1 prints each live count's latency from the change to the repainted label.
        form.SetTimingLog(qEnvironmentVariableIsSet("KOMBINATOR_TIMING"));
        form.Nowy1Click();
    }
    void Trigger(const char* action) { Find<QAction>(&form, action)->trigger(); }
    // LiveCountLabel shows the live preview; Label15 further down holds the documented count left
    // by the last run.
    QString Live() { return Find<QLabel>(&form, "LiveCountLabel")->text(); }
    QString Count() { return Find<QLabel>(&form, "Label15")->text(); }
    QToolButton* NextStage() { return Find<QToolButton>(&form, "SpeedButton2"); }
    // A type-grid cell as the user clicks it: Position p, column c ("1", "0", "2"), basic type.
    void ClickBasic(int p, int c) {
        // Each position owns six consecutive labels starting at 252: p=1, c=0 is Label252, and
        // p=6, c=2 is 252 + 30 + 2 = Label284.
        QTest::mouseClick(Find<QWidget>(&form, QStringLiteral("Label%1").arg(252 + 6 * (p - 1) + c)), Qt::LeftButton);
    }
    // Recomputes the text the live label should show, independently of LiveCount's timer: it
    // counts the settings the run would use and asks the funnel for the tightest step only when
    // the result is valid and zero.
    QString Expected() {
        const kombinator::FilterSettings settings = form.Editor()->SettingsForRun();
        const kombinator::FilterRunResult r = kombinator::CountFilterRun(settings);
        std::optional<kombinator::ChainStep> tightest;
        if (r.valid() && r.CandidateCount == 0) tightest = LiveCount::TightestStep(kombinator::FilterFunnel(settings));
        return LiveCount::TextFor(r.CandidateCount, r.message, tightest);
    }
    // The profile path is relative to the KOMBINATOR_EXAMPLES directory; the loader's success is
    // returned so callers can QVERIFY it.
    bool Load(const char* example) { return form.LoadFilterProfile(QStringLiteral(KOMBINATOR_EXAMPLES "/") + example); }
};

// Chooses "Lejek filtrów…" from the "Filtry" menu with the mouse, as a user does.
void ChooseFunnelFromMenu(TForm1& form) {
    QMenu* filters = Find<QMenu>(&form, "Filtry1");
    // QVERIFY in a void helper returns from this helper only, so the calling test carries on and
    // fails at its own next check.
    QVERIFY(filters);
    QMenuBar* bar = form.menuBar();
    // Clicks the centre of the menu's title in the bar, then waits for the popup to show, because
    // clicking the item before that would miss it.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(filters->menuAction()).center());
    QTRY_VERIFY(filters->isVisible());
    QTest::mouseClick(filters, Qt::LeftButton, {}, filters->actionGeometry(Find<QAction>(&form, "LejekFiltrow1")).center());
}

// Pixels of one colour in a cell of the table as it is drawn on screen.
int PixelsOfColour(QTableWidget* table, int row, int column, QColor colour) {
    // The viewport is grabbed at device pixels while visualRect is in logical pixels, so the
    // bounds are scaled: at ratio 2 a cell spanning x 10..19 covers image columns 20..39.
    const QImage image = table->viewport()->grab().toImage();
    const QRect cell = table->visualRect(table->model()->index(row, column));
    const qreal ratio = image.devicePixelRatio();
    int n = 0;
    // bottom() and right() of a QRect are inclusive, hence the +1; both loops also stop at the
    // image edge.
    for (int y = int(cell.top() * ratio); y < int((cell.bottom() + 1) * ratio) && y < image.height(); ++y)
        for (int x = int(cell.left() * ratio); x < int((cell.right() + 1) * ratio) && x < image.width(); ++x)
            n += image.pixelColor(x, y).rgb() == colour.rgb();
    return n;
}

QString CellText(QTableWidget* table, int row, int column) {
    QTableWidgetItem* item = table->item(row, column);
    // A cell without an item gives an empty string, so a missing cell fails the comparison instead
    // of dereferencing null.
    return item ? item->text() : QString();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // If the file cannot be opened, QVERIFY returns from WriteBytes alone and the test goes on
    // with the old or missing file.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

class TestFilterInsight : public QObject {
    Q_OBJECT
private slots:
    void LiveCountFollowsClicksWithoutTouchingTheRun() {
        Window w;
        QCOMPARE(w.Live(), QString("podgląd: niekompletne (Panel - Typy ogólne)"));

        // Column index 1 in positions 1 to 5 only; waiting three debounce delays shows the label
        // stays on the incomplete message until position 6 has a basic type.
        for (int p = 1; p <= 5; ++p) w.ClickBasic(p, 1);
        QTest::qWait(3 * LiveCount::DelayMs);
        QCOMPARE(w.Live(), QString("podgląd: niekompletne (Panel - Typy ogólne)"));  // Position 6 still has none
        w.ClickBasic(6, 1);
        w.ClickBasic(6, 0);
        QTRY_COMPARE(w.Live(), w.Expected());
        QVERIFY(w.Live().startsWith("podgląd: "));

        // After a run the documented count stays the run's while the live count moves on.
        QTest::mouseClick(Find<QToolButton>(&w.form, "SpeedButton1"), Qt::LeftButton);
        const QString counted = w.Count();
        // Right after a run the live preview and the documented count agree, the number grouped in
        // threes with spaces.
        QCOMPARE(w.Live(), "podgląd: " + GroupedNumber(counted.toLongLong()));
        // Snapshots the raw bytes of the candidate store (RecordStore::ByteSize of them) so that a
        // live count can later be shown not to write into it.
        const QByteArray storeAfterRun(reinterpret_cast<const char*>(w.form.State().candidates->Data()),
                                       kombinator::RecordStore::ByteSize);
        // A new click after the run must move the live text only; the documented count, the
        // next-stage button and the store bytes all stay as the run left them.
        w.ClickBasic(3, 2);
        QTRY_COMPARE(w.Live(), w.Expected());
        QVERIFY(w.Live() != "podgląd: " + GroupedNumber(counted.toLongLong()));
        QCOMPARE(w.Count(), counted);
        QVERIFY(!w.NextStage()->isEnabled());
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(w.form.State().candidates->Data()),
                            kombinator::RecordStore::ByteSize),
                 storeAfterRun);
    }

    void LiveCountNeverEnablesTheFinalStage() {
        // 22,235 candidates: a run would enable SpeedButton2, the live count must not.
        Window w;
        QVERIFY(w.Load("narrow.kfp"));
        // Digits are grouped in threes with a space, so 22235 appears as "22 235".
        QTRY_COMPARE(w.Live(), QString("podgląd: 22 235"));
        QVERIFY(!w.NextStage()->isEnabled());
        QCOMPARE(w.Count(), QString());
    }

    // The line says what it is; at 0 it names the step that lets nothing through; a loaded
    // profile empties the documented count, whose number belonged to other settings.
    void LiveLineExplainsItselfAndAProfileEmptiesTheStaleCount() {
        Window w;
        QVERIFY(w.form.isVisible());
        QLabel* live = Find<QLabel>(&w.form, "LiveCountLabel");
        // The tooltip opens with a fixed description and, while settings are incomplete, ends with
        // the blocking reason after a blank line; after the profile loads, no "Panel - " reason
        // remains.
        QVERIFY(live->toolTip().startsWith("Podgląd: ile kombinacji zostawiają filtry ustawione na ekranie"));
        QVERIFY(live->toolTip().endsWith("\n\nPanel - Typy ogólne: W każdej pozycji minimum jeden typ podstawowy !"));

        // A run leaves its count; loading a profile from the menu empties it.
        for (int p = 1; p <= 6; ++p) w.ClickBasic(p, 1);
        QTest::mouseClick(Find<QToolButton>(&w.form, "SpeedButton1"), Qt::LeftButton);
        QVERIFY(!w.Count().isEmpty());
        // The scripted dialog service hands this path to the next file dialog, so triggering the
        // menu action loads the profile without a real dialog.
        w.dialogs.QueueFileName(QStringLiteral(KOMBINATOR_EXAMPLES "/narrow.kfp"));
        w.Trigger("WczytajFiltry1");
        QCOMPARE(w.Count(), QString());
        QVERIFY(Find<QLabel>(&w.form, "Label15")->toolTip().contains("„Oblicz”"));
        QTRY_COMPARE(w.Live(), QString("podgląd: 22 235"));
        QVERIFY(!live->toolTip().contains("Panel - "));

        // The total goals pressed down to 0..0 with the mouse ("to" cannot go below "from"): the
        // goal ranges keep nothing of what reaches them.
        QTabWidget* tabs = w.form.Editor()->PageControl();
        // Tab index 1 is the page holding UpDown3 and UpDown4; their down buttons are only visible
        // once it is current.
        tabs->setCurrentIndex(1);
        for (const char* name : {"UpDown3", "UpDown4"}) {
            auto* spinner = Find<UpDownSpinner>(&w.form, name);
            QVERIFY(spinner && spinner->DownButton()->isVisible());
            // At most 36 clicks bound the loop if a spinner stops early; the exact 0 is then
            // checked separately.
            for (int i = 0; i < 36 && spinner->Position() > 0; ++i) QTest::mouseClick(spinner->DownButton(), Qt::LeftButton);
            QCOMPARE(spinner->Position(), 0);
        }
        QTRY_COMPARE(w.Live(), QString("podgląd: 0 - najwięcej odrzucają: Zakres bramek"));

        // The step that lets nothing through, not the one that rejects the most in number.
        kombinator::FilterFunnelResult funnel;
        // TypeGrid rejects the most in number (16000000), but Scores rejects all 77216 that reach
        // it, so TightestStep must return Scores; PN, reached by nothing, is not chosen.
        funnel.steps = {{kombinator::ChainStep::TypeGrid, 16777216, 16000000},
                        {kombinator::ChainStep::GoalRanges, 777216, 700000},
                        {kombinator::ChainStep::Scores, 77216, 77216},
                        {kombinator::ChainStep::PN, 0, 0}};
        QCOMPARE(LiveCount::TightestStep(funnel), std::optional(kombinator::ChainStep::Scores));
        // With a step passed in, the zero text names that step's family; without one, a plain
        // count is formatted, 1234567 as "1 234 567".
        QCOMPARE(LiveCount::TextFor(0, {}, kombinator::ChainStep::BlockD), QString("podgląd: 0 - najwięcej odrzucają: Blok D (poz 4-6)"));
        QCOMPARE(LiveCount::TextFor(1234567, {}), QString("podgląd: 1 234 567"));
    }

    void ABurstOfClicksGivesOneRunForTheLastSettings() {
        Window w;
        QVERIFY(w.Load("every-family.kfp"));  // the slowest count there is
        QTRY_COMPARE(w.Live(), w.Expected());
        // Runs() counts the live counter's computations; the burst below must add exactly one.
        const int runs = w.form.Live()->Runs();
        auto* spinner = Find<UpDownSpinner>(&w.form, "UpDown4");  // a goal bound, clicked as if held down
        QVERIFY(spinner);
        // Forty ClickDown calls come with no event loop between them; only one run may follow, for
        // the last value, and waiting three more delays proves no trailing run comes after it.
        for (int i = 0; i < 40; ++i) spinner->ClickDown();
        QTRY_COMPARE(w.form.Live()->Runs(), runs + 1);
        QTest::qWait(3 * LiveCount::DelayMs);
        QCOMPARE(w.form.Live()->Runs(), runs + 1);
        QCOMPARE(w.Live(), w.Expected());
    }

    void FunnelWindowShowsEveryActiveStep() {
        Window w;
        // With start-up settings still incomplete, the funnel action only shows the blocking
        // reason as a message; Funnel() may be null because no dialog has been built.
        w.Trigger("LejekFiltrow1");  // start-up settings are incomplete
        QCOMPARE(w.dialogs.Texts(Kind::Message),
                 QStringList{"Panel - Typy ogólne: W każdej pozycji minimum jeden typ podstawowy !"});
        QVERIFY(!w.form.Funnel() || !w.form.Funnel()->isVisible());

        QVERIFY(w.Load("narrow.kfp"));
        w.Trigger("LejekFiltrow1");
        FunnelDialog* dialog = w.form.Funnel();
        QVERIFY(dialog && dialog->isVisible());
        const kombinator::FilterFunnelResult funnel = kombinator::FilterFunnel(w.form.Editor()->SettingsForRun());
        QTableWidget* table = dialog->Table();
        // One table row per funnel step, in chain order: column 0 the family name, 1 the count
        // reaching the step, 2 the count it rejects, both grouped.
        QCOMPARE(table->rowCount(), int(funnel.steps.size()));
        for (int row = 0; row < table->rowCount(); ++row) {
            const kombinator::FunnelStep& step = funnel.steps[std::size_t(row)];
            QCOMPARE(CellText(table, row, 0), QString::fromUtf8(kombinator::ChainStepFamily(step.step).data()));
            QCOMPARE(CellText(table, row, 1), GroupedNumber(step.reached));
            QCOMPARE(CellText(table, row, 2), GroupedNumber(step.rejected));
        }
        // The summary ends with the grouped count that survives the whole chain.
        QVERIFY(Find<QLabel>(dialog, "FunnelSummary")->text().endsWith("22 235"));
        QVERIFY(!testsupport::SaveScreenshot(dialog, "funnel-window").isEmpty());
    }

    void FunnelBarsShowEveryStepsShare() {
        // every-family: steps that reject about one in a hundred of millions; with every bar on the
        // whole space's linear scale a step's share was a sliver, and a narrow system's rows vanished.
        Window w;
        QVERIFY(w.Load("every-family.kfp"));
        ChooseFunnelFromMenu(w.form);
        FunnelDialog* dialog = w.form.Funnel();
        QVERIFY(dialog && dialog->isVisible());
        const kombinator::FilterFunnelResult funnel = kombinator::FilterFunnel(w.form.Editor()->SettingsForRun());
        QTableWidget* table = dialog->Table();
        QCOMPARE(table->rowCount(), int(funnel.steps.size()));
        // The colours must be exactly those the bar delegate paints, because PixelsOfColour counts
        // exact RGB matches.
        const QColor kept(30, 140, 60), rejected(200, 30, 30);
        bool smallShare = false;
        for (int row = 0; row < table->rowCount(); ++row) {
            const kombinator::FunnelStep& step = funnel.steps[std::size_t(row)];
            // A small share means rejecting fewer than one in 50 of what arrives, for example 100
            // of 16777216; the profile must contain at least one such step.
            smallShare = smallShare || (step.rejected > 0 && std::int64_t(step.rejected) * 50 < step.reached);
            const QString what = CellText(table, row, 0);
            // Column 4 holds the bar: red pixels appear exactly when the step rejects something,
            // green exactly when something passes it.
            QCOMPARE(PixelsOfColour(table, row, 4, rejected) > 0, step.rejected > 0);
            QCOMPARE(PixelsOfColour(table, row, 4, kept) > 0, step.reached > step.rejected);
            // Rows with an empty family cell are exempt from the count check; every named row must
            // show its reached count.
            QVERIFY2(what.isEmpty() || CellText(table, row, 1) == GroupedNumber(step.reached), qPrintable(what));
        }
        QVERIFY(smallShare);  // the profile does hold the case the linear scale lost
        QVERIFY(Find<QLabel>(dialog, "FunnelLegend")->isVisible());
        QCOMPARE(testsupport::ClippedCaptions(dialog), QStringList());
        QCOMPARE(testsupport::OverlappingSiblings(dialog), QStringList());
        QVERIFY(!testsupport::SaveScreenshot(dialog, "funnel-window-every-family").isEmpty());

        // The bar's length follows what reaches the step, its red part the share the step rejects.
        const int width = 400;
        // The scale is not linear: the full combination count fills the width, zero gives nothing,
        // and 22235 still gets more than half the width.
        QCOMPARE(FunnelScaleAt(kombinator::CombinationCount, width), width);
        QCOMPARE(FunnelScaleAt(0, width), 0);
        QVERIFY(FunnelScaleAt(22235, width) > width / 2);  // a narrow system's last rows stay long
        const struct {
            std::int64_t reached, rejected;
        } cases[] = {{16777216, 0}, {16777216, 16777216}, {16777216, 100}, {1440000, 596736}, {33899, 11664},
                     {5, 4}, {1, 1}, {1, 0}, {9984474, 9984473}};
        for (const auto& c : cases) {
            const FunnelBarSpan span = FunnelBarSpanFor(c.reached, c.rejected, width);
            const QString label = QString("%1 %2").arg(c.reached).arg(c.rejected);
            // Span rules: kept ≤ reached ≤ width and reached > 0; a red part of at least 2 pixels
            // exactly when anything is rejected; kept at least 1 pixel exactly when anything
            // passes; kept within 2.5 pixels of the passing share. For {9984474, 9984473} one
            // combination passes, so kept must be ≥ 1 while red is ≥ 2.
            QVERIFY2(span.kept <= span.reached && span.reached <= width && span.reached > 0, qPrintable(label));
            QVERIFY2((span.reached - span.kept >= 2) == (c.rejected > 0), qPrintable(label));
            QVERIFY2((span.kept >= 1) == (c.reached > c.rejected), qPrintable(label));
            const double share = double(c.reached - c.rejected) / double(c.reached);
            QVERIFY2(std::abs(span.kept - share * span.reached) <= 2.5, qPrintable(label));
        }
    }

    void BacktestWindowShowsEachRoundAndTheFamilyToLoosen() {
        Window w;
        QVERIFY(w.Load("narrow.kfp"));
        const kombinator::FilterSettings settings = w.form.Editor()->SettingsForRun();
        // Two rounds the settings keep and four they reject, in the order the archive holds them.
        kombinator::CandidateStore store;
        QVERIFY(kombinator::FilterRun(settings, store).CandidateCount > 100);
        std::vector<kombinator::Combination> rounds = {store.At(1), kombinator::CombinationFromCanonical(0),
                                                       store.At(100), kombinator::CombinationFromCanonical(123456),
                                                       kombinator::CombinationFromCanonical(654321),
                                                       kombinator::CombinationFromCanonical(16777215)};
        QByteArray bytes;
        // Each round is one FormatSystemLine line ending in CRLF, the form the archive reader
        // accepts.
        for (const auto& c : rounds) bytes += QByteArray::fromStdString(kombinator::FormatSystemLine(c)) + "\r\n";
        // archiwum.txt in the start directory is the file the back-test opens by default, as the
        // ArchivePath check below confirms.
        WriteBytes(w.start.FilePath("archiwum.txt"), bytes);

        w.Trigger("TestArchiwum1");
        BacktestDialog* dialog = w.form.Backtest();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->ArchivePath(), w.start.FilePath("archiwum.txt"));
        // The expected verdicts come from BacktestFilters on the same rounds; the table must show
        // row numbers from 1 and, in column 2, either "przechodzi" or "odrzuca: " plus the
        // rejecting family.
        const kombinator::BacktestResult expected = kombinator::BacktestFilters(settings, rounds);
        QTableWidget* table = dialog->Table();
        QCOMPARE(table->rowCount(), 6);
        std::array<int, kombinator::ChainStepCount> rejectedBy{};
        for (int row = 0; row < 6; ++row) {
            const kombinator::BacktestVerdict& v = expected.verdicts[std::size_t(row)];
            if (!v.passed) ++rejectedBy[std::size_t(v.rejectedBy)];
            QCOMPARE(CellText(table, row, 0), QString::number(row + 1));
            QCOMPARE(CellText(table, row, 2),
                     v.passed ? QString("przechodzi")
                              : "odrzuca: " + QString::fromUtf8(kombinator::ChainStepFamily(v.rejectedBy).data()));
        }
        QCOMPARE(expected.passed, 2);
        // 2 of 6 rounds is 33.3 %, printed with a decimal comma.
        QCOMPARE(dialog->Summary()->text(), QString("Przeszło: 2 z 6 kolejek (33,3 %)"));
        // The family that rejected the most rounds; max_element takes the first family on a tie,
        // and the loosen hint must name that family.
        const int most = int(std::max_element(rejectedBy.begin(), rejectedBy.end()) - rejectedBy.begin());
        QVERIFY(dialog->Loosen()->text().contains(
            QString::fromUtf8(kombinator::ChainStepFamily(kombinator::ChainStep(most)).data())));
        QVERIFY(!testsupport::SaveScreenshot(dialog, "backtest-window").isEmpty());

        // Another archive with a line that is not a SystemLine: its number and the conversion message.
        const QString bad = w.start.FilePath("zle.txt");
        WriteBytes(bad, bytes.left(32) + "1-0  2-2  x-3  1-1  3-0  0-0  \r\n");
        w.dialogs.QueueFileName(bad);
        QTest::mouseClick(Find<QWidget>(dialog, "PickArchiveButton"), Qt::LeftButton);
        QCOMPARE(dialog->ArchivePath(), bad);
        // A refused archive clears the table and puts the line number, the line itself and an
        // example of the format in the summary.
        QCOMPARE(table->rowCount(), 0);
        QCOMPARE(dialog->Summary()->text(), QString("Wiersz 2 archiwum %1 nie zawiera wyników kolejki: "
                                                    "„1-0  2-2  x-3  1-1  3-0  0-0  ”.\nKażdy wiersz to sześć wyników "
                                                    "oddzielonych odstępami, np. 1-0  2-2  0-3  1-1  3-0  0-0.")
                                                .arg(bad));
    }

    // A new user's first back-test: no archive yet is said in Polish with the way to add a round;
    // an archive typed by hand with single blanks between the scores is read.
    void BacktestWithoutAnArchiveSaysHowToStartOne() {
        Window w;
        QVERIFY(w.Load("narrow.kfp"));
        QMenu* filters = Find<QMenu>(&w.form, "Filtry1");
        QMenuBar* bar = w.form.menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(filters->menuAction()).center());
        QVERIFY(testsupport::WaitUntil([&] { return filters->isVisible(); }));
        QTest::mouseClick(filters, Qt::LeftButton, {}, filters->actionGeometry(Find<QAction>(&w.form, "TestArchiwum1")).center());
        BacktestDialog* dialog = w.form.Backtest();
        QVERIFY(dialog && dialog->isVisible());
        const QString path = w.start.FilePath("archiwum.txt");
        const QString text = dialog->Summary()->text();
        QVERIFY2(text.startsWith("Nie ma jeszcze archiwum wyników " + path + ".\n"), qPrintable(text));
        QVERIFY2(text.contains("„Dopisz do archiwum”") && text.contains("„Wybierz archiwum…”"), qPrintable(text));
        QCOMPARE(dialog->Table()->rowCount(), 0);
        // A missing archive is reported only in the summary, so the scripted dialog service has
        // recorded no calls.
        QVERIFY(w.dialogs.Calls().isEmpty());
        QVERIFY(!testsupport::SaveScreenshot(dialog, "backtest-window-no-archive").isEmpty());
        const QStringList clipped = testsupport::ClippedCaptions(dialog);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));

        const QString typed = w.start.FilePath("moje.txt");
        // Single blanks, a tab and trailing text after the six scores are all accepted; the
        // all-0-0 second round is then rejected by the type grid.
        WriteBytes(typed, "1-1 3-0 1-1 0-1 1-0 1-0\n0-0\t0-0 0-0  0-0 0-0 0-0   kolejka 2\n");
        w.dialogs.QueueFileName(typed);
        QTest::mouseClick(Find<QWidget>(dialog, "PickArchiveButton"), Qt::LeftButton);
        QCOMPARE(dialog->Table()->rowCount(), 2);
        // Column 1 shows the round re-formatted with two spaces between scores, whatever spacing
        // the file used.
        QCOMPARE(CellText(dialog->Table(), 0, 1), QString("1-1  3-0  1-1  0-1  1-0  1-0"));
        QCOMPARE(CellText(dialog->Table(), 1, 2), "odrzuca: " + QString::fromUtf8(kombinator::ChainStepFamily(kombinator::ChainStep::TypeGrid).data()));
    }

    void ArchiveButtonKeepsEachCheckedRoundOnce() {
        Window w;
        const QString system = w.start.FilePath("system.txt");
        WriteBytes(system, "1-0  2-2  0-3  1-1  3-0  0-0  \r\n0-0  0-0  0-0  0-0  0-0  0-0  \r\n");
        w.dialogs.QueueFileName(system);
        // Otwrz1Click takes the queued name from the scripted file dialog and opens the two-line
        // system; the archive button is shown but stays disabled until a check succeeds.
        w.form.Otwrz1Click();
        auto* archive = Find<QPushButton>(&w.form, "ArchiveButton");
        auto* check = Find<QPushButton>(&w.form, "BitBtn3");
        QVERIFY(archive && check && archive->isVisible());
        QVERIFY(!archive->isEnabled());

        // Digit i of results goes into edit MaskEdit editNumbers[i], and consecutive pairs form
        // one score, so "10" becomes 1-0 and "22" becomes 2-2.
        static const int editNumbers[12] = {15, 16, 17, 18, 19, 20, 29, 30, 31, 32, 33, 34};
        const QString results = "102203113000";  // 1-0 2-2 0-3 1-1 3-0 0-0
        auto type = [&](int i, const QString& text) {
            QLineEdit* edit = Find<QLineEdit>(&w.form, QStringLiteral("MaskEdit%1").arg(editNumbers[i]));
            edit->clear();
            QTest::keyClicks(edit, text);
        };
        for (int i = 0; i < 12; ++i) type(i, results.mid(i, 1));
        QTest::mouseClick(check, Qt::LeftButton);
        QVERIFY(archive->isEnabled());
        QTest::mouseClick(archive, Qt::LeftButton);
        const QString path = w.start.FilePath("archiwum.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray kept = file.readAll();
        file.close();
        // The first append creates archiwum.txt holding just the checked round in SystemLine form,
        // and the button disables again afterwards.
        QCOMPARE(kept, QByteArray("1-0  2-2  0-3  1-1  3-0  0-0  \r\n"));
        QCOMPARE(w.dialogs.Texts(Kind::Message).last(), QString("Wyniki dopisane do archiwum archiwum.txt (kolejek: 1)."));
        QVERIFY(!archive->isEnabled());

        // The same round checked again is not kept twice in a row.
        QTest::mouseClick(check, Qt::LeftButton);
        // Checking the same results again and appending is refused with a message, because they
        // are already the archive's last round; the file bytes stay unchanged.
        QTest::mouseClick(archive, Qt::LeftButton);
        QCOMPARE(w.dialogs.Texts(Kind::Message).last(), QString("Te wyniki są już ostatnią kolejką archiwum archiwum.txt !"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), kept);
        file.close();

        // An edit typed after the check, or a check that refused the results, offers nothing.
        QTest::mouseClick(check, Qt::LeftButton);
        // Any edit after a successful check disables the button; an empty last edit makes the
        // check refuse with a message and the button stays off.
        type(11, "2");
        QVERIFY(!archive->isEnabled());
        type(11, "");
        QTest::mouseClick(check, Qt::LeftButton);
        QCOMPARE(w.dialogs.Texts(Kind::Message).last(), QString("Wprowadź najpierw wszystkie wyniki !"));
        QVERIFY(!archive->isEnabled());

        // An archive with a line that is not a SystemLine is refused and left as it is.
        WriteBytes(path, "1-0  2-2  0-3\r\n");
        type(11, "1");
        QTest::mouseClick(check, Qt::LeftButton);
        QTest::mouseClick(archive, Qt::LeftButton);
        QCOMPARE(w.dialogs.Texts(Kind::Error).last(), "Wiersz 1 archiwum " + path +
                                                           " nie zawiera wyników kolejki: „1-0  2-2  0-3”.\nKażdy wiersz "
                                                           "to sześć wyników oddzielonych odstępami, np. 1-0  2-2  0-3  "
                                                           "1-1  3-0  0-0.");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("1-0  2-2  0-3\r\n"));
        QVERIFY(!testsupport::SaveScreenshot(&w.form, "result-check-archive-button").isEmpty());
    }
};

// QTEST_MAIN supplies main, creating the application object and running every private slot of
// TestFilterInsight in order.
QTEST_MAIN(TestFilterInsight)
#include "test_filter_insight.moc"
