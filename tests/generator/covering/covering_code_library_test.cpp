/*
 * Checks the stored covering codes and the functions that fit them to a choice of scores per
 * match. Uncovered is the common judge: for every set of `level` Positions it marks, in one
 * bitmap, the scores each line holds there. It then counts the Combinations of a product whose
 * scores match no line on any such set, that is, which agree with no line in `level` Positions.
 * FirstScores, Scattered and Bits build the score choices, and every test encodes words and lines
 * as 24-bit Combinations with one 4-bit score per Position, the first Position highest.
 */
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <set>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "generator/covering/covering_code_library.h"
#include "covering_test_support.h"

namespace kombinator {
namespace {

using test::Alphabets;
using test::Product;

// The Combinations of the product of the allowed scores that no line covers at `level`, counted with
// one bitmap per set of `level` Positions keyed by the scores there: C(6, level) look-ups a Combination.
// With `sample` set, only that many Combinations drawn at random (seeded) are looked at.
std::size_t Uncovered(const Alphabets& allowed, const std::vector<std::uint32_t>& lines, int level,
                      std::size_t sample = 0) {
    // One entry per 6-bit mask with `level` bits set. Position p's nibble sits at shift 4 x
    // (PositionCount - 1 - p), so the first Position is the top nibble.
    std::vector<std::array<int, PositionCount>> subsets;  // the shifts of each subset's score nibbles
    for (unsigned mask = 0; mask < 64; ++mask) {
        if (std::popcount(mask) != level) continue;
        std::array<int, PositionCount> shifts{};
        int k = 0;
        for (int p = 0; p < PositionCount; ++p)
            if (mask >> p & 1) shifts[static_cast<std::size_t>(k++)] = 4 * (PositionCount - 1 - p);
        subsets.push_back(shifts);
    }
    // Each subset gets 16^level keys. At level 3 that is 20 subsets x 4096 keys = 81920 bits.
    const std::size_t keys = std::size_t{1} << (4 * level);
    std::vector<std::uint64_t> seen(subsets.size() * keys / 64 + 1);
    // The key starts with the subset index and appends the `level` scores at its Positions, giving
    // s x 16^level plus the scores' number, so each subset owns its own key range.
    auto bit = [&](std::size_t s, std::uint32_t c) {
        std::size_t k = s;
        for (int i = 0; i < level; ++i) k = k << 4 | (c >> subsets[s][static_cast<std::size_t>(i)] & 15u);
        return k;
    };
    for (const std::uint32_t line : lines)
        for (std::size_t s = 0; s < subsets.size(); ++s) seen[bit(s, line) / 64] |= std::uint64_t{1} << bit(s, line) % 64;
    // A Combination is covered when, on some subset, its scores match some line's scores exactly.
    auto covered = [&](std::uint32_t c) {
        for (std::size_t s = 0; s < subsets.size(); ++s)
            if (seen[bit(s, c) / 64] >> bit(s, c) % 64 & 1) return true;
        return false;
    };
    std::size_t uncovered = 0;
    if (sample > 0) {
        // Seed 7 fixes the sample, so a sampled run looks at the same Combinations every time.
        std::mt19937 random(7);
        for (std::size_t k = 0; k < sample; ++k) {
            std::uint32_t c = 0;
            for (const std::vector<int>& scores : allowed)
                c = c << 4 | static_cast<std::uint32_t>(scores[random() % scores.size()]);
            uncovered += covered(c) ? 0 : 1;
        }
        return uncovered;
    }
    // Every Combination of the product, the last Position turning fastest.
    std::array<std::size_t, PositionCount> at{};
    for (;;) {
        std::uint32_t c = 0;
        for (std::size_t p = 0; p < PositionCount; ++p) c = c << 4 | static_cast<std::uint32_t>(allowed[p][at[p]]);
        uncovered += covered(c) ? 0 : 1;
        std::size_t p = PositionCount;
        while (p > 0 && ++at[p - 1] == allowed[p - 1].size()) at[--p] = 0;
        if (p == 0) return uncovered;
    }
}

// Every Position allows the scores 0 to q - 1.
Alphabets FirstScores(int q) {
    Alphabets allowed;
    for (auto& a : allowed)
        for (int s = 0; s < q; ++s) a.push_back(s);
    return allowed;
}

// Score sets of the given sizes, scattered over the 16 scores, a different choice at each match.
Alphabets Scattered(const std::array<int, PositionCount>& sizes, std::uint32_t seed) {
    // Each Position shuffles the 16 scores and keeps the first sizes[p], so the choices differ
    // from match to match but are fixed by the seed.
    std::mt19937 random(seed);
    Alphabets allowed;
    for (std::size_t p = 0; p < PositionCount; ++p) {
        std::vector<int> all(16);
        for (int i = 0; i < 16; ++i) all[static_cast<std::size_t>(i)] = i;
        std::shuffle(all.begin(), all.end(), random);
        allowed[p].assign(all.begin(), all.begin() + sizes[p]);
    }
    return allowed;
}

// Bit s of a Position's mask is set when score s is allowed there.
std::array<std::uint16_t, PositionCount> Bits(const Alphabets& allowed) {
    std::array<std::uint16_t, PositionCount> bits{};
    for (std::size_t p = 0; p < PositionCount; ++p)
        for (const int s : allowed[p]) bits[p] = static_cast<std::uint16_t>(bits[p] | 1u << s);
    return bits;
}

// Under the sanitizers the whole space (16,777,216 Combinations a code) is looked at on a seeded sample.
#ifdef KOMBINATOR_SANITIZED
constexpr std::size_t kWholeSpaceSample = 1'000'000;
#else
// Zero means Uncovered walks every Combination instead of sampling.
constexpr std::size_t kWholeSpaceSample = 0;
#endif

TEST(CodeLibrary, EveryCodeCoversItsWholeProductCheckedByBitmaps) {
    const struct {
        int q, level;
        std::size_t size;
    } expected[] = {{3, 3, 6},   {3, 4, 17},   {3, 5, 73},   {4, 3, 14},   {4, 4, 52},   {4, 5, 256},
                    {5, 3, 25},  {5, 4, 111},  {5, 4, 125},  {5, 5, 625},  {6, 3, 44},  {6, 4, 216},  {6, 4, 240},
                    {6, 5, 2336}, {7, 3, 74}, {7, 4, 343}, {8, 4, 512},  {16, 3, 896}, {16, 4, 10752}};
    // The library must hold exactly these codes, in this order.
    const auto& library = covering::CodeLibrary();
    ASSERT_EQ(library.size(), std::size(expected));
    for (std::size_t i = 0; i < library.size(); ++i) {
        const covering::LibraryCode& code = library[i];
        SCOPED_TRACE(testing::Message() << "q " << code.q << ", level " << code.level << ": " << code.origin);
        EXPECT_EQ(code.q, expected[i].q);
        EXPECT_EQ(code.level, expected[i].level);
        EXPECT_EQ(code.words.size(), expected[i].size);
        std::vector<std::uint32_t> lines;
        for (const covering::CodeWord& w : code.words) {
            std::uint32_t c = 0;
            for (const std::uint8_t symbol : w) {
                ASSERT_LT(symbol, code.q);
                // Words become lines with symbol i as the i-th nibble from the top, the same
                // encoding Uncovered reads.
                c = c << 4 | symbol;
            }
            lines.push_back(c);
        }
        EXPECT_EQ(std::set<std::uint32_t>(lines.begin(), lines.end()).size(), lines.size()) << "a word repeats";
        // Only the q = 16 codes, with 16^6 Combinations each, are ever sampled.
        EXPECT_EQ(Uncovered(FirstScores(code.q), lines, code.level, code.q == 16 ? kWholeSpaceSample : 0), 0u);
    }
}

// The help and the README name these as the stored systems below the published best: a code that
// loses its place below the table, or one added without its source, shows here.
TEST(CodeLibrary, TheProgramsOwnFindsCarryTheirDateAndBeatThePublishedTables) {
    const struct {
        int q, level;
        std::size_t size;
        std::int32_t published;
    } below[] = {{5, 4, 111, 125}, {6, 4, 216, 274}, {6, 4, 240, 274}, {7, 3, 74, 77}};
    std::size_t seen = 0;
    for (const covering::LibraryCode& code : covering::CodeLibrary()) {
        SCOPED_TRACE(testing::Message() << "q " << code.q << ", level " << code.level << ": " << code.origin);
        // PublishedBestSize must know the q and level of every stored code.
        const std::int32_t published = covering::PublishedBestSize(code.q, code.level);
        ASSERT_GT(published, 0);
        // The origin string decides the kind of code. The program's own finds must carry a date in
        // `found`, while published codes must have none and be no smaller than their table.
        if (std::string_view(code.origin).starts_with("found by this program")) {
            EXPECT_NE(code.found, nullptr) << "a find of the program without its date";
        } else {
            EXPECT_EQ(code.found, nullptr);
            EXPECT_GE(code.words.size(), static_cast<std::size_t>(published)) << "a published code below its own table";
        }
        // Only codes smaller than the published best are counted. Each must appear in `below` with
        // the same size and table entry, and `seen` must equal the number of entries there, so
        // none of them can be missing.
        if (static_cast<std::int32_t>(code.words.size()) >= published) continue;
        ++seen;
        const bool listed = std::any_of(std::begin(below), std::end(below), [&](const auto& b) {
            return b.q == code.q && b.level == code.level && b.size == code.words.size() && b.published == published;
        });
        EXPECT_TRUE(listed) << code.words.size() << " lines against the published " << published;
    }
    EXPECT_EQ(seen, std::size(below));
}

TEST(CodeLibrary, ProductCodeFitsAnyChoiceOfScores) {
    const struct {
        std::array<int, PositionCount> sizes;
        int level;
        std::size_t size;  // exactly this many lines for q scores at every match, otherwise at most
    } cases[] = {
        {{3, 3, 3, 3, 3, 3}, 5, 73},
        {{4, 4, 4, 4, 4, 4}, 3, 14},
        {{5, 5, 5, 5, 5, 5}, 4, 111},
        {{6, 6, 6, 6, 6, 6}, 3, 44},
        {{6, 6, 6, 6, 6, 6}, 4, 216},
        {{6, 6, 6, 6, 6, 6}, 5, 2336},
        {{7, 7, 7, 7, 7, 7}, 3, 74},
        {{7, 7, 7, 7, 7, 7}, 4, 343},
        {{8, 8, 8, 8, 8, 8}, 4, 512},
        // Projected where a match allows fewer scores than the code has symbols.
        {{7, 7, 7, 6, 6, 6}, 4, 343},
        {{8, 8, 5, 4, 3, 2}, 4, 512},
        {{6, 6, 6, 5, 5, 5}, 5, 2336},
        {{16, 12, 9, 5, 3, 1}, 3, 896},
        {{16, 11, 2, 1, 3, 7}, 4, 10752},
    };
    for (const auto& c : cases) {
        // The seed is sizes[0] x 10 + level, so each case gets its own fixed choice of scores.
        const Alphabets allowed = Scattered(c.sizes, static_cast<std::uint32_t>(c.sizes[0] * 10 + c.level));
        SCOPED_TRACE(testing::Message() << c.sizes[0] << "," << c.sizes[1] << "," << c.sizes[2] << "," << c.sizes[3]
                                        << "," << c.sizes[4] << "," << c.sizes[5] << " scores, level " << c.level);
        const std::vector<std::uint32_t> lines = covering::ProductCode(Bits(allowed), c.level);
        // With equal sizes the size must be exactly the code's. Otherwise the case is projected
        // onto fewer scores and must not exceed the code's size.
        if (std::all_of(c.sizes.begin(), c.sizes.end(), [&](int q) { return q == c.sizes[0]; })) {
            EXPECT_EQ(lines.size(), c.size);
        } else {
            EXPECT_LE(lines.size(), c.size);
        }
        EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
        EXPECT_EQ(std::adjacent_find(lines.begin(), lines.end()), lines.end()) << "a line repeats";
        const std::vector<std::uint32_t> product = Product(allowed);
        // std::binary_search relies on Product returning its Combinations sorted.
        for (const std::uint32_t line : lines)
            ASSERT_TRUE(std::binary_search(product.begin(), product.end(), line)) << "a line outside the product";
        EXPECT_EQ(Uncovered(allowed, lines, c.level), 0u);
    }
}

TEST(CodeLibrary, ProductCodeOfTheWholeSpaceIsTheLiftedCodeAsItStands) {
    // Symbol s of the 16 is the score 4 x home goals + away goals, the program's own score number.
    const Alphabets all = FirstScores(16);
    for (const int level : {3, 4}) {
        const std::vector<std::uint32_t> lines = covering::ProductCode(Bits(all), level);
        const auto& library = covering::CodeLibrary();
        const auto code = std::find_if(library.begin(), library.end(),
                                       [&](const covering::LibraryCode& k) { return k.q == 16 && k.level == level; });
        ASSERT_NE(code, library.end());
        std::vector<std::uint32_t> words;
        for (const covering::CodeWord& w : code->words) {
            std::uint32_t c = 0;
            for (const std::uint8_t symbol : w) c = c << 4 | symbol;
            words.push_back(c);
        }
        // The stored words are sorted so they can be compared with ProductCode's sorted lines.
        std::sort(words.begin(), words.end());
        EXPECT_EQ(lines, words);
    }
}

TEST(CodeLibrary, ProductCodeIsEmptyWhereNoCodeFits) {
    // The library table above has no code for seven scores at level 5, for sixteen at level 5, or
    // for any code at level 6.
    EXPECT_TRUE(covering::ProductCode(Bits(FirstScores(7)), 5).empty()) << "no code for seven scores at 5";
    EXPECT_TRUE(covering::ProductCode(Bits(FirstScores(16)), 5).empty());
    EXPECT_TRUE(covering::ProductCode(Bits(FirstScores(9)), 6).empty());
    std::array<std::uint16_t, PositionCount> none = Bits(FirstScores(3));
    // Position 4 gets an empty mask, which leaves an empty product.
    none[4] = 0;
    EXPECT_TRUE(covering::ProductCode(none, 4).empty()) << "a match that allows nothing";
}

TEST(CodeLibrary, SeedsTheOptimiserOnProductsTheFormerCodesDidNotFit) {
    const struct {
        std::array<int, PositionCount> sizes;
        int level;
        std::size_t atMost;  // the code's own size
    } cases[] = {{{6, 6, 6, 5, 5, 5}, 5, 2336}, {{8, 8, 8, 4, 3, 2}, 4, 512}, {{16, 16, 4, 3, 2, 1}, 3, 896}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sizes[0] << " scores at the first match, level " << c.level);
        const Alphabets allowed = Scattered(c.sizes, 5);
        const std::vector<std::uint32_t> candidates = Product(allowed);
        // Buckets built over the candidates at the level, passed to LibrarySeed.
        const covering::Buckets cover(candidates, c.level);
        // The seed holds indices into candidates, not Combinations, so each index is checked
        // against the size and mapped back to its Combination.
        const std::vector<std::uint32_t> seed = covering::LibrarySeed(candidates, c.level, cover, 1);
        ASSERT_FALSE(seed.empty());
        EXPECT_LE(seed.size(), c.atMost);
        std::vector<std::uint32_t> lines;
        for (const std::uint32_t i : seed) {
            ASSERT_LT(i, candidates.size());
            lines.push_back(candidates[i]);
        }
        EXPECT_EQ(std::set<std::uint32_t>(lines.begin(), lines.end()).size(), lines.size()) << "a line repeats";
        // The seeded lines alone must cover the whole product.
        EXPECT_EQ(Uncovered(allowed, lines, c.level), 0u);
    }
}

}  // namespace
}  // namespace kombinator
