#pragma once
// What the tests of the guarantee systems share: product candidate sets, a check of a system's
// guarantee made from scratch, and optimiser budgets of a fixed number of moves.

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "generator/covering/guarantee_optimiser.h"
#include "model/combination.h"

namespace kombinator::test {

using Alphabets = std::array<std::vector<int>, PositionCount>;

// Every Combination whose Positions take only the allowed scores (ScoreIndex values), sorted.
inline std::vector<std::uint32_t> Product(const Alphabets& allowed) {
    std::vector<std::uint32_t> out{0};
    for (const std::vector<int>& scores : allowed) {
        std::vector<std::uint32_t> next;
        for (const std::uint32_t prefix : out)
            for (const int s : scores) next.push_back(prefix * 16 + static_cast<std::uint32_t>(s));
        out = std::move(next);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The guarantee checked from scratch by comparing every candidate (sorted) with every member.
inline void ExpectGuarantee(const std::vector<std::uint32_t>& candidates, const std::vector<std::uint32_t>& system,
                            int level) {
    ASSERT_FALSE(system.empty());
    EXPECT_EQ(std::set<std::uint32_t>(system.begin(), system.end()).size(), system.size()) << "a line repeats";
    for (const std::uint32_t m : system)
        ASSERT_TRUE(std::binary_search(candidates.begin(), candidates.end(), m)) << "a line is not a candidate";
    std::vector<Combination> lines;
    for (const std::uint32_t m : system) lines.push_back(CombinationFromCanonical(m));
    for (const std::uint32_t c : candidates) {
        const Combination x = CombinationFromCanonical(c);
        ASSERT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const Combination& m) { return AgreeCount(x, m) >= level; }))
            << "candidate " << c << " has no line with " << level << " exact scores";
    }
}

// A run of a fixed number of moves and no time limit, so that a seed always gives the same system.
inline OptimiseBudget Moves(std::uint64_t iterations, int threads = 2) {
    OptimiseBudget budget;
    budget.seconds = 0;
    budget.iterations = iterations;
    budget.threads = threads;
    return budget;
}

}  // namespace kombinator::test
