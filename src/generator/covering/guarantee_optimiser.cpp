#include "generator/covering/guarantee_optimiser.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <memory>
#include <mutex>
#include <queue>
#include <thread>

#include "generator/base/coverage_bitmaps.h"
#include "generator/covering/candidate_symmetry.h"
#include "generator/covering/cover_state.h"
#include "generator/covering/covering_code_library.h"
#include "generator/covering/covering_neighbourhoods.h"
#include "generator/covering/line_search.h"
#include "generator/covering/orbit_search.h"
#include "generator/base/random.h"
#include "generator/base/search_clock.h"
#include "generator/covering/thread_plan.h"
#include "generator/covering/guarantee_bound.h"
#include "generator/covering/large_systems.h"
#include "model/candidate_set.h"

namespace kombinator {

namespace {

using Clock = SearchClock::Clock;

using covering::Buckets;
using covering::NeighbourWalker;

// The guarantee reduction's first-fit scan, in the candidates' own order.
std::vector<std::uint32_t> FirstFit(std::span<const std::uint32_t> candidates, int level) {
    std::vector<std::uint32_t> members{candidates[0]};
    CoverageBitmaps coverage(level);
    coverage.Add(candidates[0]);
    for (const std::uint32_t c : candidates.subspan(1)) {
        if (coverage.Covers(c)) continue;
        coverage.Add(c);
        members.push_back(c);
    }
    return members;
}

// Max-coverage greedy over candidate numbers, gains kept lazily in a heap: a popped gain that is
// stale is recomputed and pushed back, which is sound because gains only shrink. Empty when stopped.
std::vector<std::uint32_t> Greedy(const Buckets& buckets, std::size_t n, const std::atomic<bool>* stop) {
    NeighbourWalker walker(n);
    std::vector<std::uint8_t> covered(n, 0);
    // Largest gain first, then the lowest candidate number.
    auto entry = [](std::uint32_t gain, std::uint32_t i) { return std::uint64_t{gain} << 32 | ~i; };
    std::vector<std::uint64_t> heap;
    heap.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        std::uint32_t gain = 0;
        walker.Visit(buckets, i, [&](std::uint32_t) { ++gain; });
        heap.push_back(entry(gain, i));
    }
    std::priority_queue<std::uint64_t> queue(std::less<std::uint64_t>(), std::move(heap));
    std::vector<std::uint32_t> chosen;
    std::size_t uncovered = n;
    std::uint32_t pops = 0;
    while (uncovered > 0 && !queue.empty()) {
        if ((++pops & 255u) == 0 && stop && stop->load(std::memory_order_relaxed)) return {};
        const std::uint64_t top = queue.top();
        queue.pop();
        const std::uint32_t i = ~static_cast<std::uint32_t>(top);
        const auto stored = static_cast<std::uint32_t>(top >> 32);
        std::uint32_t gain = 0;
        walker.Visit(buckets, i, [&](std::uint32_t j) { gain += covered[j] ? 0u : 1u; });
        if (gain != stored) {
            if (gain > 0) queue.push(entry(gain, i));
            continue;
        }
        chosen.push_back(i);
        walker.Visit(buckets, i, [&](std::uint32_t j) {
            if (!covered[j]) {
                covered[j] = 1;
                --uncovered;
            }
        });
    }
    return chosen;
}

// Independent searches: as the budget says, or one per core, at most two.
int ThreadsOf(const OptimiseBudget& budget) {
    return budget.threads > 0 ? budget.threads : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 2);
}

std::vector<std::uint32_t> Sorted(std::vector<std::uint32_t> v) {
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

std::vector<std::uint32_t> MaxCoverageGreedy(std::span<const std::uint32_t> candidates, int level) {
    std::vector<std::uint32_t> sorted = Sorted({candidates.begin(), candidates.end()});
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    if (level >= PositionCount || sorted.size() <= 1) return sorted;
    const Buckets buckets(sorted, level);
    std::vector<std::uint32_t> members;
    for (const std::uint32_t i : Greedy(buckets, sorted.size(), nullptr)) members.push_back(sorted[i]);
    return Sorted(std::move(members));
}

OptimisedSystem OptimiseGuarantee(std::span<const std::uint32_t> candidates, int level, const OptimiseBudget& budget,
                                  std::uint64_t seed, const OptimiseProgress& progress,
                                  const std::atomic<bool>* stop, const OptimiseSystemReport& systems) {
    const SearchClock clock(budget.seconds);
    const Clock::time_point deadline = clock.Deadline();
    std::vector<std::uint32_t> sorted = Sorted({candidates.begin(), candidates.end()});
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    if (level >= PositionCount || sorted.size() <= 1) {
        if (systems) systems(sorted);
        if (progress) progress(static_cast<std::int32_t>(sorted.size()), clock.SecondsUsed());
        return {sorted, static_cast<std::int32_t>(sorted.size())};
    }
    const std::size_t n = sorted.size();
    // The smallest valid system known so far, shown as soon as it is known.
    std::size_t shownSize = 0;
    auto show = [&](const std::vector<std::uint32_t>& canonical) {
        if (shownSize != 0 && canonical.size() >= shownSize) return;
        shownSize = canonical.size();
        if (systems) systems(Sorted(canonical));
        if (progress) progress(static_cast<std::int32_t>(canonical.size()), clock.SecondsUsed());
    };

    // The documented scan is the bound and the answer whenever the run is stopped before the greedy ends.
    std::vector<std::uint32_t> firstFit = FirstFit(candidates, level);
    show(firstFit);
    const auto firstFitSize = static_cast<std::int32_t>(firstFit.size());
    const CandidateSet set = CandidateSet::FromCanonical(sorted);
    const std::array<std::uint16_t, PositionCount> allowed = covering::AllowedScores(sorted);
    std::int64_t productSize = 1;
    for (const std::uint16_t a : allowed) productSize *= std::popcount(a);
    const bool product = productSize == static_cast<std::int64_t>(n);
    // A library code that fits the whole product needs no candidate list: known at once.
    std::vector<std::uint32_t> code = product ? covering::ProductCode(allowed, level) : std::vector<std::uint32_t>{};
    if (!code.empty()) show(code);

    // The lower bound is worked out beside the searches; they end as soon as one meets it. Its
    // Lagrangian ascent takes at most two fifths of the time limit, the searches need the cores more.
    std::atomic<std::int32_t> lowerBound{0};
    GuaranteeBound bound;
    const bool bounded = n <= OptimiserBoundLimit;
    if (product) {
        // Every line of a product covers as many candidates: the sphere bound in closed form.
        const std::int64_t ball = ProductBallSize(allowed, level);
        bound.sphereCovering = bound.computed = bound.lower =
            static_cast<std::int32_t>((static_cast<std::int64_t>(n) + ball - 1) / ball);
        // Six alphabets of one size: the literature may have proven more.
        const int q = std::popcount(allowed[0]);
        const bool sameSize =
            std::all_of(allowed.begin(), allowed.end(), [&](std::uint16_t a) { return std::popcount(a) == q; });
        const PublishedBound published = sameSize ? PublishedProductBound(q, level) : PublishedBound{};
        bound.published = published.lines;
        if (published.lines > bound.lower) {
            bound.lower = published.lines;
            bound.publishedBy = published.source;
        }
        lowerBound = bound.lower;
    }
    std::jthread bounding;
    if (bounded)
        bounding = std::jthread([&, boundDeadline = clock.Slice(clock.Start(), 0.4)] {
            bound = GuaranteeLowerBound(sorted, level, firstFitSize, boundDeadline, stop);
            lowerBound = bound.lower;
        });
    std::int32_t librarySize = code.empty() ? 0 : static_cast<std::int32_t>(code.size()), orbitSize = 0;
    auto finish = [&](std::vector<std::uint32_t> members) {
        if (bounding.joinable()) bounding.join();
        const auto size = static_cast<std::int32_t>(members.size());
        if (progress) progress(size, clock.SecondsUsed());
        return OptimisedSystem{Sorted(std::move(members)), std::min(bound.lower, size), bound.publishedBy,
                               librarySize, orbitSize};
    };
    auto smaller = [](std::vector<std::uint32_t>& a, std::vector<std::uint32_t>& b) -> std::vector<std::uint32_t>& {
        return !b.empty() && b.size() < a.size() ? b : a;
    };
    if (stop && stop->load()) return finish(std::move(firstFit));
    // Too many candidates for the searches: a fitting code answers, else the greedy until the deadline.
    if (n > OptimiserSearchLimit && !code.empty()) return finish(std::move(smaller(firstFit, code)));

    LargeGreedyResult greedyRun = LargeMaxCoverageGreedyInTakingOrder(set, level, stop, deadline);
    if (!product && !bounded) {
        // Cut short before every gain was known, the greedy claims no bound: the ball of the product then.
        const std::int64_t sphere = greedyRun.lowerBound > 0
                                        ? greedyRun.lowerBound
                                        : (static_cast<std::int64_t>(n) + ProductBallSize(allowed, level) - 1) /
                                              ProductBallSize(allowed, level);
        bound.sphereCovering = bound.computed = bound.lower = static_cast<std::int32_t>(sphere);
        lowerBound = bound.lower;
    }
    if (!greedyRun.completed || n > OptimiserSearchLimit || clock.Over()) {
        // Cut short, the greedy's lines were completed by the scan: valid too.
        std::vector<std::uint32_t>& best = smaller(smaller(firstFit, greedyRun.lines), code);
        return finish(std::move(best));
    }
    show(greedyRun.lines);
    // Candidate numbers from here on.
    auto numbers = [&](const std::vector<std::uint32_t>& canonical) {
        std::vector<std::uint32_t> out;
        out.reserve(canonical.size());
        for (const std::uint32_t c : canonical)
            out.push_back(static_cast<std::uint32_t>(std::lower_bound(sorted.begin(), sorted.end(), c) - sorted.begin()));
        return out;
    };
    const std::vector<std::uint32_t> greedy = numbers(greedyRun.lines);
    std::vector<std::uint32_t> start = firstFit.size() < greedy.size() ? numbers(firstFit) : greedy;
    // The neighbourhoods take a few seconds on a million candidates; the parts that only look at a
    // flag are stopped at the deadline by it.
    const Buckets cover(sorted, level);
    const StopAtDeadline halt(stop, deadline);
    Random seeds{seed};
    const std::vector<std::uint32_t> library =
        halt.Raised() ? std::vector<std::uint32_t>{} : covering::LibrarySeed(sorted, level, cover, seeds.Next(), halt.Flag());
    if (!library.empty()) librarySize = static_cast<std::int32_t>(library.size());
    if (!library.empty() && library.size() < start.size()) start = library;
    // Halted before the library's seed was made: the product's code as it stands.
    if (library.empty() && !code.empty() && code.size() < start.size()) start = numbers(code);
    if (start.size() < shownSize) {
        std::vector<std::uint32_t> canonical;
        for (const std::uint32_t i : start) canonical.push_back(sorted[i]);
        show(canonical);
    }

    std::atomic<std::int32_t> sharedBest{static_cast<std::int32_t>(start.size())};
    if (progress) progress(sharedBest.load(), clock.SecondsUsed());
    const bool stopped = (stop && stop->load()) || clock.Over();
    std::vector<std::uint32_t> best = start;
    if (!stopped && start.size() > 1 && static_cast<std::int32_t>(start.size()) > lowerBound.load()) {
        const Buckets nearOwn(level == 5 ? std::span<const std::uint32_t>{} : std::span<const std::uint32_t>(sorted), 5);
        const Buckets& near = level == 5 ? cover : nearOwn;
        const std::vector<covering::CandidateGroup> groups = covering::SymmetryGroups(sorted, level, 6);
        const covering::ThreadPlan plan =
            covering::PlanThreads(ThreadsOf(budget), groups.size(), !library.empty() && covering::IsProduct(sorted));
        const std::size_t threads = plan.threads.size();
        std::vector<std::uint64_t> threadSeeds;
        for (std::size_t t = 0; t < threads; ++t) threadSeeds.push_back(seeds.Next());
        std::vector<std::vector<std::uint32_t>> results(threads);
        std::vector<std::int32_t> orbitSizes(threads, 0);
        auto limited = [&](auto limits, Clock::time_point until) {
            limits.iterations = budget.iterations;
            limits.deadline = until;
            limits.stop = stop;
            limits.lowerBound = &lowerBound;
            limits.sharedBest = &sharedBest;
            return limits;
        };
        auto plain = [&](const std::vector<std::uint32_t>& from, std::uint64_t s) {
            return covering::LineSearch(cover, near, n, from, s, limited(covering::SearchLimits{}, deadline));
        };
        auto startOf = [&](covering::SearchStart from) -> const std::vector<std::uint32_t>& {
            return from == covering::SearchStart::Greedy ? greedy : start;
        };
        auto work = [&](std::size_t t) {
            const covering::ThreadWork& mine = plan.threads[t];
            if (mine.groups.empty()) return plain(startOf(mine.start), threadSeeds[t]);
            Random random{threadSeeds[t]};
            const Clock::time_point from = Clock::now();
            std::vector<std::uint32_t> smallest;
            for (std::size_t k = 0; k < mine.groups.size(); ++k) {
                if (stop && stop->load()) break;
                const covering::CandidateOrbits orbits = covering::OrbitsOf(n, groups[mine.groups[k]]);
                covering::OrbitSearchLimits limits =
                    limited(covering::OrbitSearchLimits{}, clock.Slice(from, plan.GroupEnd(k, mine.groups.size())));
                // The first group's greedy may run to the end, so that a slow machine still gets one union of orbits.
                limits.greedyDeadline = k == 0 ? deadline : limits.deadline;
                std::vector<std::uint32_t> lines = covering::OrbitSearch(cover, near, orbits, random.Next(), limits);
                if (!lines.empty() && (smallest.empty() || lines.size() < smallest.size()))
                    smallest = std::move(lines);
            }
            orbitSizes[t] = static_cast<std::int32_t>(smallest.size());
            const std::vector<std::uint32_t>& fallback = startOf(mine.start);
            const bool useOrbits = !smallest.empty() && (!mine.keepsSmallerStart || smallest.size() < fallback.size());
            return plain(useOrbits ? smallest : fallback, random.Next());
        };
        std::mutex mutex;
        std::condition_variable finished;
        std::size_t running = threads;
        {
            std::vector<std::jthread> workers;
            for (std::size_t t = 0; t < threads; ++t)
                workers.emplace_back([&, t] {
                    std::vector<std::uint32_t> found = work(t);
                    const std::lock_guard lock(mutex);
                    results[t] = std::move(found);
                    --running;
                    finished.notify_all();
                });
            std::unique_lock lock(mutex);
            while (running > 0) {
                finished.wait_for(lock, std::chrono::milliseconds(250));
                if (running == 0 || !progress) continue;
                lock.unlock();
                progress(sharedBest.load(), clock.SecondsUsed());
                lock.lock();
            }
        }
        for (const std::int32_t size : orbitSizes)
            if (size > 0 && (orbitSize == 0 || size < orbitSize)) orbitSize = size;
        // The first search among the smallest, so the answer does not depend on which thread ended first.
        for (const auto& found : results)
            if (found.size() < best.size()) best = found;
    }
    std::vector<std::uint32_t> members;
    members.reserve(best.size());
    for (const std::uint32_t i : best) members.push_back(sorted[i]);
    return finish(std::move(members));
}

}  // namespace kombinator
