/*
 * Shows the filter-chain funnel as a table with one row per chain step and a bar cell drawn by a
 * delegate. ShowFunnel fills each row's text cells and stores the step's reached and rejected
 * counts on the bar item under two custom roles. FunnelBarDelegate reads them back at paint time
 * and asks FunnelBarSpanFor for the pixel lengths, which places the reached count on the
 * logarithmic scale of FunnelScaleAt. After filling, ShowFunnel sets the table's least size so
 * that every row and the figure columns stay in view.
 */
#include "ui/insight/funnel_dialog.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ui/widgets/number_text.h"

namespace {

// BarColumn must stay after the figure columns, because ShowFunnel sums the widths of the columns
// before it to get the table's least width; ColumnCount sets how many columns the table has.
enum Column { FamilyColumn, ReachedColumn, RejectedColumn, ShareColumn, BarColumn, ColumnCount };

// ShowFunnel stores the step's counts on the bar item under these roles for the delegate to read
// back. They sit above Qt::UserRole so they do not collide with Qt's own roles.
constexpr int ReachedRole = Qt::UserRole + 1;
constexpr int RejectedRole = Qt::UserRole + 2;

const QColor KeptColour(30, 140, 60), RejectedColour(200, 30, 30);

// The bar of a step: as long as what reaches it, green for the share that goes on and red for
// the share the step rejects.
class FunnelBarDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The base paint goes first so that the cell's background lies under the bar.
        QStyledItemDelegate::paint(painter, option, index);
        const auto reached = index.data(ReachedRole).toLongLong();
        const auto rejected = index.data(RejectedRole).toLongLong();
        const QRect area = option.rect.adjusted(3, 4, -3, -4);
        const FunnelBarSpan span = FunnelBarSpanFor(reached, rejected, area.width());
        painter->save();
        painter->setPen(Qt::NoPen);
        // Red covers the whole reached length and green is then painted over it up to kept, so red
        // shows only between kept and reached. The outline frames the whole cell area, which marks
        // where the scale ends.
        painter->setBrush(RejectedColour);
        painter->drawRect(area.x(), area.y(), span.reached, area.height());
        painter->setBrush(KeptColour);
        painter->drawRect(area.x(), area.y(), span.kept, area.height());
        painter->setPen(QColor(128, 128, 128));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(area.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

// Items are only enabled, so they can be neither selected nor edited.
QTableWidgetItem* Cell(const QString& text, Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

}  // namespace

// The position is width × log10(n+1) / log10(CombinationCount+1), so the whole CombinationCount
// fills the width. For example, a count whose log10(n+1) is half that of the whole lands at 100 of
// 200 pixels. Zero or negative counts and widths give 0.
int FunnelScaleAt(std::int64_t n, int width) {
    if (n <= 0 || width <= 0) return 0;
    const double whole = std::log10(double(kombinator::CombinationCount) + 1.0);
    return std::clamp(int(std::lround(width * std::log10(double(n) + 1.0) / whole)), 0, width);
}

FunnelBarSpan FunnelBarSpanFor(std::int64_t reached, std::int64_t rejected, int width) {
    FunnelBarSpan span;
    if (reached <= 0 || width <= 0) return span;
    const std::int64_t kept = reached - rejected;
    // The reached length is at least 3 pixels, so a single Combination still shows, but it is
    // never longer than the width.
    span.reached = std::min(std::max(FunnelScaleAt(reached, width), 3), width);
    // The shares split the bar linearly; a share that holds anything keeps a pixel or two in view.
    const int share = int(std::lround(double(span.reached) * double(kept) / double(reached)));
    // Take span.reached 100, reached 1000 and rejected 1: share rounds 99.9 up to 100, but most is
    // 98, so kept is 98 and two red pixels remain. The min and max keep clamp's low bound no
    // higher than its high one when the bar is two pixels or narrower.
    const int least = kept > 0 ? 1 : 0, most = rejected > 0 ? span.reached - 2 : span.reached;
    span.kept = std::clamp(share, std::min(least, most), std::max(most, 0));
    return span;
}

FunnelDialog::FunnelDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("FunnelDialog");
    setWindowTitle("Lejek filtrów");
    auto* layout = new QVBoxLayout(this);

    summary_ = new QLabel(this);
    summary_->setObjectName("FunnelSummary");
    layout->addWidget(summary_);

    table_ = new QTableWidget(0, ColumnCount, this);
    table_->setObjectName("FunnelTable");
    table_->setHorizontalHeaderLabels({"Filtr", "Dochodzi", "Odrzuca", "Odrzuca %", "Lejek"});
    table_->horizontalHeaderItem(BarColumn)
        ->setToolTip("Długość: ile dochodzi (skala logarytmiczna); czerwone: odrzuca, zielone: przechodzi.");
    table_->verticalHeader()->hide();
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setItemDelegateForColumn(BarColumn, new FunnelBarDelegate(table_));
    table_->horizontalHeader()->setSectionResizeMode(BarColumn, QHeaderView::Stretch);
    layout->addWidget(table_);

    legend_ = new QLabel("Długość paska: ile kombinacji dochodzi do filtra (skala logarytmiczna). "
                              "Czerwona część: ile z nich filtr odrzuca, zielona: ile przechodzi dalej.",
                              this);
    legend_->setObjectName("FunnelLegend");
    legend_->setWordWrap(true);
    layout->addWidget(legend_);

    auto* close = new QPushButton("Zamknij", this);
    close->setObjectName("FunnelClose");
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(640, 420);
}

void FunnelDialog::ShowFunnel(const kombinator::FilterFunnelResult& funnel) {
    summary_->setText(QString("Wszystkich kombinacji: %1, przechodzi przez wszystkie filtry: %2")
                          .arg(GroupedNumber(kombinator::CombinationCount), GroupedNumber(funnel.passed)));
    table_->setRowCount(int(funnel.steps.size()));
    for (int row = 0; row < int(funnel.steps.size()); ++row) {
        const kombinator::FunnelStep& step = funnel.steps[std::size_t(row)];
        // A step that nothing reaches shows "-" instead of dividing by zero. The share uses a
        // decimal comma, so 25 rejected of 200 gives "12,5 %".
        const QString share = step.reached > 0 ? QString::number(100.0 * step.rejected / step.reached, 'f', 1).replace('.', ',') + " %"
                                               : QString("-");
        table_->setItem(row, FamilyColumn,
                        Cell(QString::fromUtf8(kombinator::ChainStepFamily(step.step).data(),
                                               qsizetype(kombinator::ChainStepFamily(step.step).size())),
                             Qt::AlignLeft | Qt::AlignVCenter));
        table_->setItem(row, ReachedColumn, Cell(GroupedNumber(step.reached)));
        table_->setItem(row, RejectedColumn, Cell(GroupedNumber(step.rejected)));
        table_->setItem(row, ShareColumn, Cell(share));
        QTableWidgetItem* bar = Cell(QString());
        bar->setData(ReachedRole, qlonglong(step.reached));
        bar->setData(RejectedRole, qlonglong(step.rejected));
        table_->setItem(row, BarColumn, bar);
    }
    table_->resizeColumnsToContents();
    // The bar column is set to stretch again after the columns are sized to their contents, so it
    // takes the width the figure columns leave.
    table_->horizontalHeader()->setSectionResizeMode(BarColumn, QHeaderView::Stretch);
    // Every step in view without scrolling: the table is as tall as its rows.
    const int rows = table_->horizontalHeader()->sizeHint().height() + table_->verticalHeader()->length() +
                     2 * table_->frameWidth();
    table_->setMinimumHeight(rows);
    // No narrower than the figures and a bar; the legend keeps the lines it wraps to there, since
    // a window's smallest size does not follow a wrapped text's height.
    int figures = 2 * table_->frameWidth() + 80;
    for (int column = 0; column < BarColumn; ++column) figures += table_->columnWidth(column);
    table_->setMinimumWidth(figures);
    legend_->setMinimumHeight(legend_->heightForWidth(figures));
    // Only the height grows, up to the size hint; the current width stays as it is.
    resize(width(), std::max(height(), sizeHint().height()));
}
