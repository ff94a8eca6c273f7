#pragma once
// The optimiser's local search line by line: on a fixed number of lines it lowers the candidates left
// uncovered, and whenever none is left it records the system and takes a line away.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

#include "generator/covering_neighbourhoods.h"

namespace kombinator::covering {

// When a search ends: after its moves, at its deadline, on the stop flag or once its best meets the
// lower bound; every better size it finds lowers the shared best.
struct SearchLimits {
    std::uint64_t iterations = 0;  // moves; 0 for no limit
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();  // of the moves
    const std::atomic<bool>* stop = nullptr;
    const std::atomic<std::int32_t>* lowerBound = nullptr;  // ends once its best meets it
    std::atomic<std::int32_t>* sharedBest = nullptr;        // lowered to every better size it finds
};

// The smallest system found (candidate numbers, in no set order) from `start` (candidate numbers that
// cover every candidate); `start` itself when no move finds a smaller one. `cover` holds the n candidates
// by the scores of every set of L matches, `near` by those of every set of five.
std::vector<std::uint32_t> LineSearch(const Buckets& cover, const Buckets& near, std::size_t n,
                                      const std::vector<std::uint32_t>& start, std::uint64_t seed,
                                      const SearchLimits& limits);

}  // namespace kombinator::covering
