/*
 * Implements the filter tabs' small controls. ShapeWidget paints its colour inside a black
 * one-pixel border. ClickLabel turns a left press and release, or Space or Enter, into a single
 * Click. UpDownSpinner keeps a position clamped to min..max that two auto-repeating arrow buttons,
 * laid side by side, move one step at a time.
 */
#include "ui/widgets/filter_widgets.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

ShapeWidget::ShapeWidget(QWidget* parent) : QWidget(parent) {}

void ShapeWidget::SetBrushColor(const QColor& color) {
    // Setting the same colour again skips the repaint.
    if (brush_ == color) return;
    brush_ = color;
    update();
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    // Filled rather than outlined, so the border is one layout pixel on every side at any density.
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.fillRect(rect().adjusted(1, 1, -1, -1), brush_);
}

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    // Any other button's press clears the flag, so only a left press started here can end in a
    // click.
    pressed_ = event->button() == Qt::LeftButton;
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing outside the label, or after a press elsewhere, is no click, so dragging off the
    // label cancels it.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) emit Click();
}

void ClickLabel::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Auto-repeats are used up without a signal, so holding Space clicks once.
        if (!event->isAutoRepeat()) emit Click();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClickLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus()) return;
    // Black dots show on every colour the shape under the label takes.
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(3, 3, -4, -4));
}

// The position starts at the minimum.
UpDownSpinner::UpDownSpinner(QWidget* parent, int min, int max)
    : QWidget(parent), min_(min), max_(max), position_(min) {
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::LeftArrow);
    down_->setAutoRepeat(true);
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::RightArrow);
    up_->setAutoRepeat(true);
    // The edit above is the field's one Tab stop; its Up and Down keys are these arrows.
    down_->setFocusPolicy(Qt::NoFocus);
    up_->setFocusPolicy(Qt::NoFocus);
    connect(down_, &QToolButton::clicked, this, &UpDownSpinner::ClickDown);
    connect(up_, &QToolButton::clicked, this, &UpDownSpinner::ClickUp);
}

void UpDownSpinner::SetPosition(int position) { position_ = std::clamp(position, min_, max_); }

void UpDownSpinner::ClickUp() {
    // At the maximum the position stays, but Click is still emitted. ClickDown does the same at
    // the minimum.
    if (position_ < max_) ++position_;
    emit Click();
}

void UpDownSpinner::ClickDown() {
    if (position_ > min_) --position_;
    emit Click();
}

void UpDownSpinner::resizeEvent(QResizeEvent*) {
    // Left half lowers, right half raises; an odd width gives the extra pixel to the right. A
    // width of 25 splits into 12 and 13.
    const int half = width() / 2;
    down_->setGeometry(0, 0, half, height());
    up_->setGeometry(half, 0, width() - half, height());
}
