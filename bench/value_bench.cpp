// value-*: a system's expected return against the public over all outcomes by halves, and one
// line's, each against the straightforward sums over every outcome in the same run.
#include <cmath>
#include <cstdio>
#include <random>

#include "bench_util.h"
#include "generator/value/value.h"
#include "reference/value.h"

namespace {

using namespace kombinator;

ChancesModel BenchModel() {
    ChancesModel model;
    const double goals[6][2] = {{1.45, 0.95}, {1.1, 1.3}, {2.2, 0.7}, {0.9, 0.9}, {1.6, 1.2}, {0.6, 1.8}};
    for (std::size_t p = 0; p < 6; ++p) model.positions[p].numbers = {goals[p][0], goals[p][1]};
    // The public crowds the home wins of two matches and the low scores of another.
    model.publicPlay[0] = {PublicForm::Signs, {70, 20, 10}};
    model.publicPlay[3] = {PublicForm::Signs, {60, 25, 15}};
    model.publicPlay[4] = {PublicForm::Goals, {30, 40, 20, 10, 35, 40, 18, 7}};
    return model;
}

// The example pool: 10/9/8/7/20 % for 6..2 hits, two million lines, an unclaimed class going down.
PrizeRules BenchRules() {
    PrizeRules r;
    r.price = 2;
    r.linesSold = 2000000;
    r.share = {0, 0, 20, 7, 8, 9, 10};
    r.paid = {false, false, true, true, true, true, true};
    r.unclaimed = Unclaimed::Down;
    return r;
}

bool Near(double a, double b) { return std::abs(a - b) <= 1e-10 * std::max(std::abs(a), std::abs(b)); }

std::vector<AnalysisLine> RandomLines(std::mt19937& rng, int n) {
    std::vector<AnalysisLine> lines;
    for (int i = 0; i < n; ++i) lines.push_back(AnalysisLineOf(CombinationFromCanonical(rng() % CombinationCount)));
    return lines;
}

}  // namespace

void RunValueBenchmarks() {
    const ChancesModel model = BenchModel();
    const PositionChances chances = ModelChances(model), pub = PublicChances(model);
    const PrizeRules rules = BenchRules();
    std::mt19937 rng(2026);

    // A 2,000-line system over all 16,777,216 outcomes; the reference (every outcome, every line)
    // runs on every 1,024th outcome and its time is scaled by 1,024.
    const std::vector<AnalysisLine> lines = RandomLines(rng, 2000);
    constexpr std::uint32_t Stride = 1024;
    std::vector<std::uint32_t> sample;
    for (std::uint32_t c = 517; c < static_cast<std::uint32_t>(CombinationCount); c += Stride) sample.push_back(c);
    const double sampledMs = bench::MedianMs([&] { reference::ValueReference(lines, 2000, chances, pub, rules, &sample); }, 1);
    SystemValue big;
    const double fastMs = bench::MedianMs([&] { big = AnalyseValue(lines, chances, pub, rules); }, 3);
    bench::Report("value-all-x2000 (reference sampled 1/1024, scaled)", sampledMs * Stride, fastMs);
    std::printf("value-all-x2000 cost=%.0f expected_return=%.9f return_to_cost=%.9f self_sharing=%.9f\n", big.cost,
                big.expectedReturn, big.ReturnToCost(), big.selfSharing);

    // Small systems exactly: the fast sums against the reference over every outcome.
    for (const int size : {1, 5}) {
        const std::vector<AnalysisLine> small = RandomLines(rng, size);
        reference::ValueSums slow;
        SystemValue fast;
        const std::string name = "value-all-x" + std::to_string(size);
        bench::Compare(
            name.c_str(), [&] { slow = reference::ValueReference(small, size, chances, pub, rules); },
            [&] { fast = AnalyseValue(small, chances, pub, rules); }, 1, 3);
        if (!Near(fast.expectedReturn, slow.expectedReturn) || !Near(fast.lineReturns, slow.lineReturns))
            bench::Mismatch("%s MISMATCH expected return fast=%.17g reference=%.17g\n", name.c_str(), fast.expectedReturn,
                            slow.expectedReturn);
    }

    // One line by itself: its neighbourhood only, against the reference over every outcome.
    const AnalysisLine line = RandomLines(rng, 1)[0];
    double slowLine = 0, fastLine = 0;
    bench::Compare(
        "value-line-x1", [&] { slowLine = reference::ValueReference({line}, 1, chances, pub, rules).expectedReturn; },
        [&] { fastLine = AnalyseLineValue(line, 1, chances, pub, rules).expectedReturn; }, 1, 5);
    if (!Near(fastLine, slowLine)) bench::Mismatch("value-line-x1 MISMATCH fast=%.17g reference=%.17g\n", fastLine, slowLine);
}
