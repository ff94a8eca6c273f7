#pragma once
// Value the straightforward way: every outcome, every line's hits counted one by one, the
// public's class chances from the product of six factors.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "generator/analysis/system_analysis.h"
#include "model/chances_model.h"
#include "model/prize_rules.h"

namespace kombinator::reference {

struct ValueSums {
    double expectedReturn = 0;
    double lineReturns = 0;
    double chanceOfProfit = 0;
    std::array<double, 7> classChance{};
    std::array<double, 7> classExpected{};
    std::vector<std::pair<double, double>> returns;  // (return, chance) of the outcomes with a return
    double Quantile(double level) const;
};

// Over all 16,777,216 outcomes when `outcomes` is null, otherwise those listed; the pools are
// those of a system of `poolLines` lines.
ValueSums ValueReference(const std::vector<AnalysisLine>& lines, std::int64_t poolLines, const PositionChances& model,
                         const PositionChances& publicChances, const PrizeRules& rules,
                         const std::vector<std::uint32_t>* outcomes = nullptr);

}  // namespace kombinator::reference
