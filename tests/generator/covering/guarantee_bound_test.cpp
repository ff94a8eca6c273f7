#include "generator/covering/guarantee_bound.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "covering_test_support.h"
#include "generator/covering/covering_code_library.h"
#include "model/combination.h"

namespace kombinator {
namespace {

using test::Alphabets;
using test::Product;

// The smallest system by trying every subset of the (at most 20) candidates.
int SmallestSystem(const std::vector<std::uint32_t>& candidates, int level) {
    const std::size_t n = candidates.size();
    std::vector<std::uint32_t> covers(n, 0);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            if (AgreeCount(CombinationFromCanonical(candidates[i]), CombinationFromCanonical(candidates[j])) >= level)
                covers[i] |= 1u << j;
    const std::uint32_t all = (1u << n) - 1;
    int best = static_cast<int>(n);
    for (std::uint32_t mask = 1; mask <= all; ++mask) {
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
            scores.resize(1 + random() % 3);
        }
        std::vector<std::uint32_t> candidates = Product(allowed);
        std::shuffle(candidates.begin(), candidates.end(), random);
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

// The sphere bound of the full product of q scores a match, from its closed form: the q^6 words over
// the words within 6 - level changes of one word, sum over i of C(6, i) (q - 1)^i.
int ProductSphereBound(int q, int level) {
    long long words = 1, ball = 0, binomial = 1, changes = 1;
    for (int p = 0; p < PositionCount; ++p) words *= q;
    for (int i = 0; i <= PositionCount - level; ++i) {
        ball += binomial * changes;
        binomial = binomial * (PositionCount - i) / (i + 1);
        changes *= q - 1;
    }
    return static_cast<int>((words + ball - 1) / ball);
}

// The fewest words of a stored code of q symbols with the guarantee, 0 when the library has none.
int LibrarySize(int q, int level) {
    int fewest = 0;
    for (const covering::LibraryCode& code : covering::CodeLibrary()) {
        const int words = static_cast<int>(code.words.size());
        if (code.q == q && code.level == level && (fewest == 0 || words < fewest)) fewest = words;
    }
    return fewest;
}

// On a full product every candidate looks alike and the program's bound is the sphere bound; the
// published bound stored beside it lies between that and the smallest code the library holds, and
// is named as the source only where it says more.
TEST(GuaranteeLowerBound, FullProductsGetTheSphereBoundAndAPublishedOneNotAboveTheLibrary) {
    const std::vector<std::vector<int>> alphabets = {
        {4, 0, 1}, {6, 9, 14}, {4, 0, 1, 5}, {2, 8, 11, 13}, {4, 0, 1, 5, 9}, {15, 3, 7, 12, 0}};
    for (const std::vector<int>& scores : alphabets) {
        const int q = static_cast<int>(scores.size());
        Alphabets same;
        same.fill(scores);
        const std::vector<std::uint32_t> product = Product(same);
        for (int level = 3; level <= 5; ++level) {
            SCOPED_TRACE(testing::Message() << q << " scores, level " << level);
            const GuaranteeBound bound = GuaranteeLowerBound(product, level);
            EXPECT_EQ(bound.sphereCovering, ProductSphereBound(q, level));
            EXPECT_EQ(bound.computed, bound.sphereCovering);
            EXPECT_GE(bound.published, bound.computed);
            EXPECT_LE(bound.published, LibrarySize(q, level));
            EXPECT_EQ(bound.lower, std::max(bound.computed, bound.published));
            EXPECT_EQ(bound.publishedBy != nullptr, bound.published > bound.computed);
        }
    }
    // The perfect code: the program proves the optimum itself.
    Alphabets five;
    five.fill({4, 0, 1, 5, 9});
    const GuaranteeBound perfect = GuaranteeLowerBound(Product(five), 5);
    EXPECT_EQ(perfect.lower, 625);
    EXPECT_EQ(perfect.publishedBy, nullptr);
}

// A mistyped figure shows here: every stored bound is above the sphere bound (else it says nothing)
// and not above the best code known, published or in the library.
TEST(GuaranteeLowerBound, EveryPublishedBoundLiesBetweenTheSphereBoundAndTheBestCode) {
    int stored = 0;
    for (const int q : {3, 4, 5, 6, 7, 8, 16})
        for (int level = 3; level <= 5; ++level) {
            SCOPED_TRACE(testing::Message() << q << " scores, level " << level);
            const PublishedBound published = PublishedProductBound(q, level);
            if (published.lines == 0) continue;
            ++stored;
            ASSERT_NE(published.source, nullptr);
            EXPECT_GE(published.lines, ProductSphereBound(q, level));
            EXPECT_LE(published.lines, covering::PublishedBestSize(q, level));
            if (LibrarySize(q, level) > 0) {
                EXPECT_LE(published.lines, LibrarySize(q, level));
            }
        }
    EXPECT_EQ(stored, 19);
    const PublishedBound six = PublishedProductBound(6, 4);
    EXPECT_EQ(six.lines, 133);
    EXPECT_STREQ(six.source, "Haas, Halupczok and Schlage-Puchta 2009");
    EXPECT_EQ(PublishedProductBound(6, 5).lines, 1578);
}

// Without a full product of 3 to 5 scores no published bound applies: the bound is the program's.
TEST(GuaranteeLowerBound, OtherSetsGetOnlyTheComputedBound) {
    Alphabets ternary;
    ternary.fill({4, 0, 1});
    std::vector<std::uint32_t> allButOne = Product(ternary);
    allButOne.pop_back();
    Alphabets mixed = ternary;
    mixed[5] = {4, 0, 1, 5};
    Alphabets binary;
    binary.fill({4, 0});
    for (const std::vector<std::uint32_t>& candidates : {allButOne, Product(mixed), Product(binary)}) {
        const GuaranteeBound bound = GuaranteeLowerBound(candidates, 4);
        EXPECT_EQ(bound.published, 0) << candidates.size() << " candidates";
        EXPECT_EQ(bound.publishedBy, nullptr);
        EXPECT_EQ(bound.lower, bound.computed);
        EXPECT_GE(bound.computed, bound.sphereCovering);
    }
}

TEST(GuaranteeLowerBound, TrivialSets) {
    EXPECT_EQ(GuaranteeLowerBound({}, 5).lower, 0);
    const std::vector<std::uint32_t> one{0x123456};
    EXPECT_EQ(GuaranteeLowerBound(one, 3).lower, 1);
    const std::vector<std::uint32_t> three{1, 2, 0x100000};
    EXPECT_EQ(GuaranteeLowerBound(three, 6).lower, 3) << "level 6 keeps every candidate";
    EXPECT_EQ(GuaranteeLowerBound(three, 5).lower, 2) << "1 and 2 share five scores, 0x100000 is apart";
}

}  // namespace
}  // namespace kombinator
