/*
 * Computes reference chances by brute force over canonical outcomes. Each outcome's chance is the
 * product of its six Positions' score chances. ChancesByBest sorts these chances into buckets by
 * the best hit count against a line list. FilterChanceReference sums them over the outcomes that
 * the literal filter chain passes.
 */
#include "reference/chances.h"

#include "reference/filter_chain.h"
#include "reference/system_analysis.h"

namespace kombinator::reference {

double OutcomeChance(const PositionChances& chances, std::uint32_t outcome) {
    double p = 1;
    // k runs from 5 down while the outcome shifts right by 4, so the lowest digit is read against
    // Position index 5 first. For 0x4A35C1, the first factor is chances[5][1] and the next is
    // chances[4][12].
    for (int k = 5; k >= 0; --k, outcome >>= 4) p *= chances[static_cast<std::size_t>(k)][outcome & 15u];
    return p;
}

std::array<double, 7> ChancesByBest(const std::vector<AnalysisLine>& lines, const PositionChances& chances,
                                    const std::vector<std::uint32_t>* outcomes) {
    std::array<double, 7> byBest{};
    // Each outcome's chance goes to the bucket of its best hit count, 0 to 6.
    const auto add = [&](std::uint32_t o) { byBest[static_cast<std::size_t>(BestHitCount(lines, o))] += OutcomeChance(chances, o); };
    if (outcomes != nullptr) {
        for (std::uint32_t o : *outcomes) add(o);
    } else {
        // With no list given, all 16,777,216 canonical outcomes are summed.
        for (std::uint32_t o = 0; o < static_cast<std::uint32_t>(CombinationCount); ++o) add(o);
    }
    return byBest;
}

double FilterChanceReference(const FilterSettings& settings, const PositionChances& chances) {
    double chance = 0;
    // The chain is built once and reused for every outcome.
    const std::function<bool(const Combination&)> passes = ChainReference(settings);
    for (std::uint32_t o = 0; o < static_cast<std::uint32_t>(CombinationCount); ++o)
        if (passes(CombinationFromCanonical(o))) chance += OutcomeChance(chances, o);
    return chance;
}

}  // namespace kombinator::reference
