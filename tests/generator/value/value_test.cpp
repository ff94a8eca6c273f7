// Value against the public: the shares of a pool against exact sums, one outcome's return against
// the rules played out literally, and the whole system by halves against the straightforward sums.
#include "generator/value/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "reference/value.h"

namespace kombinator {
namespace {

// sum over w of Binomial(n, p)(w) c / (c + w), term by term in long double logarithms.
double ExactShare(int c, int n, double p) {
    long double sum = 0;
    const long double lp = std::log(static_cast<long double>(p)), lq = std::log1p(-static_cast<long double>(p));
    for (int w = 0; w <= n; ++w) {
        const long double log = std::lgamma(n + 1.0L) - std::lgamma(w + 1.0L) - std::lgamma(n - w + 1.0L) +
                                (w > 0 ? w * lp : 0) + (n - w > 0 ? (n - w) * lq : 0);
        sum += std::exp(log) * c / (c + w);
    }
    return static_cast<double>(sum);
}

TEST(Value, TheShareOfAPoolIsTheExactBinomialSum) {
    const struct {
        int c;
        int n;
        double p;
    } cases[] = {
        {1, 10, 0.3},     {1, 5000, 1e-6},  {1, 3000, 0.4},   // one own winner: the closed form
        {3, 200, 0.2},    {40, 1000, 0.05},                   // upwards from the closed form
        {25, 30, 0.1},    {300, 900, 0.9},  {600, 2000, 0.3},  // a small mean against many own lines: the sum
        {2, 20000, 0.5},  {1, 40000, 0.05}, {900, 5000, 0.2},  // a large mean: the moments
        {7, 0, 0.5},      {7, 10, 0.0},     {2, 10, 1.0},
    };
    for (const auto& t : cases) {
        const double exact = ExactShare(t.c, t.n, t.p);
        EXPECT_NEAR(ShareOfPool(t.c, t.n, t.p), exact, 1e-12 * exact) << t.c << " " << t.n << " " << t.p;
    }
    // The closed form for one winner, and Poisson is not what is used: it differs here.
    const double n = 50, p = 0.04;
    EXPECT_NEAR(ShareOfPool(1, n, p), (1 - std::pow(1 - p, n + 1)) / ((n + 1) * p), 1e-15);
    EXPECT_GT(std::abs(ShareOfPool(1, n, p) - (1 - std::exp(-n * p)) / (n * p)), 1e-4);
}

// The rules played out: every way N = 3 other lines fall into the classes, each class's pool (and
// what is carried down to it) split among its winners.
double LiteralReturn(const ClassPools& pools, const std::array<int, 7>& own, const std::array<double, 7>& pi) {
    double expected = 0;
    std::array<int, 7> w{};
    std::function<void(int, double)> deal = [&](int left, double chance) {
        if (left == 0) {
            double carried = 0, mine = 0;
            for (int k = 6; k >= 2; --k) {
                const std::size_t i = static_cast<std::size_t>(k);
                if (!pools.paid[i]) continue;
                const double pool = pools.pool[i] + carried;
                carried = 0;
                if (own[i] + w[i] == 0) {
                    if (pools.down) carried = pool;
                    continue;
                }
                mine += pool * own[i] / (own[i] + w[i]);
            }
            expected += chance * mine;
            return;
        }
        for (std::size_t k = 0; k < 7; ++k) {
            ++w[k];
            deal(left - 1, chance * pi[k]);
            --w[k];
        }
    };
    deal(static_cast<int>(pools.n), 1);
    return expected;
}

TEST(Value, AnOutcomesReturnFollowsTheRulesPlayedOut) {
    const std::array<double, 7> pi = {0.3, 0.25, 0.2, 0.12, 0.08, 0.04, 0.01};
    PrizeRules rules;
    rules.linesSold = 3;
    rules.price = 2;
    rules.share = {0, 0, 20, 7, 0, 9, 10};
    rules.paid = {false, false, true, true, false, true, true};  // 4 hits pay nothing
    rules.jackpot = 100;
    const std::array<std::array<int, 7>, 5> owns = {{
        {0, 0, 1, 0, 0, 0, 0},  // everything above may come down to one line of 2 hits
        {0, 0, 2, 1, 0, 0, 0},
        {0, 0, 0, 0, 1, 1, 0},  // a class that pays nothing, and one below the jackpot
        {0, 0, 3, 0, 0, 0, 2},
        {0, 0, 0, 0, 0, 0, 0},
    }};
    for (const Unclaimed unclaimed : {Unclaimed::NextRound, Unclaimed::Down}) {
        rules.unclaimed = unclaimed;
        const ClassPools pools = PoolsOf(rules, 4);
        EXPECT_DOUBLE_EQ(pools.pool[6], 100 + 0.1 * 7 * 2);
        for (const auto& own : owns)
            EXPECT_NEAR(OutcomeReturn(pools, own, pi), LiteralReturn(pools, own, pi), 1e-12)
                << static_cast<int>(unclaimed) << " " << own[2] << own[3] << own[4] << own[5] << own[6];
    }
}

PositionChances SomeModel() {
    ChancesModel m;
    const double goals[6][2] = {{1.6, 0.9}, {1.1, 1.2}, {2.2, 0.7}, {0.8, 1.5}, {1.3, 1.3}, {1.9, 1.0}};
    for (std::size_t p = 0; p < 6; ++p) m.positions[p].numbers = {goals[p][0], goals[p][1]};
    return ModelChances(m);
}

// The public leans on the favourites and on 1-0, 1-1 and 2-1.
PositionChances SomePublic(const PositionChances& model) {
    PositionChances pub = model;
    for (ScoreChances& s : pub) {
        s[ScoreIndex({1, 0})] *= 2.5;
        s[ScoreIndex({1, 1})] *= 1.8;
        s[ScoreIndex({2, 1})] *= 2;
        double sum = 0;
        for (double x : s) sum += x;
        for (double& x : s) x /= sum;
    }
    return pub;
}

PrizeRules SomeRules() {
    PrizeRules r;
    r.price = 2;
    r.linesSold = 150000;
    r.share = {0, 0, 20, 7, 8, 9, 10};
    r.paid = {false, false, true, true, true, true, true};
    r.jackpot = 50000;
    r.unclaimed = Unclaimed::Down;
    return r;
}

AnalysisLine LineOf(std::initializer_list<int> scores) {
    AnalysisLine line{};
    std::size_t i = 0;
    for (int s : scores) line[i++] = static_cast<std::uint8_t>(s);
    return line;
}

TEST(Value, ASystemByHalvesMatchesTheSumOverEveryOutcome) {
    const PositionChances model = SomeModel(), pub = SomePublic(model);
    const PrizeRules rules = SomeRules();
    // Close lines, a duplicate and a line with a score no match ends with.
    const std::vector<AnalysisLine> lines = {LineOf({4, 5, 8, 1, 5, 4}), LineOf({4, 5, 8, 1, 5, 9}), LineOf({4, 5, 8, 1, 5, 9}),
                                             LineOf({0, 5, 9, 6, 5, 4}), LineOf({4, 16, 2, 1, 10, 4})};
    const SystemValue v = AnalyseValue(lines, model, pub, rules);
    const reference::ValueSums ref = reference::ValueReference(lines, 5, model, pub, rules);
    ASSERT_FALSE(v.stopped);
    EXPECT_EQ(v.lines, 5);
    EXPECT_DOUBLE_EQ(v.cost, 10);
    EXPECT_NEAR(v.expectedReturn, ref.expectedReturn, 1e-10 * ref.expectedReturn);
    EXPECT_NEAR(v.lineReturns, ref.lineReturns, 1e-10 * ref.lineReturns);
    EXPECT_GT(v.selfSharing, 0);
    EXPECT_NEAR(v.selfSharing, ref.lineReturns - ref.expectedReturn, 1e-9 * ref.lineReturns);
    EXPECT_NEAR(v.chanceOfProfit, ref.chanceOfProfit, 1e-12);
    for (std::size_t k = 2; k < 7; ++k) {
        EXPECT_NEAR(v.classes[k].chance, ref.classChance[k], 1e-12) << k;
        EXPECT_NEAR(v.classes[k].expected, ref.classExpected[k], 1e-10 * ref.expectedReturn) << k;
    }
    const std::array<double, 3> levels = {0.5, 0.9, 0.99};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(v.quantiles[i], ref.Quantile(levels[i])) << levels[i];
    EXPECT_GT(v.quantiles[2], 0);
    // Each line alone, with the system's takings, adds up to the lines' returns.
    double lonely = 0;
    for (const AnalysisLine& line : lines) {
        const LineValue one = AnalyseLineValue(line, 5, model, pub, rules);
        const double alone = reference::ValueReference({line}, 5, model, pub, rules).expectedReturn;
        EXPECT_NEAR(one.expectedReturn, alone, 1e-10 * alone);
        lonely += one.expectedReturn;
    }
    EXPECT_NEAR(lonely, v.lineReturns, 1e-10 * lonely);
}

TEST(Value, TwoIdenticalLinesTakeWhatOneLineWithTwoShareTakes) {
    const PositionChances model = SomeModel();
    PrizeRules rules = SomeRules();
    const AnalysisLine x = LineOf({4, 5, 8, 1, 5, 4});
    const LineValue one = AnalyseLineValue(x, 2, model, model, rules);
    const SystemValue two = AnalyseValue({x, x}, model, model, rules);
    const reference::ValueSums ref = reference::ValueReference({x, x}, 2, model, model, rules);
    EXPECT_NEAR(two.expectedReturn, ref.expectedReturn, 1e-10 * ref.expectedReturn);
    EXPECT_NEAR(two.lineReturns, 2 * one.expectedReturn, 1e-10 * one.expectedReturn);
    EXPECT_GT(two.selfSharing, 0);
    // With nobody else in the pool the two copies take exactly what one takes: the other is lost.
    rules.linesSold = 0;
    const SystemValue alone = AnalyseValue({x, x}, model, model, rules);
    const LineValue single = AnalyseLineValue(x, 2, model, model, rules);
    EXPECT_NEAR(alone.expectedReturn, single.expectedReturn, 1e-12 * single.expectedReturn);
    EXPECT_NEAR(alone.selfSharing, single.expectedReturn, 1e-12 * single.expectedReturn);
}

TEST(Value, APublicPlayingLikeTheModelGivesValueOneEverywhere) {
    const PositionChances model = SomeModel();
    const PrizeRules rules = SomeRules();
    std::mt19937 rng(7);
    for (int i = 0; i < 6; ++i) {
        AnalysisLine x{};
        double chance = 1;
        for (std::size_t p = 0; p < 6; ++p) {
            x[p] = static_cast<std::uint8_t>(rng() % 16);
            chance *= model[p][x[p]];
        }
        const LineValue v = AnalyseLineValue(x, 1, model, model, rules);
        EXPECT_DOUBLE_EQ(v.ratio6, 1);
        EXPECT_NEAR(v.coWinners6, rules.linesSold * chance, 1e-12 * rules.linesSold * chance);
        EXPECT_NEAR(v.chance[6], chance, 1e-15);
        double sum = 0;
        for (double c : v.chance) sum += c;
        EXPECT_NEAR(sum, 1, 1e-12);
    }
    // The public crowding the favourites: a line of them is worth less than the model says.
    const PositionChances pub = SomePublic(model);
    const AnalysisLine popular = LineOf({4, 4, 4, 4, 4, 4});
    EXPECT_LT(AnalyseLineValue(popular, 1, model, pub, rules).ratio6, 1);
}

TEST(Value, AStopEndsTheWorkWithPartialFigures) {
    std::atomic<bool> stop{false};
    AnalysisControl control;
    control.stop = &stop;
    int seen = 0;
    control.progress = [&](int done) {
        seen = done;
        if (done == 10) stop = true;
    };
    const PositionChances model = SomeModel();
    const SystemValue v = AnalyseValue({LineOf({4, 5, 8, 1, 5, 4})}, model, model, SomeRules(), control);
    EXPECT_TRUE(v.stopped);
    EXPECT_EQ(seen, 10);
}

}  // namespace
}  // namespace kombinator
