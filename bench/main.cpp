// kombinator-bench [GROUP...]: timings of the hot paths against the straightforward reference.
// Without arguments every group runs; otherwise only the named ones (engine, funnel, reduction, cli, optimise, analysis,
// chances, large, codes, value); records (the optimiser run long on a product) only when named.
#include <cstdio>
#include <cstring>

#include "bench_util.h"

int main(int argc, char** argv) {
    const struct {
        const char* name;
        void (*run)();
    } groups[] = {{"engine", RunEngineBenchmarks},
                  {"funnel", RunFunnelBenchmarks},
                  {"reduction", RunReductionBenchmarks},
                  {"cli", RunCliBenchmarks},
                  {"optimise", RunOptimiseBenchmarks},
                  {"analysis", RunAnalysisBenchmarks},
                  {"chances", RunChancesBenchmarks},
                  {"large", RunLargeBenchmarks},
                  {"codes", RunCodesBenchmarks},
                  {"value", RunValueBenchmarks},
                  {"records", RunRecordsBenchmarks}};
    for (const auto& group : groups) {
        bool wanted = argc < 2 && group.run != RunRecordsBenchmarks;
        for (int i = 1; i < argc; ++i) wanted = wanted || std::strcmp(argv[i], group.name) == 0;
        if (wanted) group.run();
    }
    if (kombinator::bench::MismatchCount() > 0) {
        std::printf("%d MISMATCH lines: a fast result disagreed with its reference\n",
                    kombinator::bench::MismatchCount());
        return 1;
    }
    return 0;
}
