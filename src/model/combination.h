#pragma once
// The value types every part of Kombinator passes around: scores, signs, Combinations and the
// CanonicalLine, the form a coupon line works in.

#include <array>
#include <cstdint>

namespace kombinator {

inline constexpr int PositionCount = 6;
inline constexpr int ScoreCount = 16;                 // 4 home goal counts x 4 away goal counts
inline constexpr std::int32_t CombinationCount = 16777216;  // 4^12

struct MatchScore {
    std::uint8_t home = 0;  // 0..3
    std::uint8_t away = 0;  // 0..3
    friend bool operator==(const MatchScore&, const MatchScore&) = default;
};

// 4 x home + away: the order of every 16-entry score table.
constexpr int ScoreIndex(MatchScore s) { return 4 * s.home + s.away; }
constexpr MatchScore ScoreFromIndex(int index) {
    return MatchScore{static_cast<std::uint8_t>(index / 4), static_cast<std::uint8_t>(index % 4)};
}

// 1 home win, 0 draw, 2 away win.
constexpr std::uint8_t OutcomeSign(MatchScore s) {
    return s.home > s.away ? 1 : (s.home == s.away ? 0 : 2);
}
// The OutcomeSign of a score given by its ScoreIndex.
constexpr std::uint8_t ScoreSign(int index) { return OutcomeSign(ScoreFromIndex(index)); }
// Column of a sign in the type grid and on screen: "1", "0", "2".
constexpr int SignColumn(std::uint8_t sign) { return sign == 1 ? 0 : (sign == 0 ? 1 : 2); }

// Six MatchScores; positions are 1-based in the documentation, scores[0] is Position 1.
struct Combination {
    std::array<MatchScore, PositionCount> scores{};
    MatchScore& at(int position) { return scores[position - 1]; }
    const MatchScore& at(int position) const { return scores[position - 1]; }
    friend bool operator==(const Combination&, const Combination&) = default;
};

// A coupon line as the program works with it: its canonical index, the 24-bit number of the six
// ScoreIndexes (the 12-digit base-4 number home1 away1 ... away6), Position 1 highest. Ordering
// these numbers is the canonical order. The 12-byte record is only the stored form.
using CanonicalLine = std::uint32_t;

// A half of a line is a 12-bit number of three ScoreIndexes, the earlier Position highest: the first
// half holds Positions 1-3, the second Positions 4-6, and a line is first * 4096 + second.
inline constexpr int HalfBits = 12;

// Where the ScoreIndex of scores[p] sits in a line: a table of these reads a set of Positions fast.
constexpr int ScoreShift(int p) { return 4 * (PositionCount - 1 - p); }
constexpr std::uint32_t ScoreAtShift(CanonicalLine line, int shift) { return (line >> shift) & 15u; }
// The ScoreIndex (0..15) of scores[p], that is of Position p + 1 (p 0..5).
constexpr std::uint32_t ScoreAt(CanonicalLine line, int p) { return ScoreAtShift(line, ScoreShift(p)); }
// The line with scores[p] replaced by the ScoreIndex `score`.
constexpr CanonicalLine WithScore(CanonicalLine line, int p, std::uint32_t score) {
    const int shift = ScoreShift(p);
    return (line & ~(CanonicalLine{15} << shift)) | (score << shift);
}
constexpr int FirstHalf(CanonicalLine line) { return static_cast<int>(line >> HalfBits); }
constexpr int SecondHalf(CanonicalLine line) { return static_cast<int>(line & 4095u); }
constexpr CanonicalLine LineFromHalves(int first, int second) {
    return (static_cast<CanonicalLine>(first) << HalfBits) | static_cast<CanonicalLine>(second);
}
// The ScoreIndex of the k-th Position (k 0..2) of a half.
constexpr int HalfScore(int half, int k) { return (half >> (4 * (2 - k))) & 15; }

constexpr CanonicalLine CanonicalIndex(const Combination& c) {
    CanonicalLine n = 0;
    for (const MatchScore& s : c.scores) n = n * 16 + static_cast<CanonicalLine>(ScoreIndex(s));
    return n;
}
constexpr Combination CombinationFromCanonical(CanonicalLine line) {
    Combination c;
    for (int p = 0; p < PositionCount; ++p) c.scores[static_cast<std::size_t>(p)] = ScoreFromIndex(static_cast<int>(ScoreAt(line, p)));
    return c;
}

// The stored form: 12 bytes, home then away goals of Positions 1..6.
using CombinationRecord = std::array<std::uint8_t, 12>;

constexpr CombinationRecord ToRecord(const Combination& c) {
    CombinationRecord r{};
    for (int p = 0; p < PositionCount; ++p) {
        r[2 * p] = c.scores[p].home;
        r[2 * p + 1] = c.scores[p].away;
    }
    return r;
}
constexpr Combination FromRecord(const CombinationRecord& r) {
    Combination c;
    for (int p = 0; p < PositionCount; ++p) c.scores[p] = MatchScore{r[2 * p], r[2 * p + 1]};
    return c;
}

// The record of a line and back, without a Combination in between.
constexpr CanonicalLine LineFromRecord(const std::uint8_t* record) {
    CanonicalLine n = 0;
    for (int p = 0; p < PositionCount; ++p) n = n * 16 + 4u * record[2 * p] + record[2 * p + 1];
    return n;
}
constexpr void WriteLineRecord(CanonicalLine line, std::uint8_t* record) {
    for (int p = 0; p < PositionCount; ++p) {
        const std::uint32_t s = ScoreAt(line, p);
        record[2 * p] = static_cast<std::uint8_t>(s >> 2);
        record[2 * p + 1] = static_cast<std::uint8_t>(s & 3u);
    }
}

// Number of Positions in which two Combinations have the same exact score (0..6).
constexpr int AgreeCount(const Combination& a, const Combination& b) {
    int n = 0;
    for (int p = 0; p < PositionCount; ++p) n += a.scores[p] == b.scores[p] ? 1 : 0;
    return n;
}

}  // namespace kombinator
