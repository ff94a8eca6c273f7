#pragma once
// The simulation box (Panel78, " Symulacja komputerowa "): its inputs, BitBtn2, the stop button,
// and the run itself, driven by Timer11 (one draw) and Timer12 (one second of the countdown).

#include <QObject>
#include <memory>

#include "generator/simulation/simulation.h"
#include "ui/final/stage_context.h"
#include "ui/final/stage_mode.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QWidget;
class RadioGroup;

class SimulationBox : public QObject {
    Q_OBJECT
public:
    SimulationBox(const StageContext& context, QWidget* parent);
    ~SimulationBox() override;

    // The controls the stage's mode table switches.
    struct ModeControls {
        QWidget* Panel79;
        QWidget* BitBtn2;
        QWidget* SimulationStopButton;  // usable only while a run draws
    };
    ModeControls StageModeControls() const;

    const kombinator::Simulation& Simulation() const { return *simulation_; }
    // Both timers off and the run ended, without FinishSimulation.
    void Stop();
    // Entering and opening: no run, the first distance, blank edits.
    void Reset();

public slots:
    void BitBtn2Click();  // start the simulation
    void Timer11Timer();  // one draw
    void Timer12Timer();  // one second of the countdown
    // End the run now, keeping the lines drawn so far.
    void SimulationStopButtonClick();

private:
    void FinishSimulation();
    // A run that ended at its time limit short of its target says why, under the counters of
    // the list: no box stops a player who clicks on.
    void ReportShortEnd();

    StageContext context_;
    std::unique_ptr<kombinator::Simulation> simulation_;
    // The whole candidate set a run draws from, held as long as the run may read it.
    std::shared_ptr<const kombinator::CandidateSet> drawnSet_;

    QFrame* Panel78 = nullptr;
    QFrame* Panel79 = nullptr;
    RadioGroup* RadioGroup18 = nullptr;
    QLineEdit* MaskEdit13 = nullptr;
    QLineEdit* MaskEdit14 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* SimulationStopButton = nullptr;
    QLabel* SimulationEndText = nullptr;
    QTimer* Timer11 = nullptr;
    QTimer* Timer12 = nullptr;
};
