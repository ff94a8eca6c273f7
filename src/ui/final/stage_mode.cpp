/*
 * Applies the mode table. SetMode records the new mode and reads that mode's column in every row;
 * each row then switches its control's visibility or its enabled state, and Keep entries leave the
 * control untouched.
 */
#include "ui/final/stage_mode.h"

#include <QWidget>

void StageModes::SetMode(StageMode mode) {
    mode_ = mode;
    const auto column = static_cast<std::size_t>(mode);
    for (const StageModeRow& row : table_) {
        const Switch to = row.inMode[column];
        if (to == Switch::Keep) continue;
        if (row.visibility)
            row.control->setVisible(to == Switch::On);
        else
            row.control->setEnabled(to == Switch::On);
    }
}

void StageModes::PaintNow() { stage_.repaint(); }
