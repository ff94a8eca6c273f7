#include "ui/final/final_stage.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "io/system_line.h"
#include "ui/platform/dialog_service.h"
#include "ui/widgets/final_stage_widgets.h"
#include "ui/final/guarantee_box.h"
#include "ui/print/print_box.h"
#include "ui/final/result_check_box.h"
#include "ui/final/simulation_box.h"
#include "ui/state/shown_system.h"
#include "ui/final/system_chances_box.h"
#include "ui/final/system_list_box.h"
#include "ui/widgets/number_text.h"

namespace {

const QString BackWhileBusyQuestion =
    QStringLiteral("Generator jest obecnie w trakcie obliczeń ! Czy rzeczywiście chcesz teraz edytować dane ?");

constexpr Switch K = Switch::Keep;
constexpr Switch On = Switch::On;
constexpr Switch Off = Switch::Off;
constexpr bool Enabled = false;
constexpr bool Visible = true;

}  // namespace

FinalStage::FinalStage(AppState& state, DialogService& dialogs, QWidget* parent)
    : QWidget(parent), state_(state), dialogs_(dialogs) {
    setObjectName("Panel73");
    setFixedSize(673, 481);
    setAutoFillBackground(true);

    Panel74 = MakeFrame(this, "Panel74", QRect(0, 0, 673, 32), QFrame::Raised, FrameFill::Opaque);
    SpeedButton3 = MakeGlyphButton(Panel74, "SpeedButton3", BackGlyph(), "Powrót do poprzedniego etapu",
                                   QRect(4, 3, 26, 26));
    SpeedButton4 = MakeGlyphButton(Panel74, "SpeedButton4", SaveGlyph(), "Zapis systemu", QRect(32, 3, 26, 26));
    StaticText32 = MakeTitle(Panel74, "StaticText32", " GENERATOR SYSTEMÓW", QRect(236, 6, 200, 20));
    StageSetLabel = MakeLabel(Panel74, "StageSetLabel", QString(), QRect(114, 6, 118, 20), Qt::AlignCenter);
    StageSetLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StageSetLabel->hide();
    connect(SpeedButton3, &QToolButton::clicked, this, &FinalStage::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &FinalStage::SpeedButton4Click);

    // The list first: the generators write into it and the optimiser's panel stands in it.
    shown_ = new ShownSystem(dialogs_, state_, this);
    systemBox_ = new SystemListBox(this, *shown_);
    const StageContext context{modes_, *shown_, *systemBox_, state_, dialogs_};
    guarantee_ = new GuaranteeBox(context, this);
    chances_ = new SystemChancesBox(Panel74, context, this);
    connect(guarantee_, &GuaranteeBox::BudgetSystemShown, chances_, &SystemChancesBox::ShowBudgetChance);
    simulator_ = new SimulationBox(context, this);
    results_ = new ResultCheckBox(context, this);
    printing_ = new PrintBox(state_, dialogs_, *shown_, this);
    // Hits counted for one system are never shown beside another.
    connect(shown_, &ShownSystem::LinesChanged, results_, &ResultCheckBox::ClearHits);
    // Under "Wybrane rozw.", where the countdown box and the search's panel stand while they run.
    PreviousSystemButton = MakeButton(systemBox_->Panel(), "PreviousSystemButton", "Poprzedni",
                                      QRect(118, 362, 108, 24), "Przywróć poprzedni system");
    PreviousSystemButton->setEnabled(false);
    connect(PreviousSystemButton, &QPushButton::clicked, this, &FinalStage::PreviousSystemButtonClick);
    connect(shown_, &ShownSystem::PreviousChanged, this,
            [this] { PreviousSystemButton->setEnabled(shown_->HasPrevious()); });
    BuildModeTable();
    hide();
}

// Which controls each state enables and shows. Columns: EnteredIdle, OpenedIdle, GuaranteeRun,
// SimulationRun, OptimiseRun. The print panels are the user's to open in an idle state; every
// state that starts closes them.
void FinalStage::BuildModeTable() {
    const GuaranteeBox::ModeControls guarantee = guarantee_->StageModeControls();
    const SimulationBox::ModeControls simulation = simulator_->StageModeControls();
    const SystemListBox::ModeControls list = systemBox_->StageModeControls();
    const ResultCheckBox::ModeControls results = results_->StageModeControls();
    const PrintBox::ModeControls printing = printing_->StageModeControls();
    const SystemChancesBox::ModeControls chances = chances_->StageModeControls();
    modeTable_ = {
        {SpeedButton3, Enabled, {On, Off, Off, K, On}},  // back: usable while a run goes on
        {SpeedButton4, Enabled, {On, Off, Off, Off, Off}},
        {chances.SortByChance, Enabled, {On, Off, Off, Off, Off}},  // an opened system is for checking and printing
        {guarantee.Panel77, Enabled, {On, On, Off, Off, Off}},
        {guarantee.BitBtn1, Enabled, {On, Off, Off, Off, Off}},
        {simulation.Panel79, Enabled, {On, On, Off, Off, Off}},
        {simulation.BitBtn2, Enabled, {On, Off, Off, Off, Off}},
        {simulation.SimulationStopButton, Enabled, {Off, Off, Off, On, Off}},
        {results.BitBtn3, Enabled, {On, On, Off, Off, Off}},
        {printing.SpeedButton7, Enabled, {On, On, Off, Off, Off}},
        {list.Panel82, Visible, {Off, Off, On, Off, On}},  // the busy light of the reduction and the optimiser
        {list.Panel80, Visible, {Off, Off, Off, On, Off}},  // the countdown box
        // Its place is the countdown box's and the search's panel's; enabled while a system is kept.
        {PreviousSystemButton, Visible, {On, On, Off, Off, Off}},
        {guarantee.OptimisePanel, Visible, {Off, Off, Off, Off, On}},  // the optimiser's time used and its stop
        {printing.Panel89, Visible, {Off, Off, Off, Off, Off}},
        {printing.Panel90, Visible, {Off, Off, Off, Off, Off}},
    };
}

FinalStage::~FinalStage() = default;

std::uint8_t FinalStage::SystemSaved() const { return shown_->SystemSaved(); }

void FinalStage::SetPrintSurface(PrintSurface* surface) { printing_->SetPrintSurface(surface); }

void FinalStage::SetSoundPlayer(SoundPlayer* player) { results_->SetSoundPlayer(player); }

int FinalStage::SystemLineCount() const { return shown_->LineCount(); }

std::vector<std::string> FinalStage::SystemList() const { return kombinator::FormatSystemLines(shown_->Lines()); }

const kombinator::Simulation& FinalStage::Simulation() const { return simulator_->Simulation(); }

bool FinalStage::LoadPrintSettings(QString* report) {
    const bool loaded = printing_->LoadPrintSettings(report);
    // A broken offset file must not leave an opened, unchanged system asking to be saved.
    shown_->Reset();
    return loaded;
}

// ---------------------------------------------------------------------------------------------
// Entering, going back, saving, opening

void FinalStage::EnterFromEditor() {
    // No run survives entering (GeneratorBusy goes to 0 with the state).
    simulator_->Reset();
    HoldCandidateSet(nullptr);
    shown_->Reset();
    systemBox_->Reset();
    guarantee_->Reset();
    modes_.SetMode(StageMode::EnteredIdle);
    printing_->Reset();
    results_->Reset();
}

void FinalStage::EnterWithCandidateSet(std::shared_ptr<const kombinator::CandidateSet> candidates) {
    EnterFromEditor();
    HoldCandidateSet(std::move(candidates));
}

void FinalStage::HoldCandidateSet(std::shared_ptr<const kombinator::CandidateSet> candidates) {
    state_.stageSet = std::move(candidates);
    const bool whole = state_.stageSet != nullptr;
    if (whole) {
        const std::int64_t count = state_.stageSet->Count();
        StageSetLabel->setText(GroupedNumber(count) + " kandydatów");
        StageSetLabel->setToolTip(QString("Systemy powstają ze wszystkich %1 kandydatów ostatniego obliczenia, "
                                          "nie tylko z pierwszych 30 000")
                                      .arg(GroupedNumber(count)));
    }
    StageSetLabel->setVisible(whole);
}

void FinalStage::StopSimulation() {
    simulator_->Stop();
    // A search ends as "Zatrzymaj" ends it: its best system is on screen, unsaved.
    guarantee_->StopKeepingBest();
    // The drawn lines stay and can still be saved, checked and printed if the stage stays shown.
    if (GeneratorBusyIn(modes_.Mode())) modes_.SetMode(StageMode::EnteredIdle);
}

void FinalStage::SpeedButton3Click() {
    if (!SpeedButton3->isEnabled()) return;
    if (GeneratorBusy() == 1) {
        if (!dialogs_.WarningQuestion(BackWhileBusyQuestion)) return;
        // The run may have ended by itself while the question was open; a finished system is
        // then offered for saving like any other.
        if (GeneratorBusy() == 1) {
            StopSimulation();
            shown_->WaiveSaveQuestion();
        }
    }
    if (!OfferSystemSave()) return;
    emit BackToEditor();
}

bool FinalStage::OfferSystemSave() { return shown_->OfferSystemSave(); }

void FinalStage::SpeedButton4Click() {
    if (!SpeedButton4->isEnabled()) return;
    shown_->SaveFromButton();
}

void FinalStage::PreviousSystemButtonClick() {
    if (!PreviousSystemButton->isVisibleTo(this) || !PreviousSystemButton->isEnabled()) return;
    shown_->RestorePrevious();
    systemBox_->SetCount(QString::number(shown_->LineCount()));
    systemBox_->ClearSelectedRow();
    // Another system on screen closes the print panels, as a new one does.
    modes_.SetMode(modes_.Mode());
}

bool FinalStage::OpenSystemFileFromDialog() {
    if (!shown_->OpenFromDialog()) return false;
    systemBox_->SetCount(QString::number(shown_->LineCount()));
    systemBox_->ClearSelectedRow();
    systemBox_->SetSecondsLeft(QString());
    guarantee_->Reset();
    simulator_->Reset();
    HoldCandidateSet(nullptr);
    modes_.SetMode(StageMode::OpenedIdle);
    results_->Reset();
    printing_->Reset();
    return true;
}
