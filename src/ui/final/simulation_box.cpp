/*
 * Builds the computer simulation panel and runs a simulation on two timers. BitBtn2Click hands the
 * raw edits, the chosen distance and either the stage's whole candidate set or the candidate store
 * to kombinator::Simulation::Start. When the run starts, it clears the shown system, switches the
 * stage to SimulationRun and starts both timers. Timer11 makes one draw per tick: it shows each
 * draw in the list box and appends accepted lines to ShownSystem. Timer12 counts the time limit
 * down once a second. The end of the draws, the end of the countdown and the stop button all lead
 * to FinishSimulation, which stops both timers and the run, tells ShownSystem that drawing has
 * finished and returns the stage to EnteredIdle.
 */
#include "ui/final/simulation_box.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "ui/state/app_state.h"
#include "ui/widgets/filter_widgets.h"
#include "ui/state/shown_system.h"
#include "ui/widgets/final_stage_widgets.h"
#include "ui/widgets/number_text.h"
#include "ui/platform/dialog_service.h"
#include "ui/platform/window_io.h"
#include "ui/final/system_list_box.h"

SimulationBox::SimulationBox(const StageContext& context, QWidget* parent)
    : QObject(parent),
      context_(context),
      simulation_(std::make_unique<kombinator::Simulation>()) {
    Panel78 = MakeFrame(parent, "Panel78", QRect(0, 240, 200, 241), QFrame::Raised, FrameFill::Opaque);
    MakeTitle(Panel78, "StaticText34", " Symulacja komputerowa ", QRect(4, 4, 192, 18));
    // The stop button stands below Panel79, which is disabled while the run draws.
    Panel79 = MakeFrame(Panel78, "Panel79", QRect(4, 26, 192, 184), QFrame::Sunken, FrameFill::Opaque);
    // The item index is passed to Start unchanged as the distance choice; index 0 is "different by
    // one", and Reset returns to it.
    RadioGroup18 = new RadioGroup("RadioGroup18", QString(),
                                  {"rozwiązania różne o jeden", "rozwiązania różne o dwa", "rozwiązania różne o trzy",
                                   "rozwiązania różne o cztery"},
                                  1, 19, Panel79);
    RadioGroup18->setGeometry(6, 4, 180, 84);
    MakeLabel(Panel79, "Label351", "Liczba kombinacji:", QRect(10, 96, 104, 21));
    // The text of both edits goes to Start as raw bytes. Any refusal of those values comes back as
    // a Refused result that carries its own message.
    MaskEdit13 = MakeMaskedEdit("MaskEdit13", 4, ' ', Panel79);
    MaskEdit13->setGeometry(116, 96, 44, 21);
    MakeLabel(Panel79, "Label352", "Limit czasowy:", QRect(10, 124, 104, 21));
    MaskEdit14 = MakeMaskedEdit("MaskEdit14", 4, ' ', Panel79);
    MaskEdit14->setGeometry(116, 124, 44, 21);
    MakeLabel(Panel79, "Label353", "sek.", QRect(163, 124, 26, 21));
    BitBtn2 = MakeButton(Panel79, "BitBtn2", "OK", QRect(58, 154, 76, 24));
    connect(BitBtn2, &QPushButton::clicked, this, &SimulationBox::BitBtn2Click);
    SimulationStopButton = MakeButton(Panel78, "SimulationStopButton", "Zatrzymaj", QRect(50, 215, 100, 24),
                                      "Koniec losowania: zostają linie wylosowane do tej pory");
    // Starts disabled; the mode table enables it for the stage's modes.
    SimulationStopButton->setEnabled(false);
    connect(SimulationStopButton, &QPushButton::clicked, this, &SimulationBox::SimulationStopButtonClick);

    // Where the countdown stood, under the previous-system button: why the last run ended short,
    // until other lines are shown.
    SimulationEndText = MakeLabel(context_.list.Panel(), "SimulationEndText", "", QRect(4, 392, 222, 40), Qt::AlignCenter);
    SimulationEndText->setWordWrap(true);
    SimulationEndText->hide();
    // Any new set of shown lines makes the last run's explanation stale.
    connect(&context_.shown, &ShownSystem::LinesChanged, SimulationEndText, &QWidget::hide);

    Timer11 = new QTimer(this);
    Timer11->setObjectName("Timer11");
    // One draw per 10 ms tick, so at most about a hundred draws a second; the countdown runs
    // separately at 1000 ms.
    Timer11->setInterval(10);
    Timer12 = new QTimer(this);
    Timer12->setObjectName("Timer12");
    Timer12->setInterval(1000);
    connect(Timer11, &QTimer::timeout, this, &SimulationBox::Timer11Timer);
    connect(Timer12, &QTimer::timeout, this, &SimulationBox::Timer12Timer);
}

SimulationBox::~SimulationBox() = default;

SimulationBox::ModeControls SimulationBox::StageModeControls() const {
    return {Panel79, BitBtn2, SimulationStopButton};
}

// Changes neither the stage mode nor ShownSystem. Reset calls it directly, and FinishSimulation
// builds on it.
void SimulationBox::Stop() {
    Timer11->stop();
    Timer12->stop();
    simulation_->Stop();
}

void SimulationBox::Reset() {
    Stop();
    // Released only after Stop, so the run no longer needs the set it drew from.
    drawnSet_.reset();
    SimulationEndText->hide();
    RadioGroup18->SetItemIndex(0);
    MaskEdit13->clear();
    MaskEdit14->clear();
}

void SimulationBox::BitBtn2Click() {
    // Ignores a click that arrives while the mode table has disabled the button or its panel.
    if (!BitBtn2->isEnabled() || !Panel79->isEnabled()) return;
    // The whole set when the stage holds one: every candidate is drawn alike.
    const std::shared_ptr<const kombinator::CandidateSet> set = context_.state.stageSet;
    // Two forms of Start. The whole shared set is used when the stage holds one; otherwise the
    // candidate store is used, with its count clamped to 0..StoreCapacity. A negative count
    // becomes 0, and a count above capacity becomes StoreCapacity.
    const kombinator::Simulation::StartResult start =
        set ? simulation_->Start(EditBytes(MaskEdit13), EditBytes(MaskEdit14), RadioGroup18->ItemIndex(), *set,
                                 *context_.state.system)
            : simulation_->Start(EditBytes(MaskEdit13), EditBytes(MaskEdit14), RadioGroup18->ItemIndex(),
                                 *context_.state.candidates,
                                 std::clamp<std::int32_t>(context_.state.CandidateCount, 0, kombinator::StoreCapacity),
                                 *context_.state.system);
    // Only a refusal shows a message; any other outcome that is not Started returns silently.
    if (start.outcome == kombinator::Simulation::StartOutcome::Refused) {
        ShowCoreMessage(context_.dialogs, start.messageKind, start.message);
        return;
    }
    if (start.outcome != kombinator::Simulation::StartOutcome::Started) return;
    // Holding the shared pointer keeps the set alive for the whole run, even if the stage's
    // stageSet is replaced meanwhile.
    drawnSet_ = set;

    // The list is emptied before the mode switch and the counters, so the count of "0" matches an
    // empty list.
    context_.shown.Clear();
    SimulationEndText->hide();
    context_.stage.SetMode(StageMode::SimulationRun);
    context_.list.SetCount("0");
    context_.list.ClearSelectedRow();
    // The countdown begins at the limit the simulation accepted.
    context_.list.SetSecondsLeft(QString::number(simulation_->SimulationTimeLimit()));
    Timer12->start();
    Timer11->start();
}

void SimulationBox::Timer11Timer() {
    // A tick that arrives after the run has ended elsewhere stops its own timer.
    if (!simulation_->Running()) {
        Timer11->stop();
        return;
    }
    const kombinator::Simulation::DrawResult draw = simulation_->DrawTick();
    if (draw.finished) {
        FinishSimulation();
        return;
    }
    // This tick produced no draw, so there is nothing to show.
    if (draw.drawn == 0) return;
    context_.list.ShowDrawn(draw.drawnCombination);
    // Only accepted draws join the system. The counter shows the simulation's own SystemCount.
    if (draw.accepted) {
        context_.shown.Append(kombinator::CanonicalIndex(draw.drawnCombination));
        context_.list.SetCount(QString::number(simulation_->SystemCount()));
    }
}

void SimulationBox::Timer12Timer() {
    if (!simulation_->Running()) {
        Timer12->stop();
        return;
    }
    const kombinator::Simulation::CountdownResult countdown = simulation_->CountdownTick();
    // At zero the run is finished first, so no further draw can change SystemCount before
    // ReportShortEnd reads it.
    if (countdown.finished) {
        context_.list.SetSecondsLeft("0");
        FinishSimulation();
        ReportShortEnd();
        return;
    }
    context_.list.SetSecondsLeft(QString::number(countdown.secondsLeft));
}

void SimulationBox::SimulationStopButtonClick() {
    // Ignores a stop when the run is no longer going.
    if (!SimulationStopButton->isEnabled() || !simulation_->Running()) return;
    FinishSimulation();
    // Disabling the stop button sent the focus on; it stays in the box that was stopped.
    BitBtn2->setFocus(Qt::OtherFocusReason);
}

// Example: with a target of 100 and 37 lines kept, the text reads "Wylosowano 37 z 100: …". The
// reason is the time limit while candidates remain, or the lack of further lines at the required
// distance when none remain. A run that reached its target reports nothing.
void SimulationBox::ReportShortEnd() {
    const std::int32_t kept = simulation_->SystemCount();
    const std::int32_t target = simulation_->SimulationTarget();
    if (kept >= target) return;
    const QString why = simulation_->AnyCandidateLeft() ? QStringLiteral("upłynął limit czasu")
                                                        : QStringLiteral("brak dalszych linii o wymaganej odległości");
    SimulationEndText->setText(QString("Wylosowano %1 z %2: %3.").arg(GroupedNumber(kept), GroupedNumber(target), why));
    SimulationEndText->show();
}

// Stops first, so no tick runs during DrawingFinished or the switch back to EnteredIdle.
void SimulationBox::FinishSimulation() {
    Stop();
    context_.shown.DrawingFinished();
    context_.stage.SetMode(StageMode::EnteredIdle);
}
