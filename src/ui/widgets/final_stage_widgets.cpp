/*
 * Supplies the final stage's list model and pictures. SystemListModel shows its owner's vector as
 * rows, but rows_ changes only when LinesReplaced or LinesAppended is called, and data formats a
 * line only when the view asks for it. The glyph functions paint 20 x 20 icons on transparent
 * canvases at the artwork scale, and CouponPicture draws a coupon grid with one line marked.
 */
#include "ui/widgets/final_stage_widgets.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "io/system_line.h"
#include "ui/widgets/artwork.h"

// A full reset covers any change, including a vector that shrank or kept its size with new
// contents.
void SystemListModel::LinesReplaced() {
    beginResetModel();
    rows_ = static_cast<int>(lines_.size());
    endResetModel();
}

// Only growth is reported here. If the vector shrank or kept its size, nothing changes and the
// owner must call LinesReplaced. Going from 3 to 5 lines inserts rows 3 and 4.
void SystemListModel::LinesAppended() {
    const int rows = static_cast<int>(lines_.size());
    if (rows <= rows_) return;
    beginInsertRows(QModelIndex(), rows_, rows - 1);
    rows_ = rows;
    endInsertRows();
}

// A flat list: any valid parent index has no child rows.
int SystemListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

QVariant SystemListModel::data(const QModelIndex& index, int role) const {
    // Both rows_ and the vector's size are checked, because the vector may shrink before
    // LinesReplaced is called.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_ ||
        index.row() >= static_cast<int>(lines_.size()))
        return QVariant();
    // Only the rows in view are asked for, so only they are made into text.
    const std::string line = kombinator::FormatSystemLine(lines_[static_cast<std::size_t>(index.row())]);
    // fromLatin1 maps each byte to one character, so the row keeps the line's bytes.
    return QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
}

namespace {

QPixmap Canvas(int w, int h) { return ArtworkPixmap(w, h, ArtworkScale(), Qt::transparent); }

}  // namespace

QIcon BackGlyph() {
    QPixmap pixmap = Canvas(20, 20);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 128, 0));
    QPainterPath arrow;
    // The arrow points left: its tip is at (2, 10), the head's back is at x 10, and the shaft runs
    // between y 7 and 13 out to x 18.
    arrow.moveTo(2, 10);
    arrow.lineTo(10, 3);
    arrow.lineTo(10, 7);
    arrow.lineTo(18, 7);
    arrow.lineTo(18, 13);
    arrow.lineTo(10, 13);
    arrow.lineTo(10, 17);
    arrow.closeSubpath();
    p.drawPath(arrow);
    return QIcon(pixmap);
}

QIcon SaveGlyph() {
    QPixmap pixmap = Canvas(20, 20);
    QPainter p(&pixmap);
    p.setPen(QColor(0, 0, 96));
    p.setBrush(QColor(40, 60, 160));
    // A square body, a white label at the top and a grey shutter at the bottom.
    p.drawRect(2, 2, 15, 15);
    p.setBrush(Qt::white);
    p.drawRect(5, 2, 9, 6);
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(5, 11, 9, 6);
    return QIcon(pixmap);
}

QIcon PrinterGlyph() {
    QPixmap pixmap = Canvas(20, 20);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(5, 1, 9, 7);
    p.setBrush(QColor(160, 160, 160));
    p.drawRect(1, 7, 17, 8);
    p.setBrush(Qt::white);
    p.drawRect(5, 12, 9, 6);
    p.drawLine(7, 14, 12, 14);
    return QIcon(pixmap);
}

// Draws a red border, then 24 rows of 10 boxes. Every group of four rows starts a quarter row
// lower than the one before. The row height divides the inner height into 26 parts, while the rows
// and five gaps need 25.25. At height 300, a row is about 10.77 pixels.
QPixmap CouponPicture(int width, int height) {
    QPixmap pixmap = ArtworkPixmap(width, height, ArtworkScale(), QColor(255, 250, 225));
    QPainter p(&pixmap);
    p.setPen(QColor(200, 60, 60));
    p.drawRect(0, 0, width - 1, height - 1);
    // A blank's grid: ten columns of boxes, six positions of four goal rows.
    const int columns = 10;
    const int rows = 24;
    const int left = 12;
    const int top = 10;
    const double cw = (width - 2.0 * left) / columns;
    const double rh = (height - 2.0 * top) / (rows + 2);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const QRectF box(left + c * cw + 1, top + r * rh + (r / 4) * 0.25 * rh, cw - 3, rh - 1);
            p.drawRect(box);
        }
    p.setBrush(QColor(30, 30, 30));
    p.setPen(Qt::NoPen);
    // Marks of one line, as a printed coupon shows them.
    const int marks[6][2] = {{1, 0}, {2, 2}, {0, 3}, {1, 1}, {3, 0}, {0, 0}};
    for (int pos = 0; pos < 6; ++pos)
        for (int side = 0; side < 2; ++side) {
            // marks[pos][side] is the row within position pos's group of four, in column `side`;
            // pos 1, side 1 marks row 6 of column 1.
            const int r = 4 * pos + marks[pos][side];
            // The mark sits one pixel inside its box on each side: the box starts at x+1 with
            // width cw-3, the mark at x+2 with width cw-5.
            p.drawRect(QRectF(left + side * cw + 2, top + r * rh + (r / 4) * 0.25 * rh + 1, cw - 5, rh - 3));
        }
    return pixmap;
}
