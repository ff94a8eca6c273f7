/*
 * Stores CandidateSet's members as bits and keeps a rank and select index over them. Rows of
 * HalfSetWords words, one per first half, sit in canonical order. rowCount_ follows each Insert,
 * SetRow and ClearRow. rowBegin_ holds running totals that only BuildCounts refreshes, so Count,
 * Rank and Select read old totals until it is called. Select binary-searches rowBegin_ for the
 * row, walks words by popcount, then finds the bit with SelectInWord.
 */
#include "model/candidate_set.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kombinator {

namespace {

// The position of the set bit with `rank` set bits below it in `word` (which has more than rank).
int SelectInWord(std::uint64_t word, int rank) {
    // Halves into the 32-, 16- then 8-bit part holding the wanted bit, then clears the lowest set
    // bits rank times. For 0b1011 at rank 2: 1011 to 1010 to 1000, giving bit 3.
    int base = 0;
    for (int width = 32; width >= 8; width /= 2) {
        const std::uint64_t low = word & ((std::uint64_t{1} << width) - 1);
        const int n = std::popcount(low);
        if (rank >= n) {
            rank -= n;
            word >>= width;
            base += width;
        } else {
            word = low;
        }
    }
    for (; rank > 0; --rank) word &= word - 1;
    return base + std::countr_zero(word);
}

}  // namespace

// The trailing () zero-fills every array, so a new set is empty with Count 0.
CandidateSet::CandidateSet()
    : words_(new std::uint64_t[WordCount]()),
      rowCount_(new std::uint16_t[RowCount]()),
      rowBegin_(new std::int64_t[RowCount + 1]()) {}

// Delegates first so the buffers exist before the copy.
CandidateSet::CandidateSet(const CandidateSet& other) : CandidateSet() { *this = other; }

CandidateSet& CandidateSet::operator=(const CandidateSet& other) {
    if (this == &other) return *this;
    // A moved-from set has null buffers, so a fresh set is assigned first to give it storage for
    // the memcpy.
    if (!words_) *this = CandidateSet();
    std::memcpy(words_.get(), other.words_.get(), WordCount * sizeof(std::uint64_t));
    std::memcpy(rowBegin_.get(), other.rowBegin_.get(), (RowCount + 1) * sizeof(std::int64_t));
    std::memcpy(rowCount_.get(), other.rowCount_.get(), RowCount * sizeof(std::uint16_t));
    return *this;
}

// Indices at or above CombinationCount are skipped.
CandidateSet CandidateSet::FromCanonical(std::span<const std::uint32_t> canonical) {
    CandidateSet set;
    for (const std::uint32_t c : canonical)
        if (c < static_cast<std::uint32_t>(CombinationCount)) set.Insert(c);
    set.BuildCounts();
    return set;
}

CandidateSet CandidateSet::Everything() {
    CandidateSet set;
    std::fill(set.words_.get(), set.words_.get() + WordCount, ~std::uint64_t{0});
    // Every row is full, HalfCount members each.
    std::fill(set.rowCount_.get(), set.rowCount_.get() + RowCount, static_cast<std::uint16_t>(HalfCount));
    set.BuildCounts();
    return set;
}

void CandidateSet::Clear() {
    std::fill(words_.get(), words_.get() + WordCount, 0);
    std::fill(rowCount_.get(), rowCount_.get() + RowCount, 0);
    BuildCounts();
}

void CandidateSet::Insert(std::uint32_t canonical) {
    std::uint64_t& word = words_[canonical >> 6];
    const std::uint64_t bit = std::uint64_t{1} << (canonical & 63);
    // A repeat insert returns here, so rowCount_ rises once per member.
    if (word & bit) return;
    word |= bit;
    ++rowCount_[FirstHalf(canonical)];
}

void CandidateSet::SetRow(int first, const HalfSet& seconds, int count) {
#if defined(__SSE2__)
    // Written past the caches: the FilterRun's own tables stay in them while 2 MiB of rows go out.
    auto* out = reinterpret_cast<__m128i*>(words_.get() + Offset(first));
    // HalfSetWords/2 sixteen-byte stores fill the row. The unaligned load allows seconds at any
    // address.
    for (int i = 0; i < HalfSetWords / 2; ++i)
        _mm_stream_si128(out + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(seconds.words.data()) + i));
#else
    std::memcpy(words_.get() + Offset(first), seconds.words.data(), sizeof(seconds.words));
#endif
    // The count is stored as given, not counted from the bits.
    rowCount_[first] = static_cast<std::uint16_t>(count);
}

HalfSet CandidateSet::Row(int first) const {
    HalfSet row;
    std::memcpy(row.words.data(), words_.get() + Offset(first), sizeof(row.words));
    return row;
}

void CandidateSet::ClearRow(int first) {
    // A row already empty is left alone: the run after a run with the same settings writes nothing.
    if (rowCount_[first] == 0) return;
    // Offset(first + 1) is the end of this row.
    std::fill(words_.get() + Offset(first), words_.get() + Offset(first + 1), 0);
    rowCount_[first] = 0;
}

void CandidateSet::BuildCounts() {
#if defined(__SSE2__)
    _mm_sfence();  // the rows written past the caches are in memory before anyone reads them
#endif
    std::int64_t total = 0;
    // Counts 3, 0 and 5 give begins 0, 3 and 3, with a total of 8.
    for (int f = 0; f < RowCount; ++f) {
        rowBegin_[f] = total;
        total += rowCount_[f];
    }
    rowBegin_[RowCount] = total;
}

std::int64_t CandidateSet::Rank(std::uint32_t canonical) const {
    // A value past every Combination ranks above all members.
    if (canonical >= static_cast<std::uint32_t>(CombinationCount)) return Count();
    const std::size_t row = Offset(FirstHalf(canonical));
    const std::size_t w = canonical >> 6;
    std::int64_t rank = rowBegin_[FirstHalf(canonical)];
    // Adds whole words from the row's start up to the word holding canonical, then the bits below
    // it in that word. This works because a row's words are contiguous in canonical order.
    for (std::size_t v = row; v < w; ++v) rank += std::popcount(words_[v]);
    return rank + std::popcount(words_[w] & ((std::uint64_t{1} << (canonical & 63)) - 1));
}

std::uint32_t CandidateSet::Select(std::int64_t rank) const {
    // The last row that begins at or below the rank holds it (an empty row shares its begin with the next).
    const std::int64_t* rows = rowBegin_.get();
    // With begins 0, 3, 3, 8, rank 3 gives f=2: the empty row 1 is passed over, and row 2 holds
    // ranks 3..7.
    const int f = static_cast<int>(std::upper_bound(rows, rows + RowCount, rank) - rows) - 1;
    int r = static_cast<int>(rank - rows[f]);
    std::size_t w = Offset(f);
    // Words are skipped while the remaining rank is at least their member count.
    for (int n = std::popcount(words_[w]); r >= n; n = std::popcount(words_[++w])) r -= n;
    return static_cast<std::uint32_t>(64 * w) + static_cast<std::uint32_t>(SelectInWord(words_[w], r));
}

std::vector<std::uint32_t> CandidateSet::Members() const { return FirstMembers(Count()); }

std::vector<std::uint32_t> CandidateSet::FirstMembers(std::int64_t limit) const {
    std::vector<std::uint32_t> members;
    members.reserve(static_cast<std::size_t>(std::clamp<std::int64_t>(limit, 0, Count())));
    // A limit of zero or below gives an empty list. Otherwise the callback stops once the limit is
    // reached.
    if (limit <= 0) return members;
    ForEach([&](std::uint32_t c) {
        members.push_back(c);
        return static_cast<std::int64_t>(members.size()) < limit;
    });
    return members;
}

bool operator==(const CandidateSet& a, const CandidateSet& b) {
    // Only the bits are compared, not the counts, which BuildCounts may not yet have summed.
    return std::memcmp(a.words_.get(), b.words_.get(), CandidateSet::WordCount * sizeof(std::uint64_t)) == 0;
}

}  // namespace kombinator
