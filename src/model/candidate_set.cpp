#include "model/candidate_set.h"

#include <algorithm>
#include <cstring>

namespace kombinator {

namespace {

// The position of the set bit with `rank` set bits below it in `word` (which has more than rank).
int SelectInWord(std::uint64_t word, int rank) {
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

CandidateSet::CandidateSet()
    : words_(new std::uint64_t[WordCount]()),
      rowBegin_(new std::int64_t[RowCount + 1]()),
      wordBegin_(new std::uint16_t[WordCount]()) {}

CandidateSet::CandidateSet(const CandidateSet& other) : CandidateSet() { *this = other; }

CandidateSet& CandidateSet::operator=(const CandidateSet& other) {
    if (this == &other) return *this;
    if (!words_) *this = CandidateSet();
    std::memcpy(words_.get(), other.words_.get(), WordCount * sizeof(std::uint64_t));
    std::memcpy(rowBegin_.get(), other.rowBegin_.get(), (RowCount + 1) * sizeof(std::int64_t));
    std::memcpy(wordBegin_.get(), other.wordBegin_.get(), WordCount * sizeof(std::uint16_t));
    return *this;
}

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
    set.BuildCounts();
    return set;
}

void CandidateSet::Clear() {
    std::fill(words_.get(), words_.get() + WordCount, 0);
    BuildCounts();
}

void CandidateSet::Insert(std::uint32_t canonical) { words_[canonical >> 6] |= std::uint64_t{1} << (canonical & 63); }

void CandidateSet::SetRow(int first, const HalfSet& seconds) {
    std::memcpy(words_.get() + Offset(first), seconds.words.data(), sizeof(seconds.words));
}

HalfSet CandidateSet::Row(int first) const {
    HalfSet row;
    std::memcpy(row.words.data(), words_.get() + Offset(first), sizeof(row.words));
    return row;
}

void CandidateSet::ClearRow(int first) {
    std::fill(words_.get() + Offset(first), words_.get() + Offset(first + 1), 0);
}

void CandidateSet::BuildCounts() {
    std::int64_t total = 0;
    for (int f = 0; f < RowCount; ++f) {
        rowBegin_[f] = total;
        int inRow = 0;
        for (std::size_t w = Offset(f); w < Offset(f + 1); ++w) {
            wordBegin_[w] = static_cast<std::uint16_t>(inRow);
            inRow += std::popcount(words_[w]);
        }
        total += inRow;
    }
    rowBegin_[RowCount] = total;
}

std::int64_t CandidateSet::Rank(std::uint32_t canonical) const {
    if (canonical >= static_cast<std::uint32_t>(CombinationCount)) return Count();
    const std::size_t w = canonical >> 6;
    const std::uint64_t below = (std::uint64_t{1} << (canonical & 63)) - 1;
    return rowBegin_[canonical >> 12] + wordBegin_[w] + std::popcount(words_[w] & below);
}

std::uint32_t CandidateSet::Select(std::int64_t rank) const {
    // The last row that begins at or below the rank and is not empty holds it.
    const std::int64_t* rows = rowBegin_.get();
    const int f = static_cast<int>(std::upper_bound(rows, rows + RowCount, rank) - rows) - 1;
    const auto r = static_cast<std::uint16_t>(rank - rows[f]);
    const std::uint16_t* words = wordBegin_.get() + Offset(f);
    const int w = static_cast<int>(std::upper_bound(words, words + HalfSetWords, r) - words) - 1;
    const std::uint64_t word = words_[Offset(f) + static_cast<std::size_t>(w)];
    return static_cast<std::uint32_t>(f) * HalfCount + static_cast<std::uint32_t>(64 * w) +
           static_cast<std::uint32_t>(SelectInWord(word, r - words[w]));
}

std::vector<std::uint32_t> CandidateSet::Members() const { return FirstMembers(Count()); }

std::vector<std::uint32_t> CandidateSet::FirstMembers(std::int64_t limit) const {
    std::vector<std::uint32_t> members;
    members.reserve(static_cast<std::size_t>(std::clamp<std::int64_t>(limit, 0, Count())));
    if (limit <= 0) return members;
    ForEach([&](std::uint32_t c) {
        members.push_back(c);
        return static_cast<std::int64_t>(members.size()) < limit;
    });
    return members;
}

bool operator==(const CandidateSet& a, const CandidateSet& b) {
    return std::memcmp(a.words_.get(), b.words_.get(), CandidateSet::WordCount * sizeof(std::uint64_t)) == 0;
}

}  // namespace kombinator
