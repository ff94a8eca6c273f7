/*
 * Builds the system list panel. ListBox1 is a view over a SystemListModel built on ShownSystem's
 * lines. When ShownSystem replaces its lines, the model is reset with selection signals blocked;
 * appended lines go straight to the model. Column headers are measured against a formatted line in
 * the list's font. Label347 and Label348 are the two counters. Panel82 is the busy light and
 * Panel80 is the countdown box, with six labels for the drawn scores. The run boxes write these
 * labels through the setters, and the mode table shows and hides the two panels.
 */
#include "ui/final/system_list_box.h"

#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QSignalBlocker>

#include "generator/simulation/simulation.h"
#include "io/system_line.h"
#include "ui/widgets/filter_widgets.h"
#include "ui/widgets/final_stage_widgets.h"
#include "ui/platform/window_io.h"
#include "ui/state/shown_system.h"

SystemListBox::SystemListBox(QWidget* stage, const ShownSystem& shown) : QObject(stage) {
    Panel75 = MakeFrame(stage, "Panel75", QRect(204, 36, 230, 445), QFrame::Raised, FrameFill::Opaque);
    MakeTitle(Panel75, "StaticText36", " Generator systemu ", QRect(4, 4, 222, 18));

    model_ = new SystemListModel(shown.Lines(), this);
    connect(&shown, &ShownSystem::LinesReplaced, this, &SystemListBox::LinesReplaced);
    connect(&shown, &ShownSystem::LineAppended, model_, &SystemListModel::LinesAppended);
    ListBox1 = new QListView(Panel75);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setGeometry(4, 44, 222, 272);
    ListBox1->setModel(model_);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Fixed 14 px rows; together with uniform item sizes, the view need not measure each row.
    ListBox1->setStyleSheet(QStringLiteral("QListView::item { height: 14px; padding: 0px; }"));
    QFont listFont = ListBox1->font();
    // A monospaced font keeps the five-character groups under their headers. UpdateColumnHeaders
    // measures this font, so the font must be set before that call.
    listFont.setStyleHint(QFont::Monospace);
    listFont.setFamilies({"Liberation Mono", "DejaVu Sans Mono", "Monospace"});
    listFont.setPointSize(8);
    ListBox1->setFont(listFont);
    ListBox1->setTextElideMode(Qt::ElideNone);
    // No tab stop, but a click gives it the keys, so rows can be selected with the arrows too.
    ListBox1->setFocusPolicy(Qt::ClickFocus);
    // Fires on clicks and arrow keys alike, since both move the current row.
    connect(ListBox1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &SystemListBox::ListBox1Click);
    for (int p = 0; p < 6; ++p)
        columnHeaders_[static_cast<std::size_t>(p)] =
            MakeLabel(Panel75, QString("StaticText%1").arg(48 + p), QString("P %1").arg(p + 1), QRect(0, 26, 30, 16));
    UpdateColumnHeaders();

    // Hidden at build time; the mode table decides when the red light shows.
    Panel82 = MakeFrame(Panel75, "Panel82", QRect(208, 26, 16, 14), QFrame::Raised, FrameFill::Opaque);
    Panel82->setStyleSheet("QFrame#Panel82 { background: red; }");
    Panel82->hide();

    MakeLabel(Panel75, "StaticText37", "Liczba kombinacji", QRect(4, 320, 108, 18), Qt::AlignCenter)
        ->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label347 = MakeLabel(Panel75, "Label347", "", QRect(4, 340, 108, 18), Qt::AlignCenter);
    MakeLabel(Panel75, "StaticText38", "Wybrane rozw.", QRect(118, 320, 108, 18), Qt::AlignCenter)
        ->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label348 = MakeLabel(Panel75, "Label348", "", QRect(118, 340, 108, 18), Qt::AlignCenter);
    QFont counterFont = Label347->font();
    counterFont.setBold(true);
    Label347->setFont(counterFont);
    Label348->setFont(counterFont);

    Panel80 = MakeFrame(Panel75, "Panel80", QRect(4, 362, 222, 79), QFrame::Raised, FrameFill::Opaque);
    Panel81 = MakeFrame(Panel80, "Panel81", QRect(4, 4, 214, 46), QFrame::Sunken, FrameFill::Opaque);
    for (int p = 0; p < 6; ++p) {
        const int column = p % 3;
        const int row = p / 3;
        // Three per row: for example, p = 4 gives column 1 and row 1, so the label is at x 76, y
        // 23.
        drawnLabels_[static_cast<std::size_t>(p)] = MakeLabel(Panel81, QString("Label%1").arg(341 + p), "",
                                                              QRect(8 + column * 68, 3 + row * 20, 60, 18), Qt::AlignCenter);
    }
    MakeLabel(Panel80, "StaticText35", "Do zakończenia", QRect(8, 55, 100, 18));
    Label349 = MakeLabel(Panel80, "Label349", "", QRect(110, 55, 50, 18), Qt::AlignRight | Qt::AlignVCenter);
    MakeLabel(Panel80, "Label350", "sek", QRect(166, 55, 30, 18));
    // Hidden until the mode table shows it for a run.
    Panel80->hide();
}

// The column headers stand over the five-character groups of the lines as the list draws them.
void SystemListBox::UpdateColumnHeaders() {
    const QFontMetrics metrics(ListBox1->font());
    // Formats a default Combination only to measure where the line's groups fall in the list font.
    const QString sample = FromBytes(kombinator::FormatSystemLine(kombinator::Combination{}));
    const int left = ListBox1->x() + ListBox1->frameWidth() + 3;
    for (int p = 0; p < 6; ++p) {
        // Group p starts at character 5·p and its header covers 3 characters. For example, p = 2
        // starts after the advance of the first 10 characters.
        const int x = left + metrics.horizontalAdvance(sample.left(5 * p));
        const int w = metrics.horizontalAdvance(sample.mid(5 * p, 3));
        QLabel* header = columnHeaders_[static_cast<std::size_t>(p)];
        // Each header extends 4 px beyond its group on both sides and is centred over it.
        header->setGeometry(x - 4, 26, w + 8, 16);
        header->setAlignment(Qt::AlignCenter);
    }
}

void SystemListBox::LinesReplaced() {
    // A model reset would move the current row and write Label348 through ListBox1Click. With
    // signals blocked, that label is left to the caller.
    QSignalBlocker blocker(ListBox1->selectionModel());
    model_->LinesReplaced();
}

void SystemListBox::SetCount(const QString& text) { Label347->setText(text); }

void SystemListBox::ClearSelectedRow() { Label348->clear(); }

void SystemListBox::SetSecondsLeft(const QString& text) { Label349->setText(text); }

void SystemListBox::ShowDrawn(const kombinator::Combination& drawn) {
    for (std::size_t p = 0; p < drawnLabels_.size(); ++p)
        drawnLabels_[p]->setText(QString::fromStdString(kombinator::DrawnScoreText(drawn.scores[p])));
}

void SystemListBox::Reset() {
    for (QLabel* label : drawnLabels_) label->clear();
    Label349->clear();
    Label347->clear();
    Label348->clear();
}

void SystemListBox::FocusList() { ListBox1->setFocus(Qt::OtherFocusReason); }

SystemListBox::ModeControls SystemListBox::StageModeControls() const { return {Panel82, Panel80}; }

QWidget* SystemListBox::Panel() const { return Panel75; }

void SystemListBox::ListBox1Click() {
    const int row = ListBox1->currentIndex().row();
    // Row −1, meaning no current row, clears the label; row 0 shows as 1.
    Label348->setText(row >= 0 ? QString::number(row + 1) : QString());
}
