// chances-*: the chances of a system over all outcomes by halves, the filters' chance, and the
// chance of a budget run's system, each against the straightforward sums in the same run.
// KOMBINATOR_BUDGET_SECONDS sets the time limit of the budget runs (20 s unless set).
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "bench_util.h"
#include "engine/filter_run.h"
#include "filters/filter_profile.h"
#include "generator/chances/budget_system.h"
#include "generator/chances/chances.h"
#include "reference/chances.h"
#include "scenarios.h"
#include "report/fault_text.h"

namespace {

using namespace kombinator;

PositionChances BenchChances() {
    ChancesModel model;
    const double goals[6][2] = {{1.45, 0.95}, {1.1, 1.3}, {2.2, 0.7}, {0.9, 0.9}, {1.6, 1.2}, {0.6, 1.8}};
    for (std::size_t p = 0; p < 6; ++p) {
        model.positions[p].form = ChanceForm::Goals;
        model.positions[p].numbers[0] = goals[p][0];
        model.positions[p].numbers[1] = goals[p][1];
    }
    return ModelChances(model);
}

bool Near(double a, double b) { return std::abs(a - b) <= 1e-12; }

}  // namespace

void RunChancesBenchmarks() {
    const PositionChances chances = BenchChances();
    std::mt19937 rng(2026);

    // A 2,000-line system over all 16,777,216 outcomes. The reference (every outcome, every line)
    // would take minutes: it runs on every 1,024th outcome and its time is scaled by 1,024; the fast
    // sum over those same outcomes is checked against it.
    std::vector<AnalysisLine> lines;
    for (int i = 0; i < 2000; ++i) lines.push_back(AnalysisLineOf(CombinationFromCanonical(rng() % CombinationCount)));
    constexpr std::uint32_t Stride = 1024;
    std::vector<std::uint32_t> sample;
    for (std::uint32_t c = 517; c < static_cast<std::uint32_t>(CombinationCount); c += Stride) sample.push_back(c);
    std::array<double, 7> slow{};
    const double sampledMs = bench::MedianMs([&] { slow = reference::ChancesByBest(lines, chances, &sample); }, 1);
    const SystemChances sampled = AnalyseChances(lines, OutcomeSource::FromList(sample), chances);
    if (!Near(sampled.AtLeast(3), slow[3] + slow[4] + slow[5] + slow[6]) || !Near(sampled.Exactly(6), slow[6]))
        bench::Mismatch("chances-all-x2000 MISMATCH\n");
    SystemChances all;
    const double fastMs = bench::MedianMs([&] { all = AnalyseChances(lines, OutcomeSource::Everything(), chances); }, 7);
    bench::Report("chances-all-x2000 (reference sampled 1/1024, scaled)", sampledMs * Stride, fastMs);
    if (!Near(all.outcomes, 1.0)) bench::Mismatch("chances-all-x2000 MISMATCH outcomes=%.17g\n", all.outcomes);
    // The same whole-space path on one line against its closed form: the chance of exactly k hits is
    // the coefficient of x^k in the product over the matches of (1 - p + p x), p the chance of its score.
    {
        const Combination line = CombinationFromCanonical(static_cast<std::uint32_t>(rng() % CombinationCount));
        std::array<double, 7> exactly{1.0};
        for (int p = 0; p < PositionCount; ++p) {
            const double hit = chances[static_cast<std::size_t>(p)][static_cast<std::size_t>(ScoreIndex(line.scores[static_cast<std::size_t>(p)]))];
            for (int k = p + 1; k >= 0; --k)
                exactly[static_cast<std::size_t>(k)] = exactly[static_cast<std::size_t>(k)] * (1 - hit) +
                                                      (k > 0 ? exactly[static_cast<std::size_t>(k - 1)] * hit : 0.0);
        }
        const SystemChances one = AnalyseChances({AnalysisLineOf(line)}, OutcomeSource::Everything(), chances);
        const double below = exactly[0] + exactly[1] + exactly[2];
        if (!Near(one.Below(3), below))
            bench::Mismatch("chances-all-x1 MISMATCH hits<3 chance=%.17g closed form=%.17g\n", one.Below(3), below);
        for (int k = 3; k <= 6; ++k)
            if (!Near(one.Exactly(k), exactly[static_cast<std::size_t>(k)]))
                bench::Mismatch("chances-all-x1 MISMATCH hits=%d chance=%.17g closed form=%.17g\n", k, one.Exactly(k),
                                exactly[static_cast<std::size_t>(k)]);
    }

    // The filters' chance against the literal chain, and beside the FilterRun of the same settings.
    auto store = std::make_unique<CandidateStore>();
    for (const bench::Scenario& scenario : bench::EngineScenarios()) {
        double reference = 0, fast = 0;
        const std::string name = std::string("chances-filters-") + scenario.name;
        bench::Compare(
            name.c_str(), [&] { reference = reference::FilterChanceReference(scenario.settings, chances); },
            [&] { fast = FilterChance(scenario.settings, chances).chance; }, 1, 31);
        if (!Near(reference, fast)) bench::Mismatch("%s MISMATCH fast=%.17g reference=%.17g\n", name.c_str(), fast, reference);
        const double runMs = bench::MedianMs([&] { FilterRun(scenario.settings, *store); }, 31);
        const double chanceMs = bench::MedianMs([&] { FilterChance(scenario.settings, chances); }, 31);
        std::printf("%s filterrun_ms=%.3f chance_ms=%.3f chance/filterrun=%.2f\n", name.c_str(), runMs, chanceMs,
                    runMs > 0 ? chanceMs / runMs : 0.0);
    }

    // Budget runs on the s6 candidates: the time to the first system reported and to the final one
    // (no ratio: the two do different work), the chances first and last. Then the product's chance of
    // the final system over all outcomes against the straightforward sums over every 1,024th outcome
    // (scaled), the same system in both; the fast sums over that sample are checked against them.
    const char* limit = std::getenv("KOMBINATOR_BUDGET_SECONDS");
    const double seconds = limit ? std::atof(limit) : 20.0;
    const ProfileReadResult profile = ReadFilterProfileFile(std::string(KOMBINATOR_BENCH_PROFILES) + "/s6.kfp");
    if (!profile.ok) {
        std::printf("chances-budget unreadable profile: %s\n", FaultInEnglish(profile.fault).c_str());
        return;
    }
    const std::int32_t count = FilterRun(profile.settings, *store).CandidateCount;
    const std::vector<CanonicalLine> candidates = CanonicalLines(*store, count);
    for (const int level : {3, 4, 5}) {
        const auto start = std::chrono::steady_clock::now();
        double firstMs = -1, firstChance = 0;
        BudgetLimits budget;
        budget.seconds = seconds;
        const BudgetSystemResult result = BudgetSystem(candidates, 60, level, chances, budget, 1, [&](std::int32_t, double chance, double) {
            if (firstMs < 0) {
                firstMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                firstChance = chance;
            }
        });
        const double totalMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const std::string name = "chances-budget-s6-60-" + std::to_string(level);
        std::printf("%s candidates=%zu first_ms=%.1f final_ms=%.1f first_chance=%.9f final_chance=%.9f lines=%zu\n",
                    name.c_str(), candidates.size(), firstMs, totalMs, firstChance, result.chance, result.lines.size());
        std::vector<AnalysisLine> system;
        for (std::uint32_t c : result.lines) system.push_back(AnalysisLineOf(CombinationFromCanonical(c)));
        std::array<double, 7> byBest{};
        const double referenceMs = bench::MedianMs([&] { byBest = reference::ChancesByBest(system, chances, &sample); }, 1);
        double whole = 0;
        const double wholeMs = bench::MedianMs([&] { whole = SystemChanceAtLeast(result.lines, level, chances); }, 3);
        bench::Report((name + " chance of the final system (reference sampled 1/1024, scaled)").c_str(),
                      referenceMs * Stride, wholeMs);
        double expected = 0;
        for (int k = level; k <= 6; ++k) expected += byBest[static_cast<std::size_t>(k)];
        const double fastSampled = AnalyseChances(system, OutcomeSource::FromList(sample), chances).AtLeast(level);
        if (!Near(fastSampled, expected))
            bench::Mismatch("%s MISMATCH sampled chance fast=%.17g reference=%.17g\n", name.c_str(), fastSampled, expected);
        if (!Near(whole, result.chance))
            bench::Mismatch("%s MISMATCH reported chance=%.17g whole space=%.17g\n", name.c_str(), result.chance, whole);
    }
}
