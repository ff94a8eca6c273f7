#pragma once
// CandidateSet: every candidate of a FilterRun, not only the first 30,000 the store keeps. One bit
// per Combination (2^24 bits, 2 MiB), row f holding the second halves of first half f, so the bits
// in memory order are the canonical order. Rank and select (how many members lie below a
// Combination, the k-th member) are a look-up in running counts and one word's bits.

#include <bit>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "model/combination.h"
#include "model/half_set.h"

namespace kombinator {

class CandidateSet {
public:
    static constexpr int RowCount = HalfCount;  // one row per first half
    static constexpr std::size_t WordCount = static_cast<std::size_t>(RowCount) * HalfSetWords;

    // An empty set.
    CandidateSet();
    CandidateSet(const CandidateSet& other);
    CandidateSet& operator=(const CandidateSet& other);
    CandidateSet(CandidateSet&&) noexcept = default;
    CandidateSet& operator=(CandidateSet&&) noexcept = default;
    ~CandidateSet() = default;

    // The set of a list of canonical indices (repeats count once).
    static CandidateSet FromCanonical(std::span<const std::uint32_t> canonical);
    // All 16,777,216 Combinations.
    static CandidateSet Everything();

    void Clear();
    void Insert(std::uint32_t canonical);
    // Row `first` becomes `seconds`, which has `count` members.
    void SetRow(int first, const HalfSet& seconds, int count);
    void ClearRow(int first);

    bool Contains(std::uint32_t canonical) const {
        return (words_[canonical >> 6] >> (canonical & 63)) & 1u;
    }
    std::span<const std::uint64_t, HalfSetWords> RowWords(int first) const {
        return std::span<const std::uint64_t, HalfSetWords>(words_.get() + Offset(first), HalfSetWords);
    }
    HalfSet Row(int first) const;

    // The number of members; after a change, valid again once the counts are summed.
    std::int64_t Count() const { return rowBegin_[RowCount]; }
    bool Empty() const { return Count() == 0; }

    // Sums the rows' counts that Count, Rank and Select read; call after Insert, SetRow, ClearRow.
    void BuildCounts();

    // How many members lie below `canonical` in canonical order (0..Count()).
    std::int64_t Rank(std::uint32_t canonical) const;
    // The member with `rank` members below it; rank must lie in 0..Count()-1.
    std::uint32_t Select(std::int64_t rank) const;

    // Calls f(canonical) for every member in canonical order; f returns false to stop.
    template <class F>
    void ForEach(F&& f) const {
        for (std::size_t w = 0; w < WordCount; ++w)
            for (std::uint64_t bits = words_[w]; bits != 0; bits &= bits - 1)
                if (!f(static_cast<std::uint32_t>(64 * w + static_cast<std::size_t>(std::countr_zero(bits)))))
                    return;
    }
    // The members, in canonical order.
    std::vector<std::uint32_t> Members() const;
    // The first members in canonical order, at most `limit` of them.
    std::vector<std::uint32_t> FirstMembers(std::int64_t limit) const;

    const std::uint64_t* Words() const { return words_.get(); }

    friend bool operator==(const CandidateSet& a, const CandidateSet& b);

private:
    static constexpr std::size_t Offset(int first) { return static_cast<std::size_t>(first) * HalfSetWords; }

    std::unique_ptr<std::uint64_t[]> words_;
    std::unique_ptr<std::uint16_t[]> rowCount_;  // the members of each row, kept by every change
    // rowBegin_[f]: the members of rows below f; rowBegin_[RowCount] the count.
    std::unique_ptr<std::int64_t[]> rowBegin_;
};

}  // namespace kombinator
