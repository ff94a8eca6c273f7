/*
 * Computes a system's value figures the long way. For each outcome it counts every line's hits,
 * builds the chance that a public line hits each class from six per-Position factors, and gets the
 * payout from OutcomeReturn. ValueReference adds every outcome's figures, weighted by its model
 * chance, into one ValueSums. Quantile then reads that sum's returns list, which holds only
 * outcomes with a positive return.
 */
#include "reference/value.h"

#include <algorithm>

#include "generator/value/value.h"
#include "reference/chances.h"

namespace kombinator::reference {

// Walks the returns in rising order, after first spending the chance of no return, which is one
// minus the listed chances. Example: returns (10, 0.2) and (5, 0.1) leave 0.7 at zero, so level
// 0.5 gives 0, level 0.75 gives 5 and level 0.95 gives 10.
double ValueSums::Quantile(double level) const {
    std::vector<std::pair<double, double>> sorted = returns;
    std::sort(sorted.begin(), sorted.end());
    double zero = 1, total = 0;
    for (const auto& r : sorted) zero -= r.second;
    total = zero;
    if (total >= level) return 0;
    for (const auto& [value, chance] : sorted) {
        total += chance;
        if (total >= level) return value;
    }
    return sorted.empty() ? 0 : sorted.back().first;
}

ValueSums ValueReference(const std::vector<AnalysisLine>& lines, std::int64_t poolLines, const PositionChances& model,
                         const PositionChances& publicChances, const PrizeRules& rules,
                         const std::vector<std::uint32_t>* outcomes) {
    ValueSums sums;
    const ClassPools pools = PoolsOf(rules, poolLines);
    const auto add = [&](std::uint32_t o) {
        std::array<int, 7> own{};
        for (const AnalysisLine& line : lines) {
            int hits = 0;
            // Each outcome keeps one score per Position in a 4-bit field, with Position 0 in the
            // highest nibble, so Position p is read at shift 4 * (5 - p).
            for (int p = 0; p < PositionCount; ++p) hits += line[static_cast<std::size_t>(p)] == ((o >> (4 * (5 - p))) & 15u) ? 1 : 0;
            ++own[static_cast<std::size_t>(hits)];
        }
        own[0] = own[1] = 0;
        const double chance = OutcomeChance(model, o);
        std::array<double, 7> pi{1, 0, 0, 0, 0, 0, 0};
        for (int p = 0; p < PositionCount; ++p) {
            const double q = publicChances[static_cast<std::size_t>(p)][(o >> (4 * (5 - p))) & 15u];
            std::array<double, 7> next{};
            for (std::size_t k = 0; k < 7; ++k) {
                next[k] += pi[k] * (1 - q);
                if (k < 6) next[k + 1] += pi[k] * q;
            }
            pi = next;
        }
        std::array<double, 7> byClass{};
        const double r = OutcomeReturn(pools, own, pi, &byClass);
        double lone = 0;
        for (std::size_t k = 2; k < 7; ++k) {
            if (own[k] == 0) continue;
            std::array<int, 7> one{};
            one[k] = 1;
            // lineReturns sums what each line would win if held alone, as the only line of its
            // class, against the same public chances.
            lone += own[k] * OutcomeReturn(pools, one, pi);
            sums.classChance[k] += chance;
            sums.classExpected[k] += chance * byClass[k];
        }
        sums.expectedReturn += chance * r;
        sums.lineReturns += chance * lone;
        if (r >= pools.cost) sums.chanceOfProfit += chance;
        if (r > 0) sums.returns.emplace_back(r, chance);
    };
    if (outcomes != nullptr) {
        for (std::uint32_t o : *outcomes) add(o);
    } else {
        for (std::uint32_t o = 0; o < static_cast<std::uint32_t>(CombinationCount); ++o) add(o);
    }
    return sums;
}

}  // namespace kombinator::reference
