/*
 * A group box of radio buttons held in an exclusive QButtonGroup, with each button's id equal to
 * its item index. The first constructor places items itself on a grid of `columns`, in
 * resizeEvent. The second puts them in a horizontal layout, and resizeEvent returns early whenever
 * columns_ is 0. Click fires only when a user's click picks a different id from the last one
 * recorded; SetItemIndex checks an item without a Click and updates that record.
 */
#include "ui/widgets/radio_group.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

RadioGroup::RadioGroup(const QString& name, const QString& title, const QStringList& items, int columns,
                       int itemHeight, QWidget* parent)
    : QGroupBox(title, parent), group_(new QButtonGroup(this)), columns_(columns), itemHeight_(itemHeight) {
    AddItems(name, items);
    // Heights are fixed after AddItems has created the buttons.
    for (QAbstractButton* button : group_->buttons()) button->setFixedHeight(itemHeight);
}

RadioGroup::RadioGroup(const QString& name, const QString& title, const QStringList& items, QWidget* parent)
    : QGroupBox(title, parent), group_(new QButtonGroup(this)) {
    AddItems(name, items);
    auto* layout = new QHBoxLayout(this);
    // Thin top and bottom margins leave a larger font's item the height of its indicator.
    layout->setContentsMargins(8, 1, 4, 1);
    layout->setSpacing(4);
    for (QAbstractButton* button : group_->buttons()) {
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        // Stretch 1 on each button shares the width equally.
        layout->addWidget(button, 1);
    }
}

void RadioGroup::AddItems(const QString& name, const QStringList& items) {
    setObjectName(name);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        button->setObjectName(name + "Item" + QString::number(i));
        group_->addButton(button, i);
    }
    // Checking in code does not emit idClicked, so construction sends no Click.
    if (!items.isEmpty()) group_->button(0)->setChecked(true);
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        // Clicking the item already chosen emits nothing.
        if (id == clickedIndex_) return;
        clickedIndex_ = id;
        emit Click();
    });
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    if (columns_ == 0) return;
    // 16 pixels leave room for the title; without one the items start 4 pixels down.
    const int top = title().isEmpty() ? 4 : 16;
    // 8 pixels on the left and 4 on the right. At width 200 with 3 columns, each column is 62
    // wide, and item 4 lands in column 1 of row 1 at x 70, y top plus itemHeight_.
    const int columnWidth = (width() - 12) / columns_;
    for (QAbstractButton* button : group_->buttons()) {
        const int i = group_->id(button);
        button->setGeometry(8 + (i % columns_) * columnWidth, top + (i / columns_) * itemHeight_, columnWidth,
                            itemHeight_);
    }
}

// checkedId gives -1 when no button is checked.
int RadioGroup::ItemIndex() const { return group_->checkedId(); }

void RadioGroup::SetItemIndex(int index) {
    QAbstractButton* button = group_->button(index);
    // An index without a button is ignored.
    if (!button) return;
    button->setChecked(true);
    // Recording the index means a later user click on this same item sends no Click.
    clickedIndex_ = index;
}

// The cast holds because AddItems adds only QRadioButtons to the group.
QRadioButton* RadioGroup::Item(int index) const { return static_cast<QRadioButton*>(group_->button(index)); }

int RadioGroup::ItemCount() const { return static_cast<int>(group_->buttons().size()); }
