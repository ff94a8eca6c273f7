#pragma once
// A titled group of radio buttons with one chosen item, addressed by index: the family switches of
// the filter tabs and the level, distance and coupon-row choices of the final stage.

#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>

class QButtonGroup;

class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
public:
    // A grid: `columns` columns filled row by row, each item `itemHeight` pixels high.
    RadioGroup(const QString& name, const QString& title, const QStringList& items, int columns, int itemHeight,
               QWidget* parent);
    // One row: the items share the width out, but never below what an item's caption needs.
    RadioGroup(const QString& name, const QString& title, const QStringList& items, QWidget* parent);

    int ItemIndex() const;
    // Chooses the item without a Click, as the program's own code does.
    void SetItemIndex(int index);
    QRadioButton* Item(int index) const;
    int ItemCount() const;

signals:
    // A user click chose another item.
    void Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void AddItems(const QString& name, const QStringList& items);

    QButtonGroup* group_;
    int columns_ = 0;  // 0: one row, placed by a box layout
    int itemHeight_ = 0;
    // The item as the last click or SetItemIndex left it, so a click on the chosen item is no Click.
    int clickedIndex_ = 0;
};
