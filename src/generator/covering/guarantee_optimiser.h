#pragma once
// Optimised guarantee systems: the same guarantee as the guarantee reduction with as few lines as
// the time allows. The best of a max-coverage greedy and a system seeded from the library of known
// codes gives the start, a tabu search then takes lines away; beside it a search on unions of orbits
// of the candidates' symmetries, polished line by line afterwards.

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "model/combination.h"

namespace kombinator {

struct OptimiseBudget {
    double seconds = 20.0;         // wall-clock limit of the whole run; <= 0 for none
    std::uint64_t iterations = 0;  // moves of each search; 0 for no limit (then seconds must be set)
    int threads = 0;               // independent searches; 0 for one per core, at most two
};

// Called on the caller's thread a few times a second and once at the end:
// the size of the best valid system so far and the seconds used.
using OptimiseProgress = std::function<void(std::int32_t bestSize, double seconds)>;
// Called on the caller's thread with a valid system (canonical indices, canonical order) as soon as
// one is known, the documented scan's within moments of the start, and again whenever a smaller one
// is known before the searches begin: something to show while they run.
using OptimiseSystemReport = std::function<void(std::span<const std::uint32_t> lines)>;

// Above this many candidates the searches that keep a neighbourhood a candidate are left out: the
// library's code for a full product (at once), else the best of the max-coverage greedy (to the
// deadline) and the documented scan.
inline constexpr std::size_t OptimiserSearchLimit = 1000000;
// Above this many candidates the lower bound is the sphere bound of the largest ball alone.
inline constexpr std::size_t OptimiserBoundLimit = 300000;

struct OptimisedSystem {
    std::vector<std::uint32_t> lines;  // canonical indices, in canonical order
    std::int32_t lowerBound = 0;       // proven: no system of the same candidates and guarantee is smaller
    const char* lowerBoundSource = nullptr;  // the publication that proved lowerBound; nullptr: this program did
    std::int32_t librarySize = 0;      // lines of the system seeded from the library of codes; 0 when none fits
    std::int32_t orbitSize = 0;        // lines of the best union of orbits before polishing; 0 when none was searched
};

// The optimiser's one entry point. The lines: canonical indices of a subset of `candidates` (distinct
// canonical indices) such that every candidate agrees in at least `level` (3..5) Positions with a
// member; never more members than the guarantee reduction keeps for the same candidates in the same
// order. Level 6 (or a single candidate) gives the candidates themselves. Beside them a proven lower
// bound (never above the size); a run that meets the bound ends at once. Deterministic for the same
// seed, iteration budget and thread count as long as the time limit and the stop flag do not end it
// first; a stop at any moment still gives a valid system. The lines are in canonical order. A run
// ends within its time limit and a few seconds for any number of candidates up to 16,777,216; where
// the candidates are the full product of the scores they allow at each Position and a library code
// fits, that code is the answer at once above OptimiserSearchLimit and reported first below it.
OptimisedSystem OptimiseGuarantee(std::span<const std::uint32_t> candidates, int level, const OptimiseBudget& budget,
                                  std::uint64_t seed, const OptimiseProgress& progress = {},
                                  const std::atomic<bool>* stop = nullptr, const OptimiseSystemReport& systems = {});

// The max-coverage greedy alone: repeatedly the candidate that covers most uncovered candidates
// (the lowest canonical index among equals). For the benchmark's reference figures.
std::vector<std::uint32_t> MaxCoverageGreedy(std::span<const std::uint32_t> candidates, int level);

}  // namespace kombinator
