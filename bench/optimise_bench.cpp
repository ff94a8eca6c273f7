// optimise-PROFILE-L: the optimised guarantee systems of the benchmark profiles against the documented
// reduction and the plain max-coverage greedy, beside the system seeded from the library of codes, the
// best union of orbits and the lower bound (computed, published, and which the optimiser reported); each
// system's guarantee checked again from scratch.
// KOMBINATOR_OPTIMISE_SECONDS sets the time limit of each run (20 s unless set), KOMBINATOR_OPTIMISE_PROFILES
// the profiles (names separated by blanks; all unless set).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_util.h"
#include "engine/filter_run.h"
#include "filters/filter_profile.h"
#include "generator/base/coverage_bitmaps.h"
#include "generator/covering/guarantee_bound.h"
#include "generator/covering/guarantee_optimiser.h"
#include "generator/covering/guarantee_reduction.h"
#include "report/fault_text.h"

namespace {

using namespace kombinator;

bool Guarantees(const std::vector<std::uint32_t>& candidates, const std::vector<std::uint32_t>& system, int level) {
    CoverageBitmaps coverage(level);
    for (const std::uint32_t c : system) coverage.Add(c);
    for (const std::uint32_t c : candidates)
        if (!coverage.Covers(c)) return false;
    return true;
}

}  // namespace

void RunOptimiseBenchmarks() {
    const char* limit = std::getenv("KOMBINATOR_OPTIMISE_SECONDS");
    const double seconds = limit ? std::atof(limit) : 20.0;
    auto store = std::make_unique<CandidateStore>();
    auto system = std::make_unique<SystemStore>();
    const char* only = std::getenv("KOMBINATOR_OPTIMISE_PROFILES");
    for (const char* name : {"s6", "q3", "q4", "q5", "mixed", "q5draws"}) {
        if (only && (" " + std::string(only) + " ").find(" " + std::string(name) + " ") == std::string::npos) continue;
        const ProfileReadResult profile = ReadFilterProfileFile(std::string(KOMBINATOR_BENCH_PROFILES) + "/" + name + ".kfp");
        if (!profile.ok) {
            std::printf("optimise-%s unreadable profile: %s\n", name, FaultInEnglish(profile.fault).c_str());
            continue;
        }
        const std::int32_t count = FilterRun(profile.settings, *store).CandidateCount;
        const std::vector<CanonicalLine> candidates = CanonicalLines(*store, count);
        for (int level = 5; level >= 3; --level) {
            const std::int32_t documented = GuaranteeReduction(*store, count, level, *system);
            const std::size_t greedy = MaxCoverageGreedy(candidates, level).size();
            const auto start = std::chrono::steady_clock::now();
            OptimiseBudget budget;
            budget.seconds = seconds;
            const OptimisedSystem optimised = OptimiseGuarantee(candidates, level, budget, 1);
            const double used = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const GuaranteeBound bound =
                GuaranteeLowerBound(candidates, level, static_cast<std::int32_t>(optimised.lines.size()));
            // The bound the optimiser reported, where it came from, and the program's own beside the
            // published one (0 when none is stored for these candidates).
            std::printf("optimise-%s-%d candidates=%d documented=%d greedy=%zu library=%d orbits=%d optimised=%zu "
                        "seconds=%.1f sphere=%d computed=%d published=%d bound=%d source=%s\n",
                        name, level, count, documented, greedy, optimised.librarySize, optimised.orbitSize,
                        optimised.lines.size(), used, bound.sphereCovering, bound.computed, bound.published,
                        optimised.lowerBound, optimised.lowerBoundSource ? "published" : "computed");
            if (!Guarantees(candidates, optimised.lines, level))
                bench::Mismatch("optimise-%s-%d MISMATCH the optimised system misses the guarantee\n", name, level);
            std::fflush(stdout);
        }
    }
}
