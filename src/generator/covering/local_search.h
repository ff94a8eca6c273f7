#pragma once
// The tabu search both of the optimiser's searches run, line by line and on orbits: on a fixed cost
// it lowers the weight of the candidates left uncovered; whenever none is left it records the system
// and takes some away; stuck for too long, it goes back to its best and takes away at random.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <vector>

#include "generator/base/random.h"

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

// Moves a search may go without a new low of the uncovered weight before it goes back to its best:
// Search::kStallMoves, and this many more for each item chosen.
inline constexpr std::uint64_t StallMovesPerItem = 20;

// How long an item taken out stays out: a few moves, more for larger systems.
inline std::uint64_t TabuTenure(Random& random, std::size_t chosen) {
    return 1 + random.Below(std::min<std::size_t>(10, 1 + chosen / 8));
}

// The item with the smallest key(item), ties taken uniformly at random: what a search takes away.
template <class Key>
std::uint32_t Weakest(const std::vector<std::uint32_t>& items, Key&& key, Random& random) {
    using Value = decltype(key(items[0]));
    std::uint32_t pick = items[0];
    Value fewest = std::numeric_limits<Value>::max();
    std::uint32_t ties = 0;
    for (const std::uint32_t k : items) {
        const Value value = key(k);
        if (value < fewest) {
            fewest = value;
            pick = k;
            ties = 1;
        } else if (value == fewest && random.Below(++ties) == 0) {
            pick = k;
        }
    }
    return pick;
}

// The loop, for a search that starts from a recorded system that covers everything. Search has:
// kStallMoves; Covered() (nothing left uncovered); UncoveredWeight(); Chosen() (items chosen);
// Record() (keeps the system as the best, true when smaller); BestCost(); TakeAway() (items out
// until the cost is below the best); Step(iteration, bestUncovered) (one move); RestartFromBest().
template <class Search>
void RunTabu(Search& search, const SearchLimits& limits) {
    const auto met = [&] {
        return limits.lowerBound && search.BestCost() <= limits.lowerBound->load(std::memory_order_relaxed);
    };
    std::int64_t bestUncovered = 0;
    std::uint64_t iteration = 0;
    std::uint64_t lastLow = 0;  // the move that last reached a new low of the uncovered weight
    for (;;) {
        if (search.Covered()) {
            if (search.Record() && limits.sharedBest) {
                std::int32_t seen = limits.sharedBest->load();
                const std::int32_t size = search.BestCost();
                while (size < seen && !limits.sharedBest->compare_exchange_weak(seen, size)) {
                }
            }
            if (search.Chosen() <= 1 || met()) return;
            search.TakeAway();
            bestUncovered = search.UncoveredWeight();
            lastLow = iteration;
            continue;
        }
        if (limits.iterations != 0 && iteration >= limits.iterations) return;
        // Every move: on a large set at gw 3 one move alone may walk millions of neighbours.
        if ((limits.stop && limits.stop->load(std::memory_order_relaxed)) ||
            std::chrono::steady_clock::now() >= limits.deadline || met())
            return;
        ++iteration;
        search.Step(iteration, bestUncovered);
        if (search.UncoveredWeight() < bestUncovered) {
            bestUncovered = search.UncoveredWeight();
            lastLow = iteration;
        } else if (iteration - lastLow > Search::kStallMoves + StallMovesPerItem * search.Chosen()) {
            search.RestartFromBest();
            bestUncovered = search.UncoveredWeight();
            lastLow = iteration;
        }
    }
}

}  // namespace kombinator::covering
