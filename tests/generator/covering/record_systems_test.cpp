/*
 * Tests the covering-code library, the optimiser on products and filtered sets, the candidate
 * symmetry groups and the orbit search. Each library code is checked for distinct words and full
 * coverage of its q^6 product by brute force. OptimiseGuarantee is then expected to reach the
 * library's sizes on products of q scores a match, and to keep the guarantee within the greedy's
 * size on mixed and filtered sets. Symmetry generators must be agreement-preserving permutations
 * of candidate indices. Orbit search must take whole orbits, and the optimiser must be repeatable
 * for a fixed seed and valid when stopped at any moment.
 */
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "generator/covering/candidate_symmetry.h"
#include "generator/covering/covering_code_library.h"
#include "generator/covering/guarantee_optimiser.h"
#include "generator/covering/orbit_search.h"
#include "covering_test_support.h"

namespace kombinator {
namespace {

using test::Alphabets;
using test::ExpectGuarantee;
using test::Moves;
using test::Product;


// q scores at every match, a different choice of them at each.
Alphabets Scattered(int q, std::uint32_t seed) {
    // Each position shuffles 0..15 and keeps the first q, so every position has exactly q scores
    // but a different set of them; the seed makes the choice repeatable, and q must not exceed 16.
    std::mt19937 random(seed);
    Alphabets allowed;
    for (auto& a : allowed) {
        std::vector<int> all(16);
        for (int i = 0; i < 16; ++i) all[static_cast<std::size_t>(i)] = i;
        std::shuffle(all.begin(), all.end(), random);
        a.assign(all.begin(), all.begin() + q);
    }
    return allowed;
}

// Counts positions whose home and away goals are equal; Combination::at is indexed from 1 here.
int Draws(std::uint32_t c) {
    const Combination x = CombinationFromCanonical(c);
    int draws = 0;
    for (int p = 1; p <= PositionCount; ++p) draws += x.at(p).home == x.at(p).away ? 1 : 0;
    return draws;
}

// Skips a code when words × q^6 exceeds 12 million comparisons. For example, 17 words over q = 3
// cost 17 × 729 = 12,393.
TEST(CodeLibrary, EveryCodeCoversItsWholeProduct) {
    for (const covering::LibraryCode& code : covering::CodeLibrary()) {
        SCOPED_TRACE(testing::Message() << "q " << code.q << ", level " << code.level);
        const auto& words = covering::CodeWords(code);
        // Word against word where that takes at most some 12 million comparisons; the codes of more
        // words are checked by bitmaps in covering_code_library_test.cpp.
        std::size_t product = 1;
        // q^6 words in the product, e.g. 15,625 for q = 5.
        for (int p = 0; p < PositionCount; ++p) product *= static_cast<std::size_t>(code.q);
        if (words.size() * product > 12'000'000) continue;
        // Duplicate words would collapse in the set and make its size smaller than the word count.
        std::set<std::array<std::uint8_t, PositionCount>> distinct(words.begin(), words.end());
        EXPECT_EQ(distinct.size(), words.size());
        // x runs as an odometer over every word with letters 0..q-1.
        std::array<std::uint8_t, PositionCount> x{};
        int uncovered = 0;
        for (;;) {
            const bool covered = std::any_of(words.begin(), words.end(), [&](const auto& w) {
                int agree = 0;
                for (std::size_t p = 0; p < PositionCount; ++p) agree += w[p] == x[p] ? 1 : 0;
                return agree >= code.level;
            });
            uncovered += covered ? 0 : 1;
            std::size_t p = PositionCount;
            while (p > 0 && ++x[p - 1] == code.q) x[--p] = 0;
            if (p == 0) break;
        }
        EXPECT_EQ(uncovered, 0);
    }
}

// The seed q·10 + level gives each case its own scattered alphabets, and the expected sizes must
// hold for any of them. For q = 5 at level 5, one line covers itself plus 6 × 4 words differing in
// one position, so 15,625 / 25 = 625 lines are needed and the library's code meets that count
// exactly.
TEST(RecordSystems, ProductsGetTheBestKnownSizesForAnyChoiceOfScores) {
    const struct {
        int q, level;
        std::size_t size;
    } cases[] = {{3, 5, 73}, {3, 4, 17}, {3, 3, 6},  {4, 5, 256}, {4, 4, 52},
                 {4, 3, 14}, {5, 5, 625}, {5, 4, 111}, {5, 3, 25}};
    for (const auto& c : cases) {
        const std::vector<std::uint32_t> candidates = Product(Scattered(c.q, static_cast<std::uint32_t>(c.q * 10 + c.level)));
        SCOPED_TRACE(testing::Message() << c.q << " scores a match, level " << c.level);
        const OptimisedSystem result = OptimiseGuarantee(candidates, c.level, Moves(20), 1);
        EXPECT_EQ(static_cast<std::size_t>(result.librarySize), c.size);
        EXPECT_LE(result.lines.size(), c.size);
        ExpectGuarantee(candidates, result.lines, c.level);
        EXPECT_LE(static_cast<std::size_t>(result.lowerBound), result.lines.size());
        if (c.q == 5 && c.level == 5) {
            EXPECT_EQ(result.lowerBound, 625) << "the perfect code is optimal";
        }
    }
}

// atMost of 0 means no library size is known, and the cap becomes the plain greedy's size.
TEST(RecordSystems, MixedProductsAndFilteredSetsKeepTheGuarantee) {
    // Six to three scores a match (the library's six-score code projected), fewer scores at some
    // matches, and the four-score product cut to one to three draws.
    const Alphabets mixed{std::vector<int>{4, 0, 5, 9, 8, 1}, {4, 0, 1, 5, 9}, {4, 0, 1, 5, 9}, {4, 0, 1, 5}, {4, 0, 1, 5},
                          {4, 0, 1}};
    // Alphabet sizes 4, 2, 3, 4, 1, 3: position five allows a single score, so 288 candidates in
    // all.
    const Alphabets uneven{std::vector<int>{0, 5, 10, 15}, {1, 4}, {2, 7, 11}, {0, 3, 12, 13}, {6}, {5, 9, 14}};
    // The 4^6 product of four scores filtered to Combinations with one to three draws.
    std::vector<std::uint32_t> draws;
    for (const std::uint32_t c : Product(Alphabets{std::vector<int>{4, 0, 1, 5}, {4, 0, 1, 5}, {4, 0, 1, 5}, {4, 0, 1, 5},
                                                   {4, 0, 1, 5}, {4, 0, 1, 5}}))
        if (Draws(c) >= 1 && Draws(c) <= 3) draws.push_back(c);
    const struct {
        const char* name;
        std::vector<std::uint32_t> candidates;
        int level;
        std::size_t atMost;  // the library's size where it is known, otherwise the greedy's
    } cases[] = {
        {"mixed", Product(mixed), 4, 240},
        {"mixed", Product(mixed), 3, 0},
        {"uneven", Product(uneven), 5, 0},
        {"uneven", Product(uneven), 4, 0},
        {"draws", draws, 4, 0},
        {"draws", draws, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << ", level " << c.level);
        const OptimisedSystem result = OptimiseGuarantee(c.candidates, c.level, Moves(100), 3);
        ExpectGuarantee(c.candidates, result.lines, c.level);
        EXPECT_LE(result.lines.size(), c.atMost ? c.atMost : MaxCoverageGreedy(c.candidates, c.level).size());
        EXPECT_LE(static_cast<std::size_t>(result.lowerBound), result.lines.size());
        if (c.atMost) {
            EXPECT_LE(static_cast<std::size_t>(result.librarySize), c.atMost);
        }
    }
}

// 1-0 0-0 0-1 1-1 at every match, without the Combinations of exactly two draws.
std::vector<std::uint32_t> NotTwoDraws() {
    // Filters the full product of four scores at every position by Draws, dropping exactly the
    // Combinations with two draws, so the set is not a product.
    std::vector<std::uint32_t> out;
    for (const std::uint32_t c : Product(Alphabets{std::vector<int>{4, 0, 1, 5}, {4, 0, 1, 5}, {4, 0, 1, 5}, {4, 0, 1, 5},
                                                   {4, 0, 1, 5}, {4, 0, 1, 5}}))
        if (Draws(c) != 2) out.push_back(c);
    return out;
}

// A generator is an index map: image[i] is the index of the candidate that candidate i goes to.
// The test checks that it is one-to-one and that 2000 random pairs keep their AgreeCount after
// mapping.
TEST(SymmetryGroups, GeneratorsKeepTheCandidatesAndTheirAgreement) {
    const std::vector<std::uint32_t> draws = NotTwoDraws();
    for (const std::vector<std::uint32_t>& candidates : {Product(Scattered(4, 7)), draws}) {
        const auto groups = covering::SymmetryGroups(candidates, 5, 20);
        ASSERT_FALSE(groups.empty());
        std::mt19937 random(3);
        for (const covering::CandidateGroup& group : groups)
            for (const std::vector<std::uint32_t>& image : group.generators) {
                SCOPED_TRACE(group.name);
                ASSERT_EQ(image.size(), candidates.size());
                EXPECT_EQ(std::set<std::uint32_t>(image.begin(), image.end()).size(), image.size()) << "not one-to-one";
                for (int k = 0; k < 2000; ++k) {
                    const std::size_t i = random() % candidates.size(), j = random() % candidates.size();
                    ASSERT_EQ(AgreeCount(CombinationFromCanonical(candidates[i]), CombinationFromCanonical(candidates[j])),
                              AgreeCount(CombinationFromCanonical(candidates[image[i]]),
                                         CombinationFromCanonical(candidates[image[j]])));
                }
            }
    }
    // Three candidates that no nontrivial map keeps agreement-preserving, so no group may be
    // reported.
    EXPECT_TRUE(covering::SymmetryGroups(std::vector<std::uint32_t>{0x000001, 0x000012, 0x000123}, 5, 20).empty())
        << "no map of these three keeps them";
}

TEST(OrbitSearch, GivesAUnionOfOrbitsThatCovers) {
    // Four scores a match: the cyclic shift with the scalars of GF(4) has orbits of up to 18 lines.
    const std::vector<std::uint32_t> candidates = Product(Scattered(4, 11));
    const auto groups = covering::SymmetryGroups(candidates, 4, 4);
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups.front().name, "shift+scale");
    // The same Buckets serve as both arguments of the search.
    const covering::Buckets cover(candidates, 4);
    const covering::CandidateOrbits orbits = covering::OrbitsOf(candidates.size(), groups.front());
    covering::OrbitSearchLimits limits;
    limits.iterations = 300;
    // OrbitSearch returns candidate indices, which are mapped to canonical values and sorted
    // before the guarantee check.
    const std::vector<std::uint32_t> lines = covering::OrbitSearch(cover, cover, orbits, 5, limits);
    std::vector<std::uint32_t> system;
    for (const std::uint32_t i : lines) system.push_back(candidates[i]);
    std::sort(system.begin(), system.end());
    ExpectGuarantee(candidates, system, 4);
    const std::set<std::uint32_t> chosen(lines.begin(), lines.end());
    // Every chosen index must bring its whole orbit, so the result is a union of orbits.
    for (const std::uint32_t i : lines)
        for (const std::uint32_t member : orbits.Members(orbits.orbit[i]))
            EXPECT_TRUE(chosen.count(member)) << "an orbit taken only in part";
    EXPECT_LE(system.size(), 64u);
}

// Equal move budgets and seeds must give identical lines and orbit size; a positive orbitSize
// shows the symmetry path was used.
TEST(RecordSystems, SameSeedAndMovesGiveTheSameSystemOnOrbits) {
    const std::vector<std::uint32_t> candidates = NotTwoDraws();
    const auto first = OptimiseGuarantee(candidates, 4, Moves(300), 9);
    const auto second = OptimiseGuarantee(candidates, 4, Moves(300), 9);
    EXPECT_EQ(first.lines, second.lines);
    EXPECT_EQ(first.orbitSize, second.orbitSize);
    EXPECT_GT(first.orbitSize, 0) << "the set has symmetries";
}

// The 60-second budget is long enough that the stop flag, set after 0 to 400 ms, is what normally
// ends each run; whatever moment it lands, the returned lines must still cover every candidate.
TEST(RecordSystems, AStopAtAnyMomentGivesAValidSystem) {
    const std::vector<std::uint32_t> candidates = NotTwoDraws();
    OptimiseBudget unlimited;
    unlimited.seconds = 60;
    for (const int level : {5, 3})
        for (const int afterMs : {0, 5, 50, 400}) {
            SCOPED_TRACE(testing::Message() << "level " << level << ", stopped after " << afterMs << " ms");
            std::atomic<bool> stop{false};
            std::jthread stopper([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
                stop = true;
            });
            const std::vector<std::uint32_t> system = OptimiseGuarantee(candidates, level, unlimited, 1, {}, &stop).lines;
            stopper.join();
            ExpectGuarantee(candidates, system, level);
        }
}

}  // namespace
}  // namespace kombinator
