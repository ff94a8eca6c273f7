#pragma once
// The small controls of the filter tabs: a coloured shape, a clickable label, a horizontal up-down
// spinner; the tabs build their panels, titles and switches with the window's shared builders.

#include <QColor>
#include <QLabel>
#include <QWidget>

#include "ui/widgets/builders.h"
#include "ui/widgets/radio_group.h"

class QToolButton;

// A rectangle filled with its brush colour and outlined in black.
class ShapeWidget : public QWidget {
    Q_OBJECT
public:
    explicit ShapeWidget(QWidget* parent);
    QColor BrushColor() const { return brush_; }
    void SetBrushColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor brush_ = Qt::white;
};

// A label that reports a left click (press and release on the label); given a focus policy,
// Space or Enter is the same click and a dotted frame shows where the focus is.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    ClickLabel(const QString& text, QWidget* parent);

signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool pressed_ = false;
};

// A horizontal up-down: the left arrow lowers, the right arrow raises the position within
// Min..Max without wrapping; every arrow click emits Click after the move (also at a limit).
class UpDownSpinner : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Position READ Position)
public:
    explicit UpDownSpinner(QWidget* parent, int min, int max);
    int Position() const { return position_; }
    // Sets the position without a Click (clamped to Min..Max).
    void SetPosition(int position);
    int Min() const { return min_; }
    int Max() const { return max_; }
    // What a click of the right (up) or left (down) arrow does.
    void ClickUp();
    void ClickDown();
    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

signals:
    void Click();

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    int min_, max_, position_;
    QToolButton* down_;
    QToolButton* up_;
};

// Shape colours of the type grid.
inline const QColor ShapeWhite{255, 255, 255};
inline const QColor ShapeGreen{0, 255, 0};
inline const QColor ShapeYellow{255, 255, 0};
