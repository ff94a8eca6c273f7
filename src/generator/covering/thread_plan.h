#pragma once
// How the optimiser shares its threads and its time between the searches: a pure function of the
// number of threads, the symmetry groups found and whether a library code fits the candidates whole.

#include <cstddef>
#include <vector>

namespace kombinator::covering {

// Where a line-by-line search starts: the smallest of the documented scan, the greedy and the
// library's system, or the greedy's own.
enum class SearchStart { Smallest, Greedy };

struct ThreadWork {
    // Symmetry groups (numbers into the groups found) searched on orbits in turn before the line-by-line
    // search polishes the best union found; none for a thread that only searches line by line.
    std::vector<std::size_t> groups;
    // The line-by-line search's start when no union of orbits was found, or for a thread without groups.
    SearchStart start = SearchStart::Smallest;
    // The start replaces a union of orbits that is not smaller.
    bool keepsSmallerStart = false;
};

struct ThreadPlan {
    std::vector<ThreadWork> threads;
    double orbitShare = 0;  // of the time left when a thread begins its orbits, for all of them

    // The share of that time up to the end of a thread's k-th group of `count`: the first group, the
    // likeliest to do best, has three fifths of it and the others split the rest.
    double GroupEnd(std::size_t k, std::size_t count) const {
        const double part = count == 1 ? 1.0 : 0.6 + 0.4 * static_cast<double>(k) / static_cast<double>(count - 1);
        return orbitShare * part;
    }
};

// `threads` >= 1 searches; `groups` symmetry groups, best first.
ThreadPlan PlanThreads(int threads, std::size_t groups, bool codeFits);

}  // namespace kombinator::covering
