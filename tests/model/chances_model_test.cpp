// The three forms of the score model against their definitions.
#include "model/chances_model.h"

#include <cmath>

#include <gtest/gtest.h>

namespace kombinator {
namespace {

// Poisson chances of 0, 1, 2 goals from the textbook formula, and the rest for "3 or more".
std::array<long double, 4> TextbookCapped(long double mean) {
    std::array<long double, 4> p{};
    // P(h) = e^-m m^h / h!, with tgamma(h + 1) = h!. It is computed in long double so the
    // reference is more precise than the tested double.
    for (int h = 0; h < 3; ++h) p[static_cast<std::size_t>(h)] = std::exp(-mean) * std::pow(mean, h) / std::tgamma(h + 1.0L);
    // Every count of three or more goals is lumped into index 3 as the complement of 0, 1 and 2.
    p[3] = 1 - p[0] - p[1] - p[2];
    return p;
}

TEST(GoalsForm, IsTwoIndependentPoissonsWithThreeMeaningThreeOrMore) {
    // The means include near-zero and large ones, where the "3 or more" bucket is tiny or
    // dominant.
    for (const auto& [home, away] : {std::pair{1.45, 0.95}, {0.01, 10.0}, {10.0, 10.0}, {2.5, 0.3}}) {
        const ScoreChances c = GoalsScoreChances(home, away);
        const auto h = TextbookCapped(home), a = TextbookCapped(away);
        double sum = 0;
        for (std::size_t i = 0; i < 16; ++i) {
            // Score index i is 4 * home + away, so its chance is home bucket i / 4 times away
            // bucket i % 4. For example, i = 6 is 1-2.
            EXPECT_NEAR(c[i], static_cast<double>(h[i / 4] * a[i % 4]), 1e-15) << home << " " << away << " score " << i;
            sum += c[i];
        }
        EXPECT_NEAR(sum, 1.0, 1e-15);
    }
    // A small mean keeps the digits of its rare "3 or more".
    long double threeOrMore = 0;
    // The terms from 3 upward are summed directly. At mean 0.001 this tail is about 1.7e-10, and 1
    // minus the first three terms would lose most of its digits.
    for (int h = 3; h < 30; ++h) threeOrMore += std::exp(-0.001L) * std::pow(0.001L, h) / std::tgamma(h + 1.0L);
    // The away mean of 1 with 0 away goals contributes e^-1. Index 12 = 4 * 3 + 0 is home "3 or
    // more", away 0.
    const double expected = static_cast<double>(threeOrMore * std::exp(-1.0L));
    // The tolerance is relative (1e-12 of the value), so the tiny chance must keep nearly all its
    // digits.
    EXPECT_NEAR(GoalsScoreChances(0.001, 1)[12], expected, expected * 1e-12);
}

TEST(TableForm, IsTheWeightsOverTheirSum) {
    // The weights sum to 74: the rows add up to 25, 26, 17 and 6.
    std::array<double, 16> w{10, 8, 5, 2, 12, 9, 4, 1, 7, 6, 3, 1, 2, 2, 1, 1};
    const ScoreChances c = TableScoreChances(w);
    for (std::size_t i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(c[i], w[i] / 74.0);
    // A single nonzero weight must give exactly 1, whatever its size.
    w.fill(0);
    w[5] = 3;
    EXPECT_EQ(TableScoreChances(w)[5], 1.0);
}

TEST(OddsForm, RemovesTheMarginProportionally) {
    const std::array<double, 3> s = OddsSignChances(2.10, 3.40, 3.60);
    // The inverses sum to about 1.048, a margin of about 4.8 % that the proportional removal
    // divides out.
    const double sum = 1 / 2.10 + 1 / 3.40 + 1 / 3.60;
    EXPECT_DOUBLE_EQ(s[0], 1 / 2.10 / sum);
    EXPECT_DOUBLE_EQ(s[1], 1 / 3.40 / sum);
    EXPECT_DOUBLE_EQ(s[2], 1 / 3.60 / sum);
}

TEST(OddsForm, FitFindsTheGoalsBehindFairOddsAndTheirScores) {
    for (const auto& [home, away] : {std::pair{1.45, 0.95}, {0.6, 2.8}, {1.1, 1.1}, {3.9, 0.2}, {0.05, 0.07}}) {
        const std::array<double, 3> signs = GoalsSignChances(home, away);
        // Odds with a 6 % margin on every outcome.
        MatchForm m;
        m.form = ChanceForm::Odds;
        // Each inverse is inflated by the same factor, 1.06, so the proportional removal gives
        // back the true sign chances as the fit target.
        for (std::size_t i = 0; i < 3; ++i) m.numbers[i] = 1 / (signs[i] * 1.06);
        const GoalsFit fit = FitGoalsToSigns(OddsSignChances(m.numbers[0], m.numbers[1], m.numbers[2]));
        // The means must be recovered within a relative 1e-5, down to the near-zero pair 0.05 and
        // 0.07.
        EXPECT_NEAR(fit.home, home, 1e-5 * home) << home << " " << away;
        EXPECT_NEAR(fit.away, away, 1e-5 * away) << home << " " << away;
        EXPECT_LT(fit.residual, 1e-18);
        // The scores from an Odds form must match the goals form of the true means.
        const ScoreChances fromOdds = ScoreChancesOf(m), fromGoals = GoalsScoreChances(home, away);
        for (std::size_t i = 0; i < 16; ++i) EXPECT_NEAR(fromOdds[i], fromGoals[i], 1e-6);
    }
}

TEST(OddsForm, OutOfReachTargetsGetTheLeastSquaresBest) {
    // A draw at 1.02 is beyond any pair of means: the fit is the best of the bounded box.
    const std::array<double, 3> target = OddsSignChances(60, 1.02, 80);
    const GoalsFit fit = FitGoalsToSigns(target);
    double gridBest = 1e9;
    // The grid runs in log space with a step of 0.05 over both means across the box. The fit must
    // be no worse than the best grid point, allowing a relative 1e-9.
    for (double u = std::log(MinFittedGoals); u <= std::log(MaxExpectedGoals); u += 0.05)
        for (double v = std::log(MinFittedGoals); v <= std::log(MaxExpectedGoals); v += 0.05) {
            const auto s = GoalsSignChances(std::exp(u), std::exp(v));
            double d = 0;
            for (std::size_t i = 0; i < 3; ++i) d += (s[i] - target[i]) * (s[i] - target[i]);
            gridBest = std::min(gridBest, d);
        }
    EXPECT_LE(fit.residual, gridBest * (1 + 1e-9));
    // The fitted means must stay inside the box bounds.
    EXPECT_GE(fit.home, MinFittedGoals);
    EXPECT_LE(fit.away, MaxExpectedGoals);
}

}  // namespace
}  // namespace kombinator
