// The FilterRun on the benchmark scenarios, fast against the literal chain.
#include <cstdio>
#include <memory>

#include "bench_util.h"
#include "engine/filter_run.h"
#include "reference/filter_chain.h"
#include "scenarios.h"

void RunEngineBenchmarks() {
    using namespace kombinator;
    // One store on the heap is reused by every run of every scenario.
    auto store = std::make_unique<CandidateStore>();
    for (const bench::Scenario& scenario : bench::EngineScenarios()) {
        const FilterRunResult fast = FilterRun(scenario.settings, *store);
        const FilterRunResult slow = reference::FilterRunReference(scenario.settings, *store);
        // A disagreement in count or message is reported and skips that scenario's timing, so only
        // runs that agree are timed.
        if (fast.CandidateCount != slow.CandidateCount || fast.message != slow.message) {
            bench::Mismatch("%s MISMATCH fast=%d reference=%d\n", scenario.name, fast.CandidateCount, slow.CandidateCount);
            continue;
        }
        // Times the reference 3 times and the fast run 15 times by default, and discards their
        // results.
        bench::Compare(
            scenario.name, [&] { reference::FilterRunReference(scenario.settings, *store); },
            [&] { FilterRun(scenario.settings, *store); });
    }
}
