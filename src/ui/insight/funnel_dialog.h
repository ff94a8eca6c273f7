#pragma once
// "Lejek filtrów": how many Combinations reach each step of the filter chain with the settings
// on screen and how many it rejects, one row and one bar per family. A bar is as long as what
// reaches the step on a logarithmic scale of 1 .. 16,777,216, so the rows narrow like a funnel and
// the last steps of a narrow system stay in view; within it the share the step rejects is red.

#include <QDialog>
#include <cstdint>

#include "engine/filter_funnel.h"

class QLabel;
class QTableWidget;

// A bar's two lengths in pixels on a scale `width` wide: up to `kept` the share that passes the
// step, from there up to `reached` the share it rejects. A share that holds a Combination is at
// least a pixel wide (the rejected share two).
struct FunnelBarSpan {
    int kept = 0;
    int reached = 0;
};
FunnelBarSpan FunnelBarSpanFor(std::int64_t reached, std::int64_t rejected, int width);
// Where the count n stands on that scale, in pixels from the bar's left end.
int FunnelScaleAt(std::int64_t n, int width);

class FunnelDialog : public QDialog {
    Q_OBJECT
public:
    explicit FunnelDialog(QWidget* parent = nullptr);

    // Shows the funnel of valid settings (FilterFunnel's result).
    void ShowFunnel(const kombinator::FilterFunnelResult& funnel);

    QTableWidget* Table() const { return table_; }

private:
    QLabel* summary_;
    QTableWidget* table_;
    QLabel* legend_;
};
