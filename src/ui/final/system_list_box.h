#pragma once
// The system list box (Panel75): the SystemList in ListBox1, its counters, the busy light and
// the countdown box with the last drawn Combination.

#include <QObject>
#include <array>

#include "model/combination.h"

class QFrame;
class ShownSystem;
class QLabel;
class QListView;
class QWidget;
class SystemListModel;

class SystemListBox : public QObject {
    Q_OBJECT
public:
    // ListBox1 shows the lines of the system on screen; only ShownSystem changes them.
    SystemListBox(QWidget* stage, const ShownSystem& shown);

    void SetCount(const QString& text);       // Label347
    void ClearSelectedRow();                  // Label348
    void SetSecondsLeft(const QString& text); // Label349
    // Label341..Label346: the drawn Combination, position by position.
    void ShowDrawn(const kombinator::Combination& drawn);
    // Entering: no counters, no drawn Combination.
    void Reset();
    // The keys to the list, so its rows can be read with the arrows at once.
    void FocusList();

    // The controls the stage's mode table switches.
    struct ModeControls {
        QWidget* Panel82;  // the busy light
        QWidget* Panel80;  // the countdown box
    };
    ModeControls StageModeControls() const;
    // Where a run's own panel stands: the place of the countdown box, below the counters.
    QWidget* Panel() const;

public slots:
    void ListBox1Click();  // the selected row into Label348

private:
    // Replacing the list is no selection by the user: Label348 is left to the caller.
    void LinesReplaced();
    void UpdateColumnHeaders();

    SystemListModel* model_ = nullptr;
    QFrame* Panel75 = nullptr;
    std::array<QLabel*, 6> columnHeaders_{};
    QListView* ListBox1 = nullptr;
    QFrame* Panel82 = nullptr;
    QLabel* Label347 = nullptr;
    QLabel* Label348 = nullptr;
    QFrame* Panel80 = nullptr;
    QFrame* Panel81 = nullptr;
    std::array<QLabel*, 6> drawnLabels_{};  // Label341..Label346
    QLabel* Label349 = nullptr;
};
