/*
 * Builds the results tab's three frames: score boxes for each of six positions, three goal-range
 * spinner pairs, and the three P-N template rows. Each control is created through FilterBinding,
 * which ties it to a flag list, a pair of bounds or a family's on/off switch; the tab itself keeps
 * only the binding reference. The panels that belong to a switch start hidden, and the switch's
 * callback shows them only while item 1 is selected.
 */
#include "ui/editor/results_tab.h"

#include <QCheckBox>
#include <QFrame>
#include <memory>

#include "ui/editor/filter_binding.h"
#include "ui/widgets/filter_widgets.h"

using kombinator::ChainStep;
using kombinator::FlagList;

namespace {

// Object-name number of each position's score panel, indexed by position 1..6; slot 0 is never
// read. Position 4, for example, gets "Panel31".
constexpr int ScorePanels[7] = {0, 25, 27, 28, 31, 32, 33};

}  // namespace

ResultsTab::ResultsTab(FilterBinding& binding, QWidget* parent) : QWidget(parent), binding_(binding) {
    BuildResults();
    BuildGoalRanges();
    BuildPn();
}

void ResultsTab::BuildResults() {
    auto* frame = MakeFrame(this, "Panel24", QRect(4, 4, 659, 240));
    MakeTitle(frame, {}, QString::fromStdString(kombinator::Family(ChainStep::Scores).heading), QRect(8, 4, 0, 0));
    for (int p = 1; p <= 6; ++p) {
        const kombinator::FilterFamily& family = kombinator::ScoresFamily(p);
        const FlagList& scores = family.lists[0];
        // Three columns of panels in two rows. Position 5 gives left = 6 + 218 * 1 = 224 and top =
        // 24 + 108 * 1 = 132, the middle of the second row.
        const int left = 6 + 218 * ((p - 1) % 3);
        const int top = 24 + 108 * ((p - 1) / 3);
        // The switch is made first, so that Tab reaches the boxes "Wybrane " shows after it.
        auto panel = std::make_shared<QFrame*>(nullptr);
        // The callback is created before its panel, so it captures a shared holder that is filled
        // on the next line. A raw pointer captured here by value would stay nullptr forever.
        binding_.AddSwitch(frame, *family.onOff, QRect(left, top, 214, 40),
                           [panel](int item, bool) { (*panel)->setVisible(item == 1); });
        *panel = MakeFrame(frame, QStringLiteral("Panel%1").arg(ScorePanels[p]), QRect(left, top + 42, 214, 64));
        (*panel)->hide();
        // Columns by home goals, rows by away goals.
        for (int i = 0; i < scores.count; ++i)
            binding_.AddBox(*panel, scores, i, QRect(6 + 52 * (i / 4), 2 + 15 * (i % 4), 50, 15));
    }
}

void ResultsTab::BuildGoalRanges() {
    auto* frame = MakeFrame(this, "Panel37", QRect(4, 248, 222, 150));
    MakeTitle(frame, {}, QString::fromStdString(kombinator::Family(ChainStep::GoalRanges).heading), QRect(8, 4, 0, 0));
    static const char* const labels[3] = {"Ogólna liczba bramek", "Bramki gospodarze", "Bramki goście"};
    // The ranges are indexed in the same order as the captions: total goals, home goals, away
    // goals.
    const auto& ranges = kombinator::Family(ChainStep::GoalRanges).bounds;
    for (int i = 0; i < 3; ++i) {
        const int top = 28 + 40 * i;
        // The longest caption ends before "Od" even one point larger.
        MakeLabel(frame, {}, labels[i], QRect(6, top + 10, 0, 0));
        // Each row is 40 points below the previous one. The "Od" spinner stands at x 143, right
        // after its caption, and the "Do" spinner at x 192.
        MakeLabel(frame, {}, "Od", QRect(125, top + 2, 0, 0));
        MakeLabel(frame, {}, "Do", QRect(174, top + 2, 0, 0));
        binding_.AddSpinnerPair(frame, ranges[static_cast<std::size_t>(i)], 0, QPoint(143, top), QPoint(192, top));
    }
}

void ResultsTab::BuildPn() {
    auto* frame = MakeFrame(this, "Panel70", QRect(230, 248, 433, 150));
    MakeTitle(frame, {}, QString::fromStdString(kombinator::Family(ChainStep::PN).heading), QRect(8, 4, 0, 0));
    // The legend and the rows stay hidden until the switch built at the end of this method selects
    // item 1.
    auto* legend = MakePanel(frame, "Panel72", QRect(190, 30, 234, 22), "Parzyste: 0, 2   Nieparzyste: 1, 3");
    legend->hide();
    auto* rows = MakeFrame(frame, "Panel71", QRect(8, 66, 421, 78));
    rows->hide();
    // A caption stands nearer its own box than the next one.
    rows->setStyleSheet("QCheckBox { spacing: 3px; }");
    static const char* const labels[3] = {"Ogólnie", "Blok gospodarzy", "Blok gości"};
    const kombinator::FilterFamily& pn = kombinator::Family(ChainStep::PN);
    for (int r = 0; r < 3; ++r) {
        const FlagList& list = pn.lists[static_cast<std::size_t>(r)];
        const int top = 4 + 24 * r;
        MakeLabel(rows, {}, labels[r], QRect(6, top + 2, 0, 0));
        // Boxes are 46 wide and step by 46, so neighbours touch; the fourth box (j = 3) starts at
        // x 235.
        for (int j = 0; j < list.count; ++j) binding_.AddBox(rows, list, j, QRect(97 + 46 * j, top, 46, 20));
    }
    // The switch is made after both panels, so its callback can capture their pointers directly.
    // Item 1 shows the legend and the rows together, and any other item hides both.
    binding_.AddSwitch(frame, *pn.onOff, QRect(8, 22, 176, 40), [legend, rows](int item, bool) {
        legend->setVisible(item == 1);
        rows->setVisible(item == 1);
    });
}
