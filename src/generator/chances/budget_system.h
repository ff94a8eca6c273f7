#pragma once
// Systems for a budget: at most N of the candidates with the highest chance that the best line
// has at least L hits, under the score model (weighted maximum coverage over all 16,777,216
// outcomes: a greedy start, then a local search for the time allowed).

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "model/chances_model.h"

namespace kombinator {

struct BudgetLimits {
    double seconds = 20.0;         // wall-clock limit of the whole run; <= 0 for none
    std::uint64_t iterations = 0;  // moves of the local search; 0 for no limit (then seconds must be set)
};

// Called on the caller's thread when a system is first found (within a second), a few times a
// second while the search improves it, and once at the end: its lines, its chance, the seconds used.
using BudgetProgress = std::function<void(std::int32_t lines, double chance, double seconds)>;

struct BudgetSystemResult {
    std::vector<std::uint32_t> lines;  // canonical indices, in canonical order
    double chance = 0;                 // the chance that the best line has at least `level` hits
};

// `candidates`: distinct canonical indices (repeats are ignored); budget >= 1; level 3..6. Never
// below the `budget` most probable candidates; lines that add no chance are left out, so the system
// may be smaller than the budget. At level 6 it is the most probable candidates. Deterministic for
// the same seed and iteration budget as long as the time limit and the stop flag do not end it first;
// a stop at any moment still gives the best system found.
BudgetSystemResult BudgetSystem(std::span<const std::uint32_t> candidates, std::int32_t budget, int level,
                                const PositionChances& chances, const BudgetLimits& limits, std::uint64_t seed,
                                const BudgetProgress& progress = {}, const std::atomic<bool>* stop = nullptr);

// The chance that some line agrees with the real outcome in at least `level` Positions, by halves.
double SystemChanceAtLeast(std::span<const std::uint32_t> lines, int level, const PositionChances& chances);

}  // namespace kombinator
