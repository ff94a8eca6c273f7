/*
 * Runs the guarantee-system generators from the final stage's guarantee box and shows their
 * results in the system list. The OK click picks one of four paths from the two checkboxes, the
 * chosen level and whether the stage holds a whole candidate set: a budget search, a
 * shortest-system search, a background full system or reduction over the whole set, or a reduction
 * run inside the click over the stored candidates. The background paths share one flow. A Run is
 * filled, ShowRunStarted switches the stage to OptimiseRun and starts the progress panel, and the
 * worker writes its result into the shared Run and sends RunReports to OptimiseProgress. Finally
 * OptimiseFinished shows the system and returns the stage to EnteredIdle. run_ is the run in
 * progress; the stop button and StopKeepingBest end it.
 */
#include "ui/final/guarantee_box.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "generator/chances/budget_system.h"
#include "generator/covering/guarantee_door.h"
#include "generator/covering/guarantee_reduction.h"
#include "generator/covering/large_systems.h"
#include "io/system_line.h"
#include "ui/state/app_state.h"
#include "ui/platform/background_job.h"
#include "ui/platform/dialog_service.h"
#include "ui/state/shown_system.h"
#include "ui/widgets/filter_widgets.h"
#include "ui/widgets/final_stage_widgets.h"
#include "ui/final/system_list_box.h"
#include "ui/widgets/chance_text.h"
#include "ui/widgets/number_text.h"

namespace {
// The starting value of the seconds edit.
constexpr int DefaultOptimiseSeconds = 30;
// The edit can hold four digits (up to 9999), so ReadSeconds enforces this narrower limit.
constexpr int MaxOptimiseSeconds = 3600;
constexpr int DefaultBudgetLines = 60;
const QString OptimiseTitleText = QStringLiteral("Szukanie krótszego systemu");
const QString BudgetTitleText = QStringLiteral("Szukanie systemu na budżet");
const QString ScanTitleText = QStringLiteral("Redukcja całego zbioru");
const QString FullTitleText = QStringLiteral("System pełny z całego zbioru");
const QString StopKeepsBestTip = QStringLiteral("Koniec szukania: zostaje najkrótszy system znaleziony do tej pory");
const QString StopScanTip = QStringLiteral("Koniec redukcji: przerwana redukcja nie daje systemu");

}  // namespace

// A valid system the optimiser has found so far, or else the lines of the run's best system and
// the seconds used, with the chance of that system on a budget search.
struct GuaranteeBox::RunReport {
    // Shared, so no line is copied on the way to the window.
    std::shared_ptr<std::vector<kombinator::CanonicalLine>> found;
    // Line count of the best system so far; OptimiseProgress writes it to the list's counter.
    std::int32_t lines = 0;
    // Seconds used so far; truncated and capped at the bar's maximum when shown.
    double seconds = 0;
    // Set only by budget reports; OptimiseProgress then puts the chance into the run's title.
    std::optional<double> chance;
};

// Shared by the window and the worker lambda through shared_ptr. The worker writes system, chance
// and the lower-bound fields, and OptimiseFinished reads them once the job has ended.
struct GuaranteeBox::Run {
    // What the run works on: the canonical candidates, or for a run over the whole set that set
    // (listed on the worker when the run needs the list).
    std::vector<std::uint32_t> candidates;
    std::shared_ptr<const kombinator::CandidateSet> set;
    // NewRun leaves Optimise as the kind; StartBudget and StartWholeSetSystem overwrite it.
    enum class Kind { Optimise, Budget, Full, Scan } kind = Kind::Optimise;
    bool stopped = false;  // a scan stopped before its end: no system
    int level = 5;
    int seconds = DefaultOptimiseSeconds;
    std::vector<std::uint32_t> system;
    // A budget run: at most `budget` lines, the most likely to reach `level` under `chances`.
    std::int32_t budget = 0;
    kombinator::PositionChances chances{};
    double chance = 0;
    std::int32_t lowerBound = 0;
    bool lowerBoundPublished = false;
    // Null whenever the bound has no published source; lowerBoundPublished is derived from this.
    const char* lowerBoundSource = nullptr;
};

GuaranteeBox::GuaranteeBox(const StageContext& context, QWidget* parent)
    : QObject(parent),
      context_(context),
      job_(std::make_unique<BackgroundJob>()) {
    Panel76 = MakeFrame(parent, "Panel76", QRect(0, 36, 200, 200), QFrame::Raised, FrameFill::Opaque);
    MakeTitle(Panel76, "StaticText33", " Systemy gwarancyjne ", QRect(4, 4, 192, 18));
    Panel77 = MakeFrame(Panel76, "Panel77", QRect(4, 26, 192, 170), QFrame::Sunken, FrameFill::Opaque);
    RadioGroup17 = new RadioGroup("RadioGroup17", QString(),
                                  {"system pełny - gw 6", "system skrócony - gw 5", "system skrócony - gw 4",
                                   "system skrócony - gw 3"},
                                  1, 19, Panel77);
    // The radio group's item index is turned into a guarantee level by GuaranteeLevelFromIndex in
    // BitBtn1Click.
    RadioGroup17->setGeometry(6, 4, 180, 84);
    BitBtn1 = MakeButton(Panel77, "BitBtn1", "OK", QRect(58, 91, 76, 24));
    connect(BitBtn1, &QPushButton::clicked, this, &GuaranteeBox::BitBtn1Click);

    OptimiseCheckBox = new QCheckBox("najmniej linii", Panel77);
    OptimiseCheckBox->setObjectName("OptimiseCheckBox");
    OptimiseCheckBox->setToolTip("Ta sama gwarancja przy jak najmniejszej liczbie linii (gw 5, 4 i 3)");
    OptimiseCheckBox->setGeometry(8, 120, 104, 20);
    OptimiseSecondsEdit = new QLineEdit(QString::number(DefaultOptimiseSeconds), Panel77);
    OptimiseSecondsEdit->setObjectName("OptimiseSecondsEdit");
    OptimiseSecondsEdit->setToolTip("Limit czasu szukania w sekundach");
    OptimiseSecondsEdit->setMaxLength(4);
    OptimiseSecondsEdit->setAlignment(Qt::AlignRight);
    OptimiseSecondsEdit->setGeometry(116, 119, 40, 21);
    auto* unit = new QLabel("sek.", Panel77);
    unit->setObjectName("OptimiseSecondsLabel");
    unit->setGeometry(160, 119, 28, 21);

    BudgetCheckBox = new QCheckBox("System na budżet", Panel77);
    BudgetCheckBox->setObjectName("BudgetCheckBox");
    BudgetCheckBox->setToolTip("Najwyżej tyle linii, ile obok, z największą szansą na wybraną liczbę trafień "
                               "(model szans); szuka przez czas podany wyżej");
    BudgetCheckBox->setGeometry(8, 144, 120, 20);
    BudgetLinesEdit = new QLineEdit(QString::number(DefaultBudgetLines), Panel77);
    BudgetLinesEdit->setObjectName("BudgetLinesEdit");
    BudgetLinesEdit->setToolTip("Najwięcej linii systemu na budżet");
    // Five digits can exceed the store, so StartBudget checks the range 1..StoreCapacity itself.
    BudgetLinesEdit->setMaxLength(5);
    BudgetLinesEdit->setAlignment(Qt::AlignRight);
    BudgetLinesEdit->setGeometry(128, 143, 36, 21);
    auto* linesUnit = new QLabel("linii", Panel77);
    linesUnit->setObjectName("BudgetLinesLabel");
    linesUnit->setGeometry(166, 143, 24, 21);
    // One search at a time: the shortest system or the likeliest one for a budget.
    connect(OptimiseCheckBox, &QCheckBox::toggled, this, [this](bool on) {
        // Unchecking the other box sends it toggled(false), which its own handler ignores, so the
        // two handlers never loop. Both boxes can still be off at the same time.
        if (on) BudgetCheckBox->setChecked(false);
    });
    connect(BudgetCheckBox, &QCheckBox::toggled, this, [this](bool on) {
        if (on) OptimiseCheckBox->setChecked(false);
    });

    // The progress panel and the bound labels are placed in the system list's panel, not in
    // Panel76, at the same spot (4, 362); the mode table decides which of them shows.
    BuildProgressPanel(context_.list.Panel());
    BuildBoundLabels(context_.list.Panel());
    // Any change of the shown lines recomputes the bound and the "optymalny" mark.
    connect(&context_.shown, &ShownSystem::LinesChanged, this, &GuaranteeBox::ShowLowerBound);
    // Every run the job finishes normally ends in OptimiseFinished.
    connect(job_.get(), &BackgroundJob::Finished, this, &GuaranteeBox::OptimiseFinished);
    ElapsedTimer = new QTimer(this);
    ElapsedTimer->setObjectName("ElapsedTimer");
    // Ticks four times a second, and ElapsedTick shows only whole seconds. A second therefore
    // appears at most a quarter second late.
    ElapsedTimer->setInterval(250);
    connect(ElapsedTimer, &QTimer::timeout, this, &GuaranteeBox::ElapsedTick);
}

// These three controls are handed to FinalStage for its table of enabled and shown controls.
GuaranteeBox::ModeControls GuaranteeBox::StageModeControls() const { return {Panel77, BitBtn1, OptimisePanel}; }

// Cancelled before the members go, so no worker still reports into this box.
GuaranteeBox::~GuaranteeBox() { job_->Cancel(); }

void GuaranteeBox::BuildProgressPanel(QWidget* listPanel) {
    OptimisePanel = MakeFrame(listPanel, "OptimisePanel", QRect(4, 362, 222, 79), QFrame::Raised, FrameFill::Opaque);
    OptimiseTitle = MakeLabel(OptimisePanel, "OptimiseTitle", OptimiseTitleText, QRect(8, 4, 206, 18));
    OptimiseProgressBar = new QProgressBar(OptimisePanel);
    OptimiseProgressBar->setObjectName("OptimiseProgressBar");
    OptimiseProgressBar->setGeometry(8, 24, 206, 20);
    // Shows, for example, "12 z 30 sek." for 12 seconds used of 30.
    OptimiseProgressBar->setFormat("%v z %m sek.");
    OptimiseProgressBar->setAlignment(Qt::AlignCenter);
    OptimiseStopButton = MakeButton(OptimisePanel, "OptimiseStopButton", "Zatrzymaj", QRect(61, 49, 100, 24),
                                    StopKeepsBestTip);
    connect(OptimiseStopButton, &QPushButton::clicked, this, &GuaranteeBox::OptimiseStopButtonClick);
    OptimisePanel->hide();
}

void GuaranteeBox::BuildBoundLabels(QWidget* listPanel) {
    // Under Label347, where the countdown and the optimiser's panel stand while they run.
    LowerBoundLabel = MakeLabel(listPanel, "LowerBoundLabel", "", QRect(4, 362, 108, 18), Qt::AlignCenter);
    LowerBoundSourceLabel = MakeLabel(listPanel, "LowerBoundSourceLabel", "(znane z literatury)",
                                      QRect(4, 380, 108, 18), Qt::AlignCenter);
    LowerBoundSourceLabel->setToolTip("Tę granicę udowodnili matematycy w pracach o kodach pokrywających; "
                                      "program ma ją zapisaną");
    // Shares y 380 with the source label; ShowLowerBound moves it to 398 when both are shown.
    OptimalLabel = MakeLabel(listPanel, "OptimalLabel", "optymalny", QRect(4, 380, 108, 18), Qt::AlignCenter);
    QFont bold = OptimalLabel->font();
    bold.setBold(true);
    OptimalLabel->setFont(bold);
    OptimalLabel->setStyleSheet("QLabel#OptimalLabel { color: #006400; }");
    OptimalLabel->setToolTip("Żaden system o tej gwarancji z tych kandydatów nie ma mniej linii");
    LowerBoundLabel->hide();
    LowerBoundSourceLabel->hide();
    OptimalLabel->hide();
}

void GuaranteeBox::ShowLowerBound() {
    const SystemLowerBound bound = context_.shown.LowerBound();
    // A bound of 0 lines means none is known, and all three labels hide.
    const bool known = bound.lines > 0;
    LowerBoundLabel->setText(known ? "co najmniej " + GroupedNumber(bound.lines) : QString());
    LowerBoundLabel->setToolTip(known ? QString("Każdy system o gwarancji %1 z tych kandydatów ma co najmniej %2 %3")
                                           .arg(bound.level)
                                           .arg(GroupedNumber(bound.lines), LinesWord(bound.lines))
                                     : QString());
    LowerBoundLabel->setVisible(known);
    LowerBoundSourceLabel->setVisible(known && bound.published);
    LowerBoundSourceLabel->setToolTip(
        QString("Tę granicę udowodnili matematycy w pracach o kodach pokrywających; program ma ją zapisaną") +
        (bound.source ? QString(" (źródło: %1)").arg(QString::fromUtf8(bound.source)) : QString()));
    // For example, with a published bound of 12 at level 4 and 12 lines shown, "co najmniej 12"
    // and the source label stand at 362 and 380, and "optymalny" moves below them to 398.
    OptimalLabel->move(4, known && bound.published ? 398 : 380);
    OptimalLabel->setVisible(known && context_.shown.LineCount() == bound.lines);
}

void GuaranteeBox::Reset() {
    // Cancelling first means no late report from an old run can reach the reset box.
    job_->Cancel();
    ElapsedTimer->stop();
    RadioGroup17->SetItemIndex(0);
    OptimiseCheckBox->setChecked(false);
    BudgetCheckBox->setChecked(false);
}

void GuaranteeBox::BitBtn1Click() {
    // Checks both the button and its panel because the mode table switches both, so a call that
    // bypasses the disabled UI does nothing.
    if (!BitBtn1->isEnabled() || !Panel77->isEnabled()) return;
    const int level = kombinator::GuaranteeLevelFromIndex(RadioGroup17->ItemIndex());
    // A budget search takes precedence over everything else and is started at any level, including
    // 6.
    if (BudgetCheckBox->isChecked()) {
        StartBudget(level);
        return;
    }
    // The shortest search is only for reduced systems. At level 6 a ticked "najmniej linii" is
    // ignored and the click goes on to a full system.
    if (OptimiseCheckBox->isChecked() && level < 6) {
        StartOptimise(level);
        return;
    }
    // A stage holding a whole set runs its system on the worker.
    if (context_.state.stageSet) {
        StartWholeSetSystem(level);
        return;
    }
    context_.shown.Clear();
    context_.stage.SetMode(StageMode::GuaranteeRun);
    context_.list.SetCount("0");
    context_.list.ClearSelectedRow();
    // The reduction runs inside the click; let the busy light and the disabled boxes show first.
    context_.stage.PaintNow();

    // A negative count becomes 0 and leaves the list empty. A count above the store is cut to
    // StoreCapacity.
    const std::int32_t candidates = std::clamp<std::int32_t>(context_.state.CandidateCount, 0, kombinator::StoreCapacity);
    std::vector<kombinator::CanonicalLine> lines;
    // At level 6 every candidate is a line of the full system. Below 6, GuaranteeReduction writes
    // into the system store, and its result is turned into canonical lines from there.
    if (candidates > 0 && level >= 6) lines = kombinator::CanonicalLines(*context_.state.candidates, candidates);
    if (candidates > 0 && level < 6)
        lines = kombinator::CanonicalLines(
            *context_.state.system, kombinator::GuaranteeReduction(*context_.state.candidates, candidates, level,
                                                                   *context_.state.system));

    // The count is set before the mode returns to idle; the lines are then moved into the shown
    // system.
    context_.list.SetCount(QString::number(lines.size()));
    context_.stage.SetMode(StageMode::EnteredIdle);
    context_.shown.ShowGenerated(std::move(lines));
    context_.list.FocusList();
}

bool GuaranteeBox::ReadSeconds(int& seconds) {
    bool ok = false;
    // Empty or non-numeric text fails toInt with ok false, and 0 is outside the range; both lead
    // to the message.
    seconds = OptimiseSecondsEdit->text().trimmed().toInt(&ok);
    if (ok && seconds >= 1 && seconds <= MaxOptimiseSeconds) return true;
    context_.dialogs.Message(QString("Limit czasu szukania musi być liczbą sekund od 1 do %1 !").arg(MaxOptimiseSeconds));
    return false;
}

void GuaranteeBox::StartWholeSetSystem(int level) {
    const std::shared_ptr<const kombinator::CandidateSet>& set = context_.state.stageSet;
    // An empty set returns silently, with no run started and no mode change.
    if (set->Empty()) return;
    // A full system of a set larger than FullSystemLimit is refused with a message instead of
    // being run.
    if (level == 6 && set->Count() > kombinator::FullSystemLimit) {
        context_.dialogs.Message(QString("System pełny z %1 kandydatów miałby więcej niż %2 linii. "
                                         "Wybierz system skrócony (gw 5, 4 lub 3).")
                                     .arg(GroupedNumber(set->Count()), GroupedNumber(kombinator::FullSystemLimit)));
        return;
    }
    run_ = std::make_shared<Run>();
    run_->level = level;
    run_->set = set;
    run_->kind = level == 6 ? Run::Kind::Full : Run::Kind::Scan;
    // Zero seconds gives the bar the range 0..0, which QProgressBar shows as a busy indicator; its
    // text is hidden too.
    ShowRunStarted(level == 6 ? FullTitleText : ScanTitleText, 0);
    // Must follow ShowRunStarted, which sets the keep-best tip that a scan replaces.
    if (level < 6) OptimiseStopButton->setToolTip(StopScanTip);
    // The lambda holds its own reference, so the Run lives on even after run_ is exchanged for
    // null.
    std::shared_ptr<Run> run = run_;
    // This worker sends no progress reports; the run shows only its start and its end.
    job_->Start<RunReport>([run](const std::atomic<bool>& stop, const BackgroundJob::Report<RunReport>&) {
        kombinator::GuaranteeRequest request;
        request.level = run->level;
        kombinator::GuaranteeAnswer answer = kombinator::GuaranteeSystemFor(*run->set, request, &stop);
        run->system = std::move(answer.lines);
        // A scan cut short covers only what it reached: no system.
        run->stopped = answer.stopped && run->kind == Run::Kind::Scan;
    }, [this](const RunReport& report) { OptimiseProgress(report); });
}

void GuaranteeBox::ElapsedTick() {
    // A maximum of 0 belongs to a run without a time limit.
    if (OptimiseProgressBar->maximum() == 0) return;  // a run without a time limit shows only that it works
    // Whole seconds capped at the limit; 30.7 s of a 30 s run shows 30.
    OptimiseProgressBar->setValue(
        std::min(OptimiseProgressBar->maximum(), static_cast<int>(runClock_.elapsed() / 1000)));
}

// Returns null when there is nothing to work on, and callers then return without starting.
std::shared_ptr<GuaranteeBox::Run> GuaranteeBox::NewRun(int level, int seconds) {
    if (context_.state.stageSet) {
        if (context_.state.stageSet->Empty()) return nullptr;
        auto run = std::make_shared<Run>();
        run->level = level;
        run->seconds = seconds;
        // A whole-set run shares the stage's set rather than copying it.
        run->set = context_.state.stageSet;
        return run;
    }
    const std::int32_t count = std::clamp<std::int32_t>(context_.state.CandidateCount, 0, kombinator::StoreCapacity);
    if (count < 1) return nullptr;
    // The worker gets its own copy of the candidates; the stores stay the window's alone.
    auto run = std::make_shared<Run>();
    run->level = level;
    run->seconds = seconds;
    // The run copies the first `count` stored candidates as canonical lines.
    run->candidates = kombinator::CanonicalLines(*context_.state.candidates, count);
    return run;
}

void GuaranteeBox::ShowRunStarted(const QString& title, int seconds) {
    context_.shown.Clear();
    // OptimiseRun shows OptimisePanel and the busy light and disables Panel77, as the mode table
    // sets it.
    context_.stage.SetMode(StageMode::OptimiseRun);
    context_.list.SetCount("0");
    context_.list.ClearSelectedRow();
    OptimiseTitle->setText(title);
    // Without a time limit the bar only shows that the run goes on.
    OptimiseProgressBar->setRange(0, seconds);
    OptimiseProgressBar->setValue(0);
    OptimiseProgressBar->setTextVisible(seconds > 0);
    runClock_.start();
    ElapsedTimer->start();
    OptimiseStopButton->setEnabled(true);
    OptimiseStopButton->setToolTip(StopKeepsBestTip);
    // Cleared at each start, and the focus at start is kept so OptimiseFinished can tell whether
    // the user moved elsewhere.
    stoppedByButton_ = false;
    focusDuringRun_ = QApplication::focusWidget();
}

void GuaranteeBox::StartBudget(int level) {
    if (!context_.state.chances) {
        context_.dialogs.Message("System na budżet wymaga modelu szans: „Narzędzia” > „Szanse…”.");
        return;
    }
    bool ok = false;
    const int budget = BudgetLinesEdit->text().trimmed().toInt(&ok);
    // The budget is checked before the seconds, so a bad budget is reported first.
    if (!ok || budget < 1 || budget > kombinator::StoreCapacity) {
        context_.dialogs.Message(QString("Liczba linii systemu na budżet musi być liczbą od 1 do %1 !").arg(kombinator::StoreCapacity));
        return;
    }
    int seconds = 0;
    if (!ReadSeconds(seconds)) return;
    run_ = NewRun(level, seconds);
    if (!run_) return;
    // Set after NewRun, which leaves the kind at Optimise.
    run_->kind = Run::Kind::Budget;
    run_->budget = budget;
    run_->chances = kombinator::ModelChances(*context_.state.chances);
    ShowRunStarted(BudgetTitleText, seconds);

    std::shared_ptr<Run> run = run_;
    job_->Start<RunReport>([run](const std::atomic<bool>& stop, const BackgroundJob::Report<RunReport>& report) {
        // A whole-set run lists its members on the worker, not on the window's thread.
        if (run->set) run->candidates = run->set->Members();
        kombinator::BudgetLimits limits;
        limits.seconds = run->seconds;
        const kombinator::BudgetSystemResult result = kombinator::BudgetSystem(
            run->candidates, run->budget, run->level, run->chances, limits, 1,
            [&](std::int32_t lines, double chance, double used) {
                // Budget progress carries no lines, only the count, the chance and the time used.
                report(RunReport{nullptr, lines, used, chance});
            }, &stop);
        // Written into the shared Run, where OptimiseFinished reads it after the job ends.
        run->system = result.lines;
        run->chance = result.chance;
    }, [this](const RunReport& report) { OptimiseProgress(report); });
}

void GuaranteeBox::StartOptimise(int level) {
    int seconds = 0;
    if (!ReadSeconds(seconds)) return;
    run_ = NewRun(level, seconds);
    if (!run_) return;
    ShowRunStarted(OptimiseTitleText, seconds);

    std::shared_ptr<Run> run = run_;
    job_->Start<RunReport>([run](const std::atomic<bool>& stop, const BackgroundJob::Report<RunReport>& report) {
        // A run over the stored candidates builds its own set from its copied lines; a whole-set
        // run uses the shared set instead.
        const std::optional<kombinator::CandidateSet> own =
            run->set ? std::nullopt : std::optional(kombinator::CandidateSet::FromCanonical(run->candidates));
        kombinator::GuaranteeRequest request;
        request.level = run->level;
        request.shortest = true;
        request.seconds = run->seconds;
        kombinator::GuaranteeAnswer answer = kombinator::GuaranteeSystemFor(
            run->set ? *run->set : *own, request, &stop,
            [&](std::int32_t best, double used) { report(RunReport{nullptr, best, used, {}}); },
            [&](std::span<const std::uint32_t> lines) {
                // Each new best system is copied into a shared vector, so the window can show it
                // while the search goes on. Its seconds field is unused because OptimiseProgress
                // returns early for found lines.
                report(RunReport{std::make_shared<std::vector<kombinator::CanonicalLine>>(lines.begin(), lines.end()),
                                 static_cast<std::int32_t>(lines.size()), 0, {}});
            });
        run->system = std::move(answer.lines);
        run->lowerBound = answer.lowerBound;
        // Published exactly when the answer names a source.
        run->lowerBoundPublished = answer.lowerBoundSource != nullptr;
        run->lowerBoundSource = answer.lowerBoundSource;
    }, [this](const RunReport& report) { OptimiseProgress(report); });
}

void GuaranteeBox::OptimiseProgress(const RunReport& progress) {
    // A report with found lines only refreshes the list and its count. Other reports update the
    // count, the budget title and the bar.
    if (progress.found) {
        context_.list.SetCount(QString::number(progress.found->size()));
        context_.shown.ShowFoundSoFar(*progress.found);
        return;
    }
    context_.list.SetCount(QString::number(progress.lines));
    if (progress.chance) OptimiseTitle->setText("Na budżet: szansa " + ChancePercent(*progress.chance));
    OptimiseProgressBar->setValue(std::min(OptimiseProgressBar->maximum(), static_cast<int>(progress.seconds)));
}

void GuaranteeBox::OptimiseStopButtonClick() {
    if (!job_->Running()) return;
    stoppedByButton_ = true;
    // Disabled so that a second click cannot request the stop again. The job then ends normally,
    // and OptimiseFinished sees stoppedByButton_ set.
    OptimiseStopButton->setEnabled(false);
    job_->RequestStop();
}

void GuaranteeBox::OptimiseFinished() {
    // Before the run's panel hides and sends the keys on.
    QWidget* focus = QApplication::focusWidget();
    // Clears run_ so the box holds no run any more, while the local reference keeps it alive for
    // the rest of this method.
    const std::shared_ptr<Run> run = std::exchange(run_, nullptr);
    ElapsedTimer->stop();
    context_.list.SetCount(QString::number(run->system.size()));
    context_.stage.SetMode(StageMode::EnteredIdle);
    // Taken before the lines are moved away.
    const bool shownLines = !run->system.empty();
    context_.shown.ShowGenerated(std::move(run->system), SystemLowerBound{run->lowerBound, run->level, run->lowerBoundPublished,
                                                                                  run->lowerBoundSource});
    // Only a budget run that produced lines announces its chance.
    if (run->kind == Run::Kind::Budget && shownLines) emit BudgetSystemShown(run->level, run->chance);
    // Stopped by the button or through a menu's question: the empty list needs its reason.
    if (run->stopped) context_.dialogs.Message("Redukcja została przerwana: system nie powstał.");
    // "Zatrzymaj" leaves the player in the box he stopped; a run that ended by itself hands him the
    // list, unless he has gone on elsewhere meanwhile.
    if (stoppedByButton_)
        BitBtn1->setFocus(Qt::OtherFocusReason);
    else if (!focus || focus == focusDuringRun_)
        context_.list.FocusList();
}

void GuaranteeBox::StopKeepingBest() {
    // With no job running there is nothing to stop, and nothing is shown again.
    if (!job_->Running()) return;
    // Cancel waits for the worker, which leaves its best system in the run; the end it had queued
    // (if it ended while a question was open) is dropped, so the system is shown once, here.
    job_->Cancel();
    // Cleared so that focus follows the rule for a run that ended by itself, and does not jump to
    // BitBtn1.
    stoppedByButton_ = false;
    OptimiseFinished();
}
