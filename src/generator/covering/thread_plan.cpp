#include "generator/covering/thread_plan.h"

#include <algorithm>
#include <utility>

namespace kombinator::covering {

ThreadPlan PlanThreads(int threads, std::size_t groups, bool codeFits) {
    // The first threads search on orbits and then polish their best line by line; any other thread
    // searches line by line from the start, every second one from the greedy's. On a product of the
    // allowed scores the library's code fits whole and the plain search does best from it, so one
    // thread keeps to it (mixed profile, gw 4: 206 lines beside the orbits, 191 so); a set cut by
    // other filters gets a patched code, and the orbits do better there.
    const auto orbitThreads = static_cast<std::size_t>(
        std::min<std::size_t>(static_cast<std::size_t>(threads > 1 && codeFits ? threads - 1 : threads), groups));
    ThreadPlan plan;
    // On the only thread the orbit searches take two fifths of the time, else seven tenths, and the
    // polish the rest: on s6 one group given twice the time gained more than a second group did.
    plan.orbitShare = threads == 1 ? 0.4 : 0.7;
    for (std::size_t t = 0; t < static_cast<std::size_t>(threads); ++t) {
        ThreadWork work;
        if (t < orbitThreads) {
            // Every thread starts with the first group, on a seed of its own, then takes the others in turn;
            // the first polishes the smaller of its orbits' best and the start, the others their own best,
            // or the greedy's system when no union of orbits was found.
            work.groups.push_back(0);
            for (std::size_t g = t + 1; g < groups; g += orbitThreads) work.groups.push_back(g);
            work.start = t == 0 ? SearchStart::Smallest : SearchStart::Greedy;
            work.keepsSmallerStart = t == 0;
        } else {
            work.start = (t - orbitThreads) % 2 == 1 ? SearchStart::Greedy : SearchStart::Smallest;
        }
        plan.threads.push_back(std::move(work));
    }
    return plan;
}

}  // namespace kombinator::covering
