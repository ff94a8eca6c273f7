/*
 * Builds the general-types tab: a grid of six positions with clickable Tp and Td cells, the Tp-Td
 * relation checkboxes, the two RJ template panels, and the RI panel whose boxes a timer reveals. A
 * click on a cell writes the position's type mark straight into the shared FilterSettings,
 * repaints both shapes of that cell from the mark, and then recomputes which relation boxes are
 * enabled. ApplyTypeMarks runs the same repaint and recompute for settings loaded from outside.
 * All other controls are tied to filter flags through FilterBinding, and each family switch shows
 * or hides its own panel.
 */
#include "ui/editor/types_tab.h"

#include <QCheckBox>

#include "ui/editor/filter_binding.h"
#include "ui/widgets/filter_widgets.h"
#include "ui/editor/reveal_timer.h"

using kombinator::ChainStep;
using kombinator::FilterSettings;
using kombinator::FlagList;

namespace {

constexpr int RowTop = 28;
constexpr int RowStep = 30;
constexpr int CellSize = 25;
constexpr int CellStep = 28;
constexpr int TpLeft = 67;
constexpr int TdLeft = 161;
const char* const SignCaptions[3] = {"1", "0", "2"};
// Object-name number of each position's row header, indexed by position 1..6; slot 0 is never
// read.
constexpr int RowHeaderPanels[7] = {0, 11, 12, 13, 14, 15, 18};

// RJ columns: runs of three and of two that each template asks for.
constexpr int RjRuns[4][2] = {{1, 0}, {0, 2}, {0, 1}, {0, 0}};

}  // namespace

TypesTab::TypesTab(FilterSettings& settings, FilterBinding& binding, QWidget* parent)
    : QWidget(parent), settings_(settings), binding_(binding) {
    BuildTypeGrid();
    BuildRj();
    BuildRi();
}

void TypesTab::BuildTypeGrid() {
    auto* grid = MakeFrame(this, "Panel23", QRect(4, 4, 336, 212));
    // The headers reach over the row captions' column, so each has the room of its text.
    MakePanel(grid, "Panel16", QRect(58, 4, 98, 20), "Typy podstawowe");
    MakePanel(grid, "Panel7", QRect(157, 4, 92, 20), "Typy dodatkowe");
    MakePanel(grid, "Panel17", QRect(250, 4, 84, 20), QString::fromStdString(kombinator::Family(ChainStep::Relations).heading));
    for (int p = 1; p <= 6; ++p) {
        const int top = RowTop + RowStep * (p - 1);
        MakePanel(grid, QStringLiteral("Panel%1").arg(RowHeaderPanels[p]), QRect(4, top, 56, CellSize),
                  QStringLiteral("Pozycja %1").arg(p));
        // Made in screen order, Tp "1" "0" "2" then Td "1" "0" "2", so Tab walks them so.
        for (int kind = 0; kind < 2; ++kind) {
            for (int c = 0; c < 3; ++c) {
                // Tp cells stand at x 67, 95 and 123, and Td cells at x 161, 189 and 217 (kind 1,
                // c = 2 gives 161 + 56).
                const int left = (kind == 0 ? TpLeft : TdLeft) + CellStep * c;
                // Each position takes three shape numbers, Tp from 2 and Td from 20. For example,
                // p = 6, c = 2, Td gives 20 + 15 + 2 = 37.
                const int shapeNumber = (kind == 0 ? 2 : 20) + 3 * (p - 1) + c;
                // Each position takes six label numbers, Tp first and Td three after. For example,
                // p = 2, Td, c = 0 gives 255 + 6 = 261.
                const int labelNumber = (kind == 0 ? 252 : 255) + 6 * (p - 1) + c;
                auto* shape = new ShapeWidget(grid);
                shape->setObjectName(QStringLiteral("Shape%1").arg(shapeNumber));
                shape->setGeometry(left, top, CellSize, CellSize);
                shapes_[p][c][kind] = shape;
                // The label has the same geometry as its shape and is created after it, so it lies
                // on top and receives the clicks while the shape only shows the colour.
                auto* label = new ClickLabel(SignCaptions[c], grid);
                label->setObjectName(QStringLiteral("Label%1").arg(labelNumber));
                label->setGeometry(left, top, CellSize, CellSize);
                // Strong focus lets Tab reach each cell's label.
                label->setFocusPolicy(Qt::StrongFocus);
                connect(label, &ClickLabel::Click, this, [this, p, c, kind] { TypeLabelClick(p, c, kind == 0); });
            }
        }
    }
    const FlagList& relations = kombinator::Family(ChainStep::Relations).lists[0];
    for (int i = 0; i < relations.count; ++i) {
        // The relation boxes own no byte: the run reads their ticks when it starts.
        auto* box = binding_.AddBox(grid, relations, i, QRect(263, RowTop + 25 * i, 56, 20));
        // Each box starts disabled. It stays so until a type click or ApplyTypeMarks runs
        // RecomputeRelations.
        box->setEnabled(false);
        // Stored at i + 1 so that RecomputeRelations can address the boxes as 1..7; slot 0 stays
        // null.
        relationBoxes_[static_cast<std::size_t>(i + 1)] = box;
    }
}

void TypesTab::BuildRj() {
    auto* frame = MakeFrame(this, {}, QRect(4, 220, 336, 146));
    MakeTitle(frame, {}, QString::fromStdString(kombinator::Family(ChainStep::RJDraws).heading), QRect(8, 6, 0, 0));
    MakeLabel(frame, {}, "Rozład jakościowy zer i dwójek ", QRect(104, 6, 0, 0));
    struct RjLayout {
        ChainStep family;
        int panel;
        const char* twoRow;
    };
    // Each RJ family is paired with its panel's object-name number and the caption of its second
    // row.
    static const RjLayout layouts[2] = {{ChainStep::RJDraws, 21, "Dwa obok siebie"},
                                        {ChainStep::RJTwos, 22, "Dwie obok siebie"}};
    for (int f = 0; f < 2; ++f) {
        const kombinator::FilterFamily& family = kombinator::Family(layouts[f].family);
        const FlagList& list = family.lists[0];
        // The first family's controls start at y 30 and the second's at y 86.
        const int top = 30 + 56 * f;
        auto* panel = MakeFrame(frame, QStringLiteral("Panel%1").arg(layouts[f].panel), QRect(166, top - 2, 166, 52));
        panel->hide();
        MakeLabel(panel, {}, "Trzy obok siebie", QRect(4, 19, 92, 14));
        MakeLabel(panel, {}, layouts[f].twoRow, QRect(4, 34, 92, 14));
        for (int i = 0; i < list.count; ++i) {
            // Side by side without sharing a pixel, the last clear of the panel's edge.
            const int left = 97 + 17 * i;
            binding_.AddBox(panel, list, i, QRect(left, 2, 16, 16));
            // Under each box, row 0 shows how many runs of three its template asks for and row 1
            // how many runs of two, lined up with the two row captions at y 19 and y 34.
            for (int row = 0; row < 2; ++row)
                MakeLabel(panel, {}, QString::number(RjRuns[i][row]), QRect(left, 19 + 15 * row, 14, 14),
                          Qt::AlignCenter);
        }
        // Made after its panel, so the callback captures an existing pointer; item 1 shows the
        // panel.
        binding_.AddSwitch(frame, *family.onOff, QRect(6, top, 158, 42),
                           [panel](int item, bool) { panel->setVisible(item == 1); });
    }
}

void TypesTab::BuildRi() {
    auto* frame = MakeFrame(this, {}, QRect(344, 4, 321, 362));
    MakeTitle(frame, {}, QString::fromStdString(kombinator::Family(ChainStep::RI).heading), QRect(8, 6, 0, 0));
    MakeLabel(frame, {}, "Rozład ", QRect(104, 6, 0, 0));
    MakeLabel(frame, {}, "ilościowy jedynek zer i dwójek ", QRect(104, 20, 0, 0));
    panel19_ = MakeFrame(frame, "Panel19", QRect(8, 88, 305, 266));
    panel19_->hide();
    MakeLabel(panel19_, {}, "x - liczba jedynek", QRect(10, 6, 0, 0));
    MakeLabel(panel19_, {}, "y - liczba remisów", QRect(10, 21, 0, 0));
    MakeLabel(panel19_, {}, "z - liczba dwójek", QRect(10, 36, 0, 0));
    MakeLabel(panel19_, {}, "( x y z )", QRect(10, 60, 0, 0));
    const kombinator::FilterFamily& ri = kombinator::Family(ChainStep::RI);
    const FlagList& templates = ri.lists[0];
    for (int i = 0; i < templates.count; ++i) {
        // Templates fill columns of seven. Box 9, for example, goes to column 1, row 2, at (82,
        // 130).
        auto* box = binding_.AddBox(panel19_, templates, i, QRect(10 + 72 * (i / 7), 80 + 25 * (i % 7), 66, 20));
        // Every box starts hidden; the timer shows them one per tick, or RiSwitch shows all at
        // once.
        box->hide();
        riBoxes_[static_cast<std::size_t>(i)] = box;
    }
    // The rule hands the callback the steps 1..28, and each step shows the box at step - 1.
    timer2_ = new RevealTimer(this, 2, RiBoxesReveal, [this](std::int32_t step) {
        riBoxes_[static_cast<std::size_t>(step - 1)]->show();
    });
    // Each timeout runs one Tick of the timer's rule.
    connect(timer2_, &QTimer::timeout, this, &TypesTab::Timer2Timer);
    binding_.AddSwitch(frame, *ri.onOff, QRect(8, 40, 180, 40),
                       [this](int item, bool instant) { RiSwitch(item, instant); });
}

// Item 1 shows the panel and either reveals the boxes or leaves them as they are; any other item
// only hides the panel.
void TypesTab::RiSwitch(int item, bool instant) {
    if (item != 1) {
        // A reveal still running goes on behind the hidden panel: it happens once per run.
        panel19_->hide();
        return;
    }
    panel19_->show();
    if (instant) {
        // An instant switch stops a reveal in progress and shows all 28 boxes at once.
        timer2_->stop();
        for (QCheckBox* box : riBoxes_) box->show();
    } else if (riBoxes_[0]->isHidden()) {
        timer2_->Restart();
    }
}

void TypesTab::Timer2Timer() { timer2_->Tick(); }

// The settings are marked changed before the mark is written.
void TypesTab::TypeLabelClick(int p, int c, bool basic) {
    binding_.Changed();
    ShapeWidget* own = shapes_[p][c][basic ? 0 : 1];
    // Held by reference, so the write goes straight into the shared settings.
    std::uint8_t& mark = settings_.TypeMarks[p][c];
    // A coloured shape means this kind is already this cell's mark, so the click clears it to
    // NotAllowed. Otherwise the click sets this kind and replaces the other: with Tp green, a Td
    // click gives AdditionalType, and PaintCell turns Tp white and Td yellow.
    if (own->BrushColor() != ShapeWhite)
        mark = kombinator::NotAllowed;
    else
        mark = basic ? kombinator::BasicType : kombinator::AdditionalType;
    PaintCell(p, c);
    RecomputeRelations();
}

void TypesTab::PaintCell(int p, int c) {
    const std::uint8_t mark = settings_.TypeMarks[p][c];
    // Both shapes are painted from the single mark, so at most one shape of a cell's pair is
    // coloured.
    shapes_[p][c][0]->SetBrushColor(mark == kombinator::BasicType ? ShapeGreen : ShapeWhite);
    shapes_[p][c][1]->SetBrushColor(mark == kombinator::AdditionalType ? ShapeYellow : ShapeWhite);
}

void TypesTab::RecomputeRelations() {
    // Slots 1..7 only; each box's enabled state comes from RelationBoxEnabled, and its tick is
    // left as it was.
    for (int k = 1; k <= 7; ++k) relationBoxes_[k]->setEnabled(kombinator::RelationBoxEnabled(settings_, k));
}

void TypesTab::ApplyTypeMarks(const FilterSettings& s) {
    for (int p = 1; p <= 6; ++p) {
        for (int c = 0; c < 3; ++c) {
            const std::uint8_t mark = s.TypeMarks[p][c];
            // Any value other than BasicType or AdditionalType is stored as NotAllowed, so the
            // cell clicks only ever see these three values.
            settings_.TypeMarks[p][c] =
                mark == kombinator::BasicType || mark == kombinator::AdditionalType ? mark : std::uint8_t{kombinator::NotAllowed};
            PaintCell(p, c);
        }
    }
    RecomputeRelations();
}
