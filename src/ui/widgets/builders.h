#pragma once
// The builders every part of the window makes its plain controls with: panels, frames, labels,
// box titles, buttons and glyph buttons, each named by its design name.

#include <QFrame>
#include <QIcon>
#include <QRect>
#include <QString>
#include <QToolButton>

class QLabel;
class QPushButton;

// A plain panel (raised frame) with an optional centred caption.
QLabel* MakePanel(QWidget* parent, const QString& name, const QRect& geometry, const QString& caption = {});
// A static text without a frame; `name` may be empty; a zero width sizes it to its text.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
// A box title: a sunken static text in bold, centred across `geometry`; a zero width sizes it to its
// text at the geometry's corner. `name` may be empty.
QLabel* MakeTitle(QWidget* parent, const QString& name, const QString& text, const QRect& geometry);
// Whether a frame shows its parent's background (a filter tab's lighter page) or paints its own, so
// it covers what lies under it (the print panels cover the print box's picture).
enum class FrameFill { Clear, Opaque };
// A container panel without caption, raised unless told otherwise; `name` may be empty.
QFrame* MakeFrame(QWidget* parent, const QString& name, const QRect& geometry, QFrame::Shadow shadow = QFrame::Raised,
                  FrameFill fill = FrameFill::Clear);
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                        const QString& hint = QString());
// A flat button showing a glyph; with the keyboard focus a dotted frame shows it, which the
// style leaves out for flat tool buttons.
class GlyphButton : public QToolButton {
    Q_OBJECT
public:
    explicit GlyphButton(QWidget* parent) : QToolButton(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A flat tool button showing a glyph, its hint as tool tip.
QToolButton* MakeGlyphButton(QWidget* parent, const QString& name, const QIcon& icon, const QString& hint,
                             const QRect& geometry);
