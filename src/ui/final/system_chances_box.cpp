/*
 * Puts a sort button and a chance text into the final stage's top bar. The sort scores each shown
 * line as the product of the chance model's per-position chances for that line's scores. It then
 * reorders ShownSystem by descending score, keeping the order of ties. The chance text is redrawn
 * from the chance stored in ShownSystem each time the shown lines change, and whenever
 * ShowBudgetChance stores a new one.
 */
#include "ui/final/system_chances_box.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "io/system_line.h"
#include "model/chances_model.h"
#include "ui/state/shown_system.h"
#include "ui/final/system_list_box.h"
#include "ui/platform/dialog_service.h"
#include "ui/platform/window_io.h"
#include "ui/state/app_state.h"
#include "ui/widgets/builders.h"
#include "ui/widgets/chance_text.h"
#include "ui/widgets/filter_widgets.h"
#include "ui/widgets/final_stage_widgets.h"
#include "ui/widgets/number_text.h"

namespace {
const QString NeedsModel =
    QStringLiteral("Kolejność według szans wymaga modelu szans: „Narzędzia” > „Szanse…”.");
// Lines shortening downwards beside an arrow: the likeliest first.
QIcon SortGlyph() {
    // Draws four bars of widths 11, 8, 5 and 2 (11 − 3k), stacked 4 px apart. Beside them, a green
    // shaft and arrowhead point down.
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 128));
    for (int k = 0; k < 4; ++k) p.drawRect(2, 2 + 4 * k, 11 - 3 * k, 3);
    p.setBrush(QColor(0, 128, 0));
    p.drawRect(15, 2, 2, 11);
    p.drawPolygon(QPolygon({QPoint(12, 12), QPoint(20, 12), QPoint(16, 18)}));
    return QIcon(pixmap);
}

}  // namespace

SystemChancesBox::SystemChancesBox(QWidget* topBar, const StageContext& context, QObject* parent)
    : QObject(parent), context_(context) {
    SortByChance = MakeGlyphButton(topBar, "SortByChance", SortGlyph(),
                                   "Od najbardziej prawdopodobnych (model szans): w tej kolejności system zostanie "
                                   "zapisany i wydrukowany",
                                   QRect(60, 3, 26, 26));
    connect(SortByChance, &QToolButton::clicked, this, &SystemChancesBox::SortByChanceClick);
    SystemChanceText = MakeLabel(topBar, "SystemChanceText", QString(), QRect(444, 6, 224, 20));
    // The chance belongs to the lines it was found for and goes with them.
    connect(&context_.shown, &ShownSystem::LinesChanged, this, &SystemChancesBox::ShowChance);
}

SystemChancesBox::ModeControls SystemChancesBox::StageModeControls() const { return {SortByChance}; }

// The chance is stored in ShownSystem, so it goes with those lines; it is also shown at once.
void SystemChancesBox::ShowBudgetChance(int level, double chance) {
    context_.shown.SetChance({level, chance});
    ShowChance();
}

void SystemChancesBox::ShowChance() {
    const SystemChance chance = context_.shown.Chance();
    // Level 0 stands for no chance, which leaves the text empty.
    if (chance.level == 0) {
        SystemChanceText->clear();
        return;
    }
    SystemChanceText->setText("Szansa na co najmniej " + QString::number(chance.level) + " " + HitsWord(chance.level) +
                              ": " + ChancePercent(chance.chance));
}

QString SystemChancesBox::ChanceText() const { return SystemChanceText->text(); }

void SystemChancesBox::SortByChanceClick() {
    if (!SortByChance->isEnabled()) return;
    if (!context_.state.chances) {
        context_.dialogs.Message(NeedsModel);
        return;
    }
    const std::vector<kombinator::CanonicalLine>& lines = context_.shown.Lines();
    // With fewer than two lines there is nothing to reorder.
    if (lines.size() < 2) return;
    const kombinator::PositionChances chances = kombinator::ModelChances(*context_.state.chances);
    std::vector<double> chance(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        double p = 1.0;
        for (int k = 0; k < 6; ++k) p *= chances[static_cast<std::size_t>(k)][kombinator::ScoreAt(lines[i], k)];
        chance[i] = p;
    }
    std::vector<std::size_t> order(lines.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The stable sort on descending chance keeps lines of equal chance in their present order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return chance[a] > chance[b]; });
    // The index order is ascending exactly when no line moved (for example 0, 1, 2), and then
    // ShownSystem is left untouched.
    if (std::is_sorted(order.begin(), order.end())) return;  // already in that order: nothing to save anew
    std::vector<kombinator::CanonicalLine> sorted;
    sorted.reserve(lines.size());
    for (const std::size_t i : order) sorted.push_back(lines[i]);
    // A new order of the same lines: in no file yet, so leaving asks to save it.
    context_.shown.Reorder(std::move(sorted));
    // The rows have moved, so the old selected row number no longer applies.
    context_.list.ClearSelectedRow();
}
