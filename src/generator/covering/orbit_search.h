#pragma once
// The local search of the optimiser on unions of orbits of a symmetry group: a move puts in a whole
// orbit and takes out a whole orbit near it, at a cost of their sizes in lines.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

#include "generator/covering/candidate_symmetry.h"
#include "generator/covering/covering_neighbourhoods.h"
#include "generator/covering/local_search.h"

namespace kombinator::covering {

struct OrbitSearchLimits : SearchLimits {
    // of the greedy that starts the search: it may run past `deadline`, since its system is a result too
    std::chrono::steady_clock::time_point greedyDeadline = std::chrono::steady_clock::time_point::max();
};

// The smallest union of orbits found that covers every candidate (candidate numbers, in no set order):
// a greedy by newly covered candidates a line, then the tabu search; empty when the stop or the greedy's
// deadline ends the greedy. `cover` holds the candidates by
// the scores of every set of L matches, `near` by those of every set of five.
std::vector<std::uint32_t> OrbitSearch(const Buckets& cover, const Buckets& near, const CandidateOrbits& orbits,
                                       std::uint64_t seed, const OrbitSearchLimits& limits);

}  // namespace kombinator::covering
