#pragma once
// Systems from a candidate set of any size (1 to 16,777,216): the full system, the guarantee
// reduction's first-fit scan over the whole set and a max-coverage greedy whose gains are counted
// in the buckets of the L-subsets, so memory grows with the space's buckets, not with the set.

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/candidate_set.h"

namespace kombinator {

// The most lines a full system ("gw 6") of a large set may have.
inline constexpr std::int64_t FullSystemLimit = 1000000;

// Level 6: every candidate, in canonical order; nothing above FullSystemLimit candidates.
std::optional<std::vector<std::uint32_t>> LargeFullSystem(const CandidateSet& candidates);

// Levels 3..5: the guarantee reduction's scan over the whole set in canonical order: each candidate
// that no member so far shares `level` exact scores with becomes a member. The members in the order
// of appending, which is canonical order. Empty for an empty set. A stop ends the scan early: the
// members so far cover only the candidates scanned, so the caller drops them.
std::vector<std::uint32_t> LargeFirstFit(const CandidateSet& candidates, int level,
                                         const std::atomic<bool>* stop = nullptr);

// The most Combinations of the product of the scores allowed at each Position (bit sets) that one line
// of the product covers at `level` (3..6): every line of a product covers as many.
std::int64_t ProductBallSize(const std::array<std::uint16_t, PositionCount>& allowed, int level);

struct LargeGreedyResult {
    std::vector<std::uint32_t> lines;  // canonical order
    // ceil(candidates / the most candidates one line covers): no system of these candidates is smaller.
    // 0 when a stop or the deadline came before every gain was counted.
    std::int64_t lowerBound = 0;
    bool completed = true;  // false: a stop or the deadline cut the greedy short and the scan finished the system
};

// Levels 3..5: repeatedly the candidate that covers most uncovered candidates, the lowest canonical
// index among equals (the same lines as the optimiser's MaxCoverageGreedy). Gains are kept lazily
// and counted in O(1) from the uncovered candidates of every bucket. A stop or the deadline at any
// moment gives a valid system: the lines so far, completed by the first-fit scan of what is left.
LargeGreedyResult LargeMaxCoverageGreedy(
    const CandidateSet& candidates, int level, const std::atomic<bool>* stop = nullptr,
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max());

// The same greedy with its lines in the order it took them (the scan's after them when cut short): the
// optimiser's searches start from them in that order.
LargeGreedyResult LargeMaxCoverageGreedyInTakingOrder(
    const CandidateSet& candidates, int level, const std::atomic<bool>* stop = nullptr,
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max());

}  // namespace kombinator
