#pragma once
// What the optimiser's parts share: candidates grouped by their scores on every set of L Positions,
// and a walk over the candidates near one candidate.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "model/combination.h"

namespace kombinator::covering {

// The scores that the candidates allow at each Position, as bit sets (bit s for score s).
inline std::array<std::uint16_t, PositionCount> AllowedScores(std::span<const std::uint32_t> candidates) {
    std::array<std::uint16_t, PositionCount> allowed{};
    for (const std::uint32_t c : candidates)
        for (int p = 0; p < PositionCount; ++p)
            allowed[static_cast<std::size_t>(p)] |= static_cast<std::uint16_t>(1u << ScoreAt(c, p));
    return allowed;
}

// Whether the (distinct) candidates are every Combination of the scores they allow.
inline bool IsProduct(std::span<const std::uint32_t> distinct) {
    std::size_t product = 1;
    for (const std::uint16_t a : AllowedScores(distinct)) product *= static_cast<std::size_t>(std::popcount(a));
    return product == distinct.size();
}

// Candidates grouped, for every set of L Positions, by their scores on those Positions: the
// candidates that agree with candidate i in at least L Positions are the union of i's buckets.
class Buckets {
public:
    Buckets(std::span<const std::uint32_t> canonical, int level) : n_(canonical.size()) {
        std::vector<std::uint64_t> keyed(n_);
        for (unsigned mask = 0; mask < 64; ++mask) {
            if (std::popcount(mask) != level) continue;
            const std::size_t s = static_cast<std::size_t>(subsets_++);
            bucketOf_.resize(bucketOf_.size() + n_);
            for (std::size_t i = 0; i < n_; ++i) {
                std::uint64_t key = 0;
                for (int p = 0; p < PositionCount; ++p)
                    if (mask & (1u << p)) key = (key << 4) | ScoreAt(canonical[i], p);
                keyed[i] = key << 32 | i;
            }
            std::sort(keyed.begin(), keyed.end());
            for (std::size_t k = 0; k < n_; ++k) {
                if (k == 0 || keyed[k] >> 32 != keyed[k - 1] >> 32)
                    start_.push_back(static_cast<std::uint32_t>(items_.size()));
                const auto i = static_cast<std::uint32_t>(keyed[k]);
                bucketOf_[s * n_ + i] = static_cast<std::uint32_t>(start_.size() - 1);
                items_.push_back(i);
            }
        }
        start_.push_back(static_cast<std::uint32_t>(items_.size()));
    }

    int Subsets() const { return subsets_; }
    std::size_t BucketCount() const { return start_.size() - 1; }
    // The number (0..BucketCount-1, distinct over all subsets) of candidate i's bucket on subset s.
    std::uint32_t BucketId(int s, std::uint32_t i) const { return bucketOf_[static_cast<std::size_t>(s) * n_ + i]; }
    // Members of candidate i's bucket on subset s (i itself among them).
    std::span<const std::uint32_t> Bucket(int s, std::uint32_t i) const {
        const std::uint32_t b = BucketId(s, i);
        return {items_.data() + start_[b], items_.data() + start_[b + 1]};
    }

private:
    std::size_t n_;
    int subsets_ = 0;
    std::vector<std::uint32_t> bucketOf_;  // subsets x n: the bucket of each candidate on each subset
    std::vector<std::uint32_t> start_;     // first item of every bucket, and the end
    std::vector<std::uint32_t> items_;
};

// Visits each candidate that agrees with i (or with one of several) in >= L Positions once.
class NeighbourWalker {
public:
    explicit NeighbourWalker(std::size_t n) : stamp_(n, 0) {}

    template <class F>
    void Visit(const Buckets& buckets, std::uint32_t i, F&& f) {
        VisitAll(buckets, std::span<const std::uint32_t>(&i, 1), f);
    }

    template <class F>
    void VisitAll(const Buckets& buckets, std::span<const std::uint32_t> centres, F&& f) {
        if (++now_ == 0) {
            std::fill(stamp_.begin(), stamp_.end(), 0);
            now_ = 1;
        }
        for (const std::uint32_t i : centres)
            for (int s = 0; s < buckets.Subsets(); ++s)
                for (const std::uint32_t j : buckets.Bucket(s, i))
                    if (stamp_[j] != now_) {
                        stamp_[j] = now_;
                        f(j);
                    }
    }

private:
    std::vector<std::uint32_t> stamp_;
    std::uint32_t now_ = 0;
};

}  // namespace kombinator::covering
