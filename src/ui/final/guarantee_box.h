#pragma once
// The guarantee box (Panel76, " Systemy gwarancyjne "): the level in RadioGroup17 and BitBtn1,
// which reduces the candidates inside its click, or, with OptimiseCheckBox ticked, starts the
// optimiser on a worker thread for the time limit of OptimiseSecondsEdit; with BudgetCheckBox
// ticked, the system of at most BudgetLinesEdit lines with the highest chance of the level under the
// score model, searched on a worker thread for the same time limit.
// Under the system's line count stands the optimiser's proven bound, "co najmniej B", and
// "optymalny" when the system meets it.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/final/stage_context.h"
#include "ui/final/stage_mode.h"

class BackgroundJob;
class QCheckBox;
class QTimer;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;
class RadioGroup;

class GuaranteeBox : public QObject {
    Q_OBJECT
public:
    // The optimiser's progress panel goes into the system list box, where the countdown box stands.
    GuaranteeBox(const StageContext& context, QWidget* parent);
    ~GuaranteeBox() override;

    // The controls the stage's mode table switches.
    struct ModeControls {
        QWidget* Panel77;
        QWidget* BitBtn1;
        QWidget* OptimisePanel;  // the optimiser's time used and its stop button
    };
    ModeControls StageModeControls() const;
    // Entering and opening: the first level again, the optimiser unticked, no run.
    void Reset();
    // The "Yes" to a running-generator question: the run ends as "Zatrzymaj" ends it, waiting
    // for the worker to hand over its best system, which is shown like a finished run's.
    void StopKeepingBest();

public slots:
    void BitBtn1Click();             // guarantee system
    void OptimiseStopButtonClick();  // end the run now, keeping the best system found

signals:
    // A budget system is on screen: the chance that its best line has at least `level` hits.
    void BudgetSystemShown(int level, double chance);

private:
    struct Run;
    void StartOptimise(int level);
    void StartBudget(int level);
    // The full system (level 6) or the reduction's scan over the whole set the stage holds, on the
    // worker thread.
    void StartWholeSetSystem(int level);
    // The time limit typed beside "najmniej linii", or a message and false.
    bool ReadSeconds(int& seconds);
    // The worker's own copy of the candidates for a run; empty when there are none.
    std::shared_ptr<Run> NewRun(int level, int seconds);
    // The list emptied and the run panel shown with its time limit.
    void ShowRunStarted(const QString& title, int seconds);
    // What a run reports while it runs, handed from the worker as it is.
    struct RunReport;
    void OptimiseProgress(const RunReport& report);
    // The seconds used, for runs that report no progress of their own.
    void ElapsedTick();
    void OptimiseFinished();
    void BuildProgressPanel(QWidget* listPanel);
    void BuildBoundLabels(QWidget* listPanel);
    // The bound of the system on screen, or nothing when the optimiser did not make it.
    void ShowLowerBound();

    StageContext context_;
    QFrame* Panel76 = nullptr;
    QFrame* Panel77 = nullptr;
    RadioGroup* RadioGroup17 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QCheckBox* OptimiseCheckBox = nullptr;
    QLineEdit* OptimiseSecondsEdit = nullptr;
    QCheckBox* BudgetCheckBox = nullptr;
    QLineEdit* BudgetLinesEdit = nullptr;
    QLabel* OptimiseTitle = nullptr;
    QFrame* OptimisePanel = nullptr;
    QProgressBar* OptimiseProgressBar = nullptr;
    // Where the focus went when the run disabled the box, and whether "Zatrzymaj" ended the run:
    // the run's end gives the focus back only to a player who did not move it.
    QPointer<QWidget> focusDuringRun_;
    bool stoppedByButton_ = false;
    QPushButton* OptimiseStopButton = nullptr;
    QTimer* ElapsedTimer = nullptr;
    QElapsedTimer runClock_;
    QLabel* LowerBoundLabel = nullptr;
    QLabel* LowerBoundSourceLabel = nullptr;  // "(znane z literatury)" under a published bound
    QLabel* OptimalLabel = nullptr;
    // What the worker hands over; shared so a run outlives nothing it reads.
    std::shared_ptr<Run> run_;
    std::unique_ptr<BackgroundJob> job_;
};
