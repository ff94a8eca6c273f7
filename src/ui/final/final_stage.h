#pragma once
// The final stage (Panel73): the top bar with the back and save buttons, and five boxes: the
// guarantee box, the simulation box, the system list, the result check and the print box.
// FinalStage composes them and switches their controls between the states of StageMode from one
// table; GeneratorBusy follows the state. The system on screen and its SystemSaved flag belong
// to ShownSystem.

#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "generator/simulation/simulation.h"
#include "ui/final/stage_mode.h"
#include "ui/state/app_state.h"

class DialogService;
class GuaranteeBox;
class PrintBox;
class PrintSurface;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class ResultCheckBox;
class ShownSystem;
class SimulationBox;
class SoundPlayer;
class SystemChancesBox;
class SystemListBox;

class FinalStage : public QWidget {
    Q_OBJECT
public:
    FinalStage(AppState& state, DialogService& dialogs, QWidget* parent = nullptr);
    ~FinalStage() override;

    GuaranteeBox& Guarantee() { return *guarantee_; }
    SystemChancesBox& Chances() { return *chances_; }
    SimulationBox& Simulator() { return *simulator_; }
    SystemListBox& SystemBox() { return *systemBox_; }
    ShownSystem& Shown() { return *shown_; }
    ResultCheckBox& Results() { return *results_; }
    PrintBox& Printing() { return *printing_; }

    // Entering from SpeedButton2: every reset step before the panels are switched.
    void EnterFromEditor();
    // Entering from LargeSetButton: the same steps, and the stage works on every candidate of
    // `candidates` (of any count) in place of the store's; the top bar says how many.
    void EnterWithCandidateSet(std::shared_ptr<const kombinator::CandidateSet> candidates);

    // FormCreate's LoadPrintSettings: reads the seven offset files from the current directory
    // into their edits, then readies the stage (SystemSaved 1, GeneratorBusy 0) whatever the
    // files held. A file that fails is named in the report (shown, or left in `report` for the
    // caller to show) and false is returned.
    bool LoadPrintSettings(QString* report = nullptr);

    // The common "Yes" to a running-generator question of "Nowy", "Otwórz", "Zakończ" and the
    // window close: the run stops, the generators are usable again, GeneratorBusy := 0.
    // The simulation's lines stay with SystemSaved as it was; a search ends as "Zatrzymaj" ends
    // it, its best system on screen and unsaved, so the save question that follows offers it.
    void StopSimulation();

    // OfferSystemSave. Returns false when the system was neither saved nor given up (the question
    // or its save dialog cancelled, a file that could not be created); the calling command then
    // stops and the user stays where he was.
    bool OfferSystemSave();

    // "Otwórz" from step 4 on: the open dialog, reading the file, resetting the stage.
    // Returns true when a file was read and the final stage must be shown.
    bool OpenSystemFileFromDialog();

    // The number of lines of the SystemList (ListBox1).
    int SystemLineCount() const;
    // The SystemList as ListBox1 shows it, made from the lines on screen.
    std::vector<std::string> SystemList() const;
    // The running simulation's state (tests read its figures).
    const kombinator::Simulation& Simulation() const;

    // Seams: where coupons are printed and how the gong sounds. Not owned; nullptr restores the
    // real ones (QPrintDialog with a QPrinter, QSoundEffect).
    void SetPrintSurface(PrintSurface* surface);
    void SetSoundPlayer(SoundPlayer* player);

    // The state the stage is in, from the table of enabled and shown controls.
    // The boxes switch it through the StageHost they were handed; TForm1 and tests read it here.
    StageModes& Modes() { return modes_; }
    const StageModes& Modes() const { return modes_; }

    // The two byte flags the menus and the back button ask: a run is going on (it follows the
    // state), and the SystemList holds nothing that would be lost.
    std::uint8_t GeneratorBusy() const { return GeneratorBusyIn(modes_.Mode()) ? 1 : 0; }
    std::uint8_t SystemSaved() const;

public slots:
    void SpeedButton3Click();  // back to the filter editor
    void SpeedButton4Click();  // save the system
    // The system the one on screen replaced back on screen; a second click undoes the first.
    void PreviousSystemButtonClick();

signals:
    // SpeedButton3 decided to go back: TForm1 hides Panel73 and shows Panel5.
    void BackToEditor();

private:
    void BuildModeTable();
    // The set the stage works on from now: the whole set, or null for the store's candidates.
    void HoldCandidateSet(std::shared_ptr<const kombinator::CandidateSet> candidates);

    AppState& state_;
    DialogService& dialogs_;
    // Which controls each state enables and shows, with the controls the boxes handed over.
    std::vector<StageModeRow> modeTable_;
    StageModes modes_{*this, modeTable_};

    QFrame* Panel74 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QLabel* StaticText32 = nullptr;
    QPushButton* PreviousSystemButton = nullptr;  // beside the list's counters
    QLabel* StageSetLabel = nullptr;  // the whole set's count, shown while the stage holds one

    GuaranteeBox* guarantee_ = nullptr;
    SystemChancesBox* chances_ = nullptr;
    SimulationBox* simulator_ = nullptr;
    SystemListBox* systemBox_ = nullptr;
    ShownSystem* shown_ = nullptr;
    ResultCheckBox* results_ = nullptr;
    PrintBox* printing_ = nullptr;
};
