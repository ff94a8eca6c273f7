#pragma once
// The states of the final stage and the one table of which controls each state enables and shows.

#include <array>
#include <cstdint>
#include <vector>

class QWidget;

enum class StageMode {
    EnteredIdle,    // after entering from the filter editor, and after a run
    OpenedIdle,     // after "Otwórz": only the result check and the print box
    GuaranteeRun,   // BitBtn1's reduction inside its click
    SimulationRun,  // Timer11 and Timer12 drawing; GeneratorBusy is 1
    OptimiseRun,    // the optimiser on its worker thread; GeneratorBusy is 1
};
inline constexpr int StageModeCount = 5;

// What a state does to one control: leaves it as it is, or switches it on or off.
enum class Switch : std::uint8_t { Keep, On, Off };

struct StageModeRow {
    QWidget* control;  // handed over by the box that builds it
    bool visibility;   // false: the row sets the enabled state; true: the shown state
    // One entry per StageMode; a state added later and not listed keeps the control as it is.
    std::array<Switch, StageModeCount> inMode;
};

// GeneratorBusy while the stage is in `mode`.
constexpr bool GeneratorBusyIn(StageMode mode) {
    return mode == StageMode::SimulationRun || mode == StageMode::OptimiseRun;
}

// What a box of the final stage may ask of the stage that holds it.
class StageHost {
public:
    // The controls of every box switched to `mode` from the mode table.
    virtual void SetMode(StageMode mode) = 0;
    virtual StageMode Mode() const = 0;
    // Paints the stage now: a step that runs inside its click shows its busy state first.
    virtual void PaintNow() = 0;

protected:
    ~StageHost() = default;
};

// The stage's current state and the one place that applies the mode table to the controls.
class StageModes final : public StageHost {
public:
    // `stage` is repainted by PaintNow; `table` is the stage's mode table, filled once its boxes exist.
    StageModes(QWidget& stage, const std::vector<StageModeRow>& table) : stage_(stage), table_(table) {}

    void SetMode(StageMode mode) override;
    StageMode Mode() const override { return mode_; }
    void PaintNow() override;

private:
    QWidget& stage_;
    const std::vector<StageModeRow>& table_;
    StageMode mode_ = StageMode::EnteredIdle;
};
