#pragma once
// The optimiser's local search line by line: on a fixed number of lines it lowers the candidates left
// uncovered, and whenever none is left it records the system and takes a line away.

#include <cstdint>
#include <vector>

#include "generator/covering/covering_neighbourhoods.h"
#include "generator/covering/local_search.h"

namespace kombinator::covering {

// The smallest system found (candidate numbers, in no set order) from `start` (candidate numbers that
// cover every candidate); `start` itself when no move finds a smaller one. `cover` holds the n candidates
// by the scores of every set of L matches, `near` by those of every set of five.
std::vector<std::uint32_t> LineSearch(const Buckets& cover, const Buckets& near, std::size_t n,
                                      const std::vector<std::uint32_t>& start, std::uint64_t seed,
                                      const SearchLimits& limits);

}  // namespace kombinator::covering
