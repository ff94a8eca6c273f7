#include "generator/covering/guarantee_door.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "generator/base/search_clock.h"
#include "generator/covering/covering_code_library.h"
#include "generator/covering/large_systems.h"

namespace kombinator {

namespace {

std::int32_t Clamped(std::int64_t n) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(n, std::numeric_limits<std::int32_t>::max()));
}

GuaranteeAnswer Plain(const CandidateSet& candidates, int level, const std::atomic<bool>* stop) {
    GuaranteeAnswer answer;
    if (level >= PositionCount) {
        answer.method = GuaranteeMethod::Full;
        std::optional<std::vector<std::uint32_t>> full = LargeFullSystem(candidates);
        answer.stopped = !full;
        if (full) answer.lines = std::move(*full);
        return answer;
    }
    answer.lines = LargeFirstFit(candidates, level, stop);
    // A scan cut short covers only what it reached: no system.
    if (stop && stop->load()) {
        answer.lines.clear();
        answer.stopped = true;
    }
    return answer;
}

// Above the optimiser's search limit with no library code for the set: the greedy alone, to the time
// limit, does better than the optimiser in the same time (the whole space at gw 5 in 30 s: 703,012
// lines against 763,423), since the optimiser spends part of the time on the scan first.
GuaranteeAnswer GreedyAlone(const CandidateSet& candidates, const GuaranteeRequest& request,
                            const std::atomic<bool>* stop, const OptimiseProgress& progress) {
    const SearchClock clock(request.seconds);
    LargeGreedyResult greedy = LargeMaxCoverageGreedy(candidates, request.level, stop, clock.Deadline());
    GuaranteeAnswer answer;
    answer.method = GuaranteeMethod::Greedy;
    answer.lines = std::move(greedy.lines);
    answer.lowerBound = Clamped(greedy.lowerBound);
    if (progress) progress(static_cast<std::int32_t>(answer.lines.size()), clock.SecondsUsed());
    return answer;
}

bool LibraryCodeFits(const CandidateSet& candidates, int level) {
    std::array<std::uint16_t, PositionCount> allowed{};
    candidates.ForEach([&](std::uint32_t c) {
        for (int p = 0; p < PositionCount; ++p)
            allowed[static_cast<std::size_t>(p)] |= static_cast<std::uint16_t>(1u << ScoreAt(c, p));
        return true;
    });
    std::int64_t product = 1;
    for (const std::uint16_t a : allowed) product *= std::popcount(a);
    return product == candidates.Count() && !covering::ProductCode(allowed, level).empty();
}

}  // namespace

GuaranteeAnswer GuaranteeSystemFor(const CandidateSet& candidates, const GuaranteeRequest& request,
                                   const std::atomic<bool>* stop, const OptimiseProgress& progress,
                                   const OptimiseSystemReport& systems) {
    if (candidates.Empty()) return {};
    if (!request.shortest || request.level >= PositionCount) return Plain(candidates, request.level, stop);
    if (candidates.Count() > static_cast<std::int64_t>(OptimiserSearchLimit) &&
        !LibraryCodeFits(candidates, request.level))
        return GreedyAlone(candidates, request, stop, progress);
    OptimiseBudget budget;
    budget.seconds = request.seconds;
    budget.threads = request.threads;
    // The answer never has more lines than a system reported while the run went on.
    std::vector<std::uint32_t> reported;
    OptimisedSystem optimised = OptimiseGuarantee(candidates.Members(), request.level, budget, request.seed, progress,
                                                  stop, [&](std::span<const std::uint32_t> lines) {
                                                      if (reported.empty() || lines.size() < reported.size())
                                                          reported.assign(lines.begin(), lines.end());
                                                      if (systems) systems(lines);
                                                  });
    GuaranteeAnswer answer;
    answer.method = GuaranteeMethod::Search;
    answer.lines = std::move(optimised.lines);
    if (answer.lines.empty() || (!reported.empty() && reported.size() < answer.lines.size()))
        answer.lines = std::move(reported);
    answer.lowerBound = optimised.lowerBound;
    answer.lowerBoundSource = optimised.lowerBoundSource;
    return answer;
}

}  // namespace kombinator
