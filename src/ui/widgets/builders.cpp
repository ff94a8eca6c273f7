/*
 * Builds the window's plain controls. Each Make function creates a widget owned by `parent`, sets
 * its object name, text and fixed geometry, and returns it for the caller to wire up. MakeLabel
 * and MakeTitle read a zero-width geometry as "size to the text and place at this corner".
 * GlyphButton draws its focus frame after the tool button's own painting.
 */
#include "ui/widgets/builders.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

QLabel* MakePanel(QWidget* parent, const QString& name, const QRect& geometry, const QString& caption) {
    auto* panel = new QLabel(caption, parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setAlignment(Qt::AlignCenter);
    panel->setGeometry(geometry);
    return panel;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                  Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    // An empty name leaves the object name unset, while MakePanel and MakeButton always set it.
    if (!name.isEmpty()) label->setObjectName(name);
    label->setAlignment(alignment);
    // Only the width is tested; in this case the geometry's height is ignored.
    if (geometry.width() == 0) {
        // Sized to its text, so no caption is ever clipped.
        label->adjustSize();
        // adjustSize may change the size, so the label is moved afterwards to keep the given
        // top-left corner.
        label->move(geometry.topLeft());
    } else {
        label->setGeometry(geometry);
    }
    return label;
}

QLabel* MakeTitle(QWidget* parent, const QString& name, const QString& text, const QRect& geometry) {
    auto* title = new QLabel(text, parent);
    if (!name.isEmpty()) title->setObjectName(name);
    title->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    // The bold font is set before this test, so adjustSize measures the bold text.
    if (geometry.width() == 0) {
        // Sized to its bold text, so the title is never clipped.
        title->adjustSize();
        title->move(geometry.topLeft());
    } else {
        // Centring is applied only to a fixed geometry; a title sized to its text keeps the
        // default alignment.
        title->setAlignment(Qt::AlignCenter);
        title->setGeometry(geometry);
    }
    return title;
}

QFrame* MakeFrame(QWidget* parent, const QString& name, const QRect& geometry, QFrame::Shadow shadow,
                  FrameFill fill) {
    auto* frame = new QFrame(parent);
    if (!name.isEmpty()) frame->setObjectName(name);
    frame->setFrameStyle(QFrame::Panel | shadow);
    // With auto fill the frame paints its palette's window colour under its children; without it
    // the parent shows through.
    frame->setAutoFillBackground(fill == FrameFill::Opaque);
    frame->setGeometry(geometry);
    return frame;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                        const QString& hint) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setToolTip(hint);
    return button;
}

QToolButton* MakeGlyphButton(QWidget* parent, const QString& name, const QIcon& icon, const QString& hint,
                             const QRect& geometry) {
    auto* button = new GlyphButton(parent);
    button->setObjectName(name);
    button->setIcon(icon);
    // The 20 x 20 icon size matches the glyphs drawn on 20 x 20 canvases.
    button->setIconSize(QSize(20, 20));
    button->setAutoRaise(true);
    button->setToolTip(hint);
    button->setGeometry(geometry);
    return button;
}

void GlyphButton::paintEvent(QPaintEvent* event) {
    QToolButton::paintEvent(event);
    // The dotted frame is drawn only while the button has focus, on top of what QToolButton
    // painted.
    if (!hasFocus()) return;
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    // The rectangle's right and bottom edges are width-1 and height-1, so -2 keeps the one-pixel
    // pen inside the inset. A 24-pixel button gets its frame from x 1 to 21.
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
}
