/*
 * Tests GuaranteeLowerBound by comparing its two bounds, sphereCovering and lower, with each other
 * and with the true minimum. The true minimum comes from an exhaustive subset search on small
 * random sets, and the test requires sphereCovering ≤ lower ≤ minimum and at least one case where
 * lower is strictly higher. Known values on products of equal alphabets and a few trivial sets pin
 * the exact results.
 */
#include "generator/guarantee_bound.h"

#include <algorithm>
#include <bit>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "covering_test_support.h"
#include "model/combination.h"

namespace kombinator {
namespace {

using test::Alphabets;
using test::Product;

// The smallest system by trying every subset of the (at most 20) candidates.
int SmallestSystem(const std::vector<std::uint32_t>& candidates, int level) {
    // covers[i] is the bitmask of candidates j that i agrees with in at least `level` positions.
    // Each candidate covers itself, so best can start at n. Bit masks of 32 bits limit n to at
    // most 31, and the 2^n subsets make small n necessary in practice.
    const std::size_t n = candidates.size();
    std::vector<std::uint32_t> covers(n, 0);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            if (AgreeCount(CombinationFromCanonical(candidates[i]), CombinationFromCanonical(candidates[j])) >= level)
                covers[i] |= 1u << j;
    const std::uint32_t all = (1u << n) - 1;
    int best = static_cast<int>(n);
    for (std::uint32_t mask = 1; mask <= all; ++mask) {
        // Skips subsets that cannot beat the best found, which also avoids computing their
        // coverage.
        if (std::popcount(mask) >= best) continue;
        std::uint32_t covered = 0;
        for (std::size_t i = 0; i < n; ++i)
            if (mask >> i & 1u) covered |= covers[i];
        if (covered == all) best = std::popcount(mask);
    }
    return best;
}

TEST(GuaranteeLowerBound, NeverAboveTheSmallestSystemOfSmallSets) {
    std::mt19937 random(2026);
    int aboveSphere = 0;
    for (int round = 0; round < 60; ++round) {
        // A few scores a match, so that candidates lie near each other and the bound has work to do.
        Alphabets allowed;
        for (auto& scores : allowed) {
            scores = {0, 5, 10};
            // random() % 3 gives 1 to 3 scores per position, taken from the front of {0, 5, 10}.
            scores.resize(1 + random() % 3);
        }
        std::vector<std::uint32_t> candidates = Product(allowed);
        std::shuffle(candidates.begin(), candidates.end(), random);
        // Cuts the shuffled product to 6 to 16 candidates, or fewer when the product is smaller,
        // keeping the subset search to at most 65,535 masks.
        candidates.resize(std::min<std::size_t>(candidates.size(), 6 + random() % 11));
        for (int level = 3; level <= 5; ++level) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", level " << level);
            const GuaranteeBound bound = GuaranteeLowerBound(candidates, level);
            const int smallest = SmallestSystem(candidates, level);
            EXPECT_LE(bound.sphereCovering, bound.lower);
            EXPECT_GE(bound.sphereCovering, 1);
            EXPECT_LE(bound.lower, smallest);
            aboveSphere += bound.lower > bound.sphereCovering ? 1 : 0;
        }
    }
    EXPECT_GT(aboveSphere, 0) << "the ascent should beat the sphere bound somewhere";
}

// sphereCovering rounds q^6 divided by one line's reach upwards. For 4 scores at level 5 the reach
// is 1 + 6 × 3 = 19, and 4096 / 19 ≈ 215.6 gives 216. For 5 scores at level 4 the reach is 1 + 24
// + 15 × 16 = 265, and 15,625 / 265 ≈ 58.96 gives 59.
TEST(GuaranteeLowerBound, ProductsOfEqualAlphabetsGetTheKnownBounds) {
    const struct {
        std::vector<int> scores;
        int level, sphere, lower;
    } cases[] = {
        {{4, 0, 1, 5, 9}, 5, 625, 625},   // the perfect code: the bound is the optimum
        {{15, 3, 7, 12, 0}, 5, 625, 625}, // any choice of scores
        {{4, 0, 1, 5, 9}, 4, 59, 71},     {{4, 0, 1, 5, 9}, 3, 11, 16}, {{4, 0, 1, 5}, 5, 216, 228},
        {{2, 8, 11, 13}, 4, 27, 32},      {{4, 0, 1, 5}, 3, 6, 11},     {{4, 0, 1}, 5, 57, 71},
        {{6, 9, 14}, 4, 10, 15},          {{4, 0, 1}, 3, 4, 6},
    };
    for (const auto& c : cases) {
        Alphabets same;
        same.fill(c.scores);
        const std::vector<std::uint32_t> product = Product(same);
        const GuaranteeBound bound = GuaranteeLowerBound(product, c.level);
        EXPECT_EQ(bound.sphereCovering, c.sphere) << c.scores.size() << " scores, level " << c.level;
        EXPECT_EQ(bound.lower, c.lower) << c.scores.size() << " scores, level " << c.level;
    }
}

TEST(GuaranteeLowerBound, TrivialSets) {
    // An empty set needs no lines; one candidate always needs exactly one.
    EXPECT_EQ(GuaranteeLowerBound({}, 5).lower, 0);
    const std::vector<std::uint32_t> one{0x123456};
    EXPECT_EQ(GuaranteeLowerBound(one, 3).lower, 1);
    const std::vector<std::uint32_t> three{1, 2, 0x100000};
    // At level 6 a line covers only itself, so each of the three candidates needs its own.
    EXPECT_EQ(GuaranteeLowerBound(three, 6).lower, 3) << "level 6 keeps every candidate";
    EXPECT_EQ(GuaranteeLowerBound(three, 5).lower, 2) << "1 and 2 share five scores, 0x100000 is apart";
}

}  // namespace
}  // namespace kombinator
