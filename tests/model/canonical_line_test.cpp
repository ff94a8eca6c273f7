/*
 * Checks how a Combination packs into a 24-bit canonical line, one hex digit per Position's score
 * index with Position one as the highest digit. It also checks the round trips of a line through
 * records, halves and single-score edits. ScoreSign is checked against OutcomeSign, and a
 * CandidateStore is written by FillStore and read back by CanonicalLines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/combination.h"
#include "model/stores.h"

namespace kombinator {
namespace {

// "1-0 2-2 0-3 1-1 3-0 0-1": ScoreIndexes 4 10 3 5 12 1.
constexpr Combination Sample() {
    // Score indexes 4, 10, 3, 5, 12, 1 become the hex digits 4 A 3 5 C 1 of the line.
    Combination c;
    const int scores[6] = {4, 10, 3, 5, 12, 1};
    for (int p = 0; p < PositionCount; ++p) c.scores[static_cast<std::size_t>(p)] = ScoreFromIndex(scores[p]);
    return c;
}

TEST(CanonicalLine, PositionOneIsTheHighestDigitAndTheHalvesSplitAtPositionFour) {
    constexpr CanonicalLine line = CanonicalIndex(Sample());
    // Reading the six digits with Position one highest gives 0x4A35C1. Positions one to three form
    // FirstHalf 0x4A3 and the rest form SecondHalf 0x5C1.
    static_assert(line == 0x4A35C1u);
    static_assert(FirstHalf(line) == 0x4A3 && SecondHalf(line) == 0x5C1);
    static_assert(LineFromHalves(0x4A3, 0x5C1) == line);
    static_assert(HalfScore(0x4A3, 0) == 4 && HalfScore(0x4A3, 1) == 10 && HalfScore(0x4A3, 2) == 3);
    const int scores[6] = {4, 10, 3, 5, 12, 1};
    for (int p = 0; p < PositionCount; ++p) EXPECT_EQ(ScoreAt(line, p), static_cast<std::uint32_t>(scores[p])) << p;
    // WithScore replaces one digit. Position 0 set to 15 gives 0xFA35C1, and Position 5, the
    // lowest digit, set to 0 gives 0x4A35C0.
    EXPECT_EQ(WithScore(line, 0, 15), 0xFA35C1u);
    EXPECT_EQ(WithScore(line, 5, 0), 0x4A35C0u);
    // Two all-ones halves give 0xFFFFFF, the last line, 16777215.
    EXPECT_EQ(LineFromHalves(4095, 4095), static_cast<CanonicalLine>(CombinationCount - 1));
}

TEST(CanonicalLine, EveryFormOfALineGivesTheSameLineBack) {
    // Every score at every Position, across both halves.
    for (CanonicalLine line = 0; line < static_cast<CanonicalLine>(CombinationCount); line += 4099) {
        const Combination c = CombinationFromCanonical(line);
        ASSERT_EQ(CanonicalIndex(c), line);
        const CombinationRecord r = ToRecord(c);
        ASSERT_EQ(LineFromRecord(r.data()), line);
        // Writing the record straight from the line must give the same bytes as ToRecord of the
        // Combination.
        CombinationRecord written{};
        WriteLineRecord(line, written.data());
        ASSERT_EQ(written, r);
        for (int p = 0; p < PositionCount; ++p)
            ASSERT_EQ(ScoreAt(line, p), static_cast<std::uint32_t>(ScoreIndex(c.scores[static_cast<std::size_t>(p)])));
        ASSERT_EQ(LineFromHalves(FirstHalf(line), SecondHalf(line)), line);
    }
}

TEST(CanonicalLine, ScoreSignIsTheOutcomeSign) {
    for (int s = 0; s < ScoreCount; ++s) EXPECT_EQ(ScoreSign(s), OutcomeSign(ScoreFromIndex(s))) << s;
    // 2-0 is a home win (sign 1), 1-1 a draw (0) and 0-3 an away win (2).
    EXPECT_EQ(ScoreSign(ScoreIndex({2, 0})), 1);
    EXPECT_EQ(ScoreSign(ScoreIndex({1, 1})), 0);
    EXPECT_EQ(ScoreSign(ScoreIndex({0, 3})), 2);
}

TEST(CanonicalLine, StoreGivesItsFirstCountLinesClampedToTheCapacity) {
    auto store = std::make_unique<CandidateStore>();
    std::vector<CanonicalLine> lines;
    // 559 is odd, so k * 559 modulo 2^24 gives a distinct line for every k below 2^24.
    for (std::uint32_t k = 0; k < StoreCapacity + 5u; ++k) lines.push_back(k * 559u % static_cast<std::uint32_t>(CombinationCount));
    // FillStore writes at most StoreCapacity records and returns how many it wrote, so the five
    // extra lines are dropped.
    EXPECT_EQ(FillStore(*store, lines), StoreCapacity);
    // Records are numbered from 1: At(2) holds lines[1].
    EXPECT_EQ(store->At(2), CombinationFromCanonical(lines[1]));
    EXPECT_EQ(CanonicalLines(*store, 3), std::vector<CanonicalLine>(lines.begin(), lines.begin() + 3));
    // A count above the capacity is clamped, and a count of zero or below gives an empty list.
    EXPECT_EQ(CanonicalLines(*store, 20000000), std::vector<CanonicalLine>(lines.begin(), lines.begin() + StoreCapacity));
    EXPECT_TRUE(CanonicalLines(*store, 0).empty());
    EXPECT_TRUE(CanonicalLines(*store, -1).empty());

    // A shorter fill keeps the records after it.
    const std::vector<CanonicalLine> two = {7, 8};
    // A fill of two overwrites only records 1 and 2, so record 3 still holds lines[2].
    EXPECT_EQ(FillStore(*store, two), 2);
    EXPECT_EQ(CanonicalLines(*store, 3), (std::vector<CanonicalLine>{7, 8, lines[2]}));
}

}  // namespace
}  // namespace kombinator
