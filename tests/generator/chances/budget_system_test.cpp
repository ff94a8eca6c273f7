// Systems for a budget: never below the most probable candidates, the best of small cases found,
// the chance reported the chance of the lines returned.
#include "generator/chances/budget_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "generator/chances/chances.h"
#include "reference/chances.h"
#include "reference/system_analysis.h"

namespace kombinator {
namespace {

// Each Position gets the score chances of a goals model, with both rates drawn from [0.3, 2.5).
PositionChances RandomChances(std::mt19937& rng) {
    std::uniform_real_distribution<double> goals(0.3, 2.5);
    PositionChances c{};
    for (ScoreChances& s : c) s = GoalsScoreChances(goals(rng), goals(rng));
    return c;
}

// Candidates clustered around a few centres, as filtered candidates are.
std::vector<std::uint32_t> RandomCandidates(std::mt19937& rng, int n) {
    // A set, so the candidates come out distinct and sorted, the form BudgetSystem is given them
    // in.
    std::set<std::uint32_t> set;
    const auto centre = static_cast<std::uint32_t>(rng() % static_cast<std::uint32_t>(CombinationCount));
    while (static_cast<int>(set.size()) < n) {
        std::uint32_t c = centre;
        // Three rounds each overwrite one Position of the centre with a score index from 0 to 5.
        // The candidates therefore differ from the centre in at most three Positions, and many
        // share Positions with one another.
        for (int k = 0; k < 3; ++k) {
            const unsigned shift = 4 * static_cast<unsigned>(rng() % 6);
            c = (c & ~(15u << shift)) | static_cast<std::uint32_t>(rng() % 6) << shift;
        }
        set.insert(c);
    }
    return {set.begin(), set.end()};
}

// Orders by descending chance with a stable sort, so ties keep the input's ascending canonical
// order. It then keeps the first n and sorts them back into canonical order, to compare with
// BudgetSystem's sorted lines.
std::vector<std::uint32_t> MostProbable(const std::vector<std::uint32_t>& candidates, std::size_t n, const PositionChances& chances) {
    std::vector<std::uint32_t> v = candidates;
    std::stable_sort(v.begin(), v.end(), [&](std::uint32_t a, std::uint32_t b) {
        return reference::OutcomeChance(chances, a) > reference::OutcomeChance(chances, b);
    });
    v.resize(std::min(n, v.size()));
    std::sort(v.begin(), v.end());
    return v;
}

// A BudgetLimits of {0, n}, used wherever a test sets the number of moves.
BudgetLimits Moves(std::uint64_t n) { return BudgetLimits{0, n}; }

// The chance that some line has at least `level` hits, by the straightforward sums: every outcome
// that agrees with a line in `level` Positions or more (each line's outcomes within 6 - level changes,
// listed one by one) is compared with every line.
double ReferenceChanceAtLeast(const std::vector<std::uint32_t>& system, int level, const PositionChances& chances) {
    std::vector<std::uint32_t> outcomes;
    for (const std::uint32_t line : system) {
        std::vector<std::uint32_t> reach{line};
        // After 6 - level rounds of changing any one Position to any score, reach holds every
        // Combination that differs from the line in at most 6 - level Positions. At level 5 that
        // is one round: 6 x 16 = 96 entries, which become 91 once the six copies of the line are
        // dropped.
        for (int change = 0; change < 6 - level; ++change) {
            std::vector<std::uint32_t> next;
            for (const std::uint32_t o : reach)
                for (unsigned p = 0; p < 6; ++p)
                    for (std::uint32_t s = 0; s < 16; ++s) next.push_back((o & ~(15u << 4 * p)) | s << 4 * p);
            // Removing repeats each round stops duplicates from being expanded again in the next
            // round.
            std::sort(next.begin(), next.end());
            next.erase(std::unique(next.begin(), next.end()), next.end());
            reach = std::move(next);
        }
        outcomes.insert(outcomes.end(), reach.begin(), reach.end());
    }
    std::sort(outcomes.begin(), outcomes.end());
    outcomes.erase(std::unique(outcomes.begin(), outcomes.end()), outcomes.end());
    std::vector<AnalysisLine> lines;
    for (const std::uint32_t c : system) lines.push_back(AnalysisLineOf(CombinationFromCanonical(c)));
    // Outcomes outside the union agree with every line in fewer than `level` Positions. Leaving
    // them out therefore changes no entry from `level` up, and only those entries are summed.
    const std::array<double, 7> byBest = reference::ChancesByBest(lines, chances, &outcomes);
    double chance = 0;
    for (int k = level; k <= 6; ++k) chance += byBest[static_cast<std::size_t>(k)];
    return chance;
}

TEST(BudgetSystem, AtSixHitsIsTheMostProbableCandidates) {
    std::mt19937 rng(3);
    const PositionChances chances = RandomChances(rng);
    const std::vector<std::uint32_t> candidates = RandomCandidates(rng, 500);
    // At level 6 only exact matches count, so the best 60 lines are the 60 most probable
    // candidates and the chance is the sum of their own chances.
    const BudgetSystemResult r = BudgetSystem(candidates, 60, 6, chances, Moves(100), 1);
    EXPECT_EQ(r.lines, MostProbable(candidates, 60, chances));
    double sum = 0;
    for (std::uint32_t c : r.lines) sum += reference::OutcomeChance(chances, c);
    EXPECT_NEAR(r.chance, sum, 1e-15);
}

// Where candidates are equally likely the lower canonical index goes first, as a stable sort keeps them.
TEST(BudgetSystem, EquallyLikelyCandidatesInCanonicalOrder) {
    std::mt19937 rng(9);
    const std::vector<std::uint32_t> candidates = RandomCandidates(rng, 3000);
    PositionChances even{};
    // A chance of 1/16 for every score makes all candidates equally likely, so order alone decides
    // and the first 40 in canonical order must come back.
    for (ScoreChances& s : even) s.fill(1.0 / 16);
    const BudgetSystemResult six = BudgetSystem(candidates, 40, 6, even, Moves(100), 1);
    EXPECT_EQ(six.lines, std::vector<std::uint32_t>(candidates.begin(), candidates.begin() + 40));
}

TEST(BudgetSystem, NeverBelowTheMostProbableAndReportsItsOwnChance) {
    std::mt19937 rng(4);
    for (int level = 3; level <= 5; ++level)
        for (const int budget : {1, 7, 40}) {
            const PositionChances chances = RandomChances(rng);
            const std::vector<std::uint32_t> candidates = RandomCandidates(rng, 300);
            std::vector<double> reported;
            // The callback's second argument is recorded. The checks below expect the first report
            // to be the chance of the most probable candidates and the last to be the final
            // answer.
            const BudgetSystemResult r = BudgetSystem(candidates, budget, level, chances, Moves(level == 3 ? 60 : 400), 9,
                                                      [&](std::int32_t, double chance, double) { reported.push_back(chance); });
            const std::string what = "level " + std::to_string(level) + " budget " + std::to_string(budget);
            ASSERT_FALSE(r.lines.empty()) << what;
            EXPECT_LE(r.lines.size(), static_cast<std::size_t>(budget)) << what;
            EXPECT_TRUE(std::is_sorted(r.lines.begin(), r.lines.end())) << what;
            // The lines must be a sorted subset of the candidates, and std::includes needs both
            // ranges sorted.
            EXPECT_TRUE(std::includes(candidates.begin(), candidates.end(), r.lines.begin(), r.lines.end())) << what;
            // The floor is the chance of simply taking the `budget` most probable candidates.
            const double floor = SystemChanceAtLeast(MostProbable(candidates, static_cast<std::size_t>(budget), chances), level, chances);
            EXPECT_GE(r.chance, floor) << what;
            // The reported chance must be the true chance of the returned lines, recomputed by the
            // reference sums.
            EXPECT_NEAR(r.chance, ReferenceChanceAtLeast(r.lines, level, chances), 1e-12) << what;
            // First the most probable candidates' chance, last the answer's.
            ASSERT_GE(reported.size(), 2u) << what;
            EXPECT_NEAR(reported.front(), floor, 1e-15) << what;
            EXPECT_EQ(reported.back(), r.chance) << what;
        }
}

TEST(BudgetSystem, FindsTheBestSystemOfSmallCases) {
    std::mt19937 rng(6);
    for (int level = 4; level <= 5; ++level) {
        const PositionChances chances = RandomChances(rng);
        const std::vector<std::uint32_t> candidates = RandomCandidates(rng, 10);
        double best = 0;
        // All C(10, 3) = 120 triples are tried, which gives the true best chance for a budget of
        // three.
        for (std::size_t a = 0; a < candidates.size(); ++a)
            for (std::size_t b = a + 1; b < candidates.size(); ++b)
                for (std::size_t c = b + 1; c < candidates.size(); ++c)
                    best = std::max(best, SystemChanceAtLeast(std::vector<std::uint32_t>{candidates[a], candidates[b], candidates[c]},
                                                              level, chances));
        const BudgetSystemResult r = BudgetSystem(candidates, 3, level, chances, Moves(3000), 2);
        EXPECT_NEAR(r.chance, best, 1e-15) << "level " << level;
    }
}

TEST(BudgetSystem, LeavesOutLinesThatAddNothingAndStopsAtOnce) {
    std::mt19937 rng(8);
    const PositionChances chances = RandomChances(rng);
    // A budget above the candidates: every candidate that adds chance is taken.
    const std::vector<std::uint32_t> candidates = RandomCandidates(rng, 30);
    const BudgetSystemResult all = BudgetSystem(candidates, 1000, 3, chances, Moves(50), 1);
    EXPECT_LE(all.lines.size(), candidates.size());
    // With room for every candidate, the chance must equal that of all 30 candidates together,
    // even where lines that add nothing are left out.
    EXPECT_NEAR(all.chance, SystemChanceAtLeast(candidates, 3, chances), 1e-15);
    // Stopped before it begins: still a system, no worse than the most probable candidates.
    const std::atomic<bool> stop{true};
    // The stop flag is already true and the limits are default, yet the result still has lines and
    // at least the floor's chance.
    const BudgetSystemResult stopped = BudgetSystem(candidates, 5, 4, chances, BudgetLimits{}, 1, {}, &stop);
    EXPECT_GE(stopped.chance, SystemChanceAtLeast(MostProbable(candidates, 5, chances), 4, chances));
    EXPECT_FALSE(stopped.lines.empty());
    // The same seed and moves give the same system.
    EXPECT_EQ(BudgetSystem(candidates, 5, 3, chances, Moves(200), 77).lines, BudgetSystem(candidates, 5, 3, chances, Moves(200), 77).lines);
}

}  // namespace
}  // namespace kombinator
