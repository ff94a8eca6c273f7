#pragma once
// The system's chances under the score model, in the top bar of the final stage: a glyph button
// that puts the lines most likely first (the SystemList itself, so saving and printing follow the
// order on screen), and the chance a budget system was made for.

#include <QObject>

#include "ui/final/stage_context.h"

class QLabel;
class QToolButton;
class QWidget;

class SystemChancesBox : public QObject {
    Q_OBJECT
public:
    // The button and the text go into `topBar`, beside the save button.
    SystemChancesBox(QWidget* topBar, const StageContext& context, QObject* parent = nullptr);

    // The controls the stage's mode table switches.
    struct ModeControls {
        QWidget* SortByChance;
    };
    ModeControls StageModeControls() const;

    // A budget system is on screen: the chance that its best line has at least `level` hits.
    // It stays with that system, also when it becomes the previous one.
    void ShowBudgetChance(int level, double chance);
    QString ChanceText() const;

public slots:
    // The SystemList most likely first; lines of equal chance keep their order. Nothing changes
    // without a model or with a line that is not a Combination.
    void SortByChanceClick();

private:
    // The chance of the system on screen, or nothing.
    void ShowChance();

    StageContext context_;
    QToolButton* SortByChance = nullptr;
    QLabel* SystemChanceText = nullptr;
};
