/*
 * Turns each Position's entered numbers into 16 score chances, and the public's play into its own
 * 16 chances. Goals are two independent Poisson counts capped at "3 or more". Odds become sign
 * chances with the margin removed, then the Poisson means that best match those signs, then the
 * goals form. A table is its weights normalised. ScoreChancesOf and PublicScoreChances assume that
 * CheckMatchForm and CheckPublicPlay accepted the numbers first, since a zero sum would be divided
 * by. PublicChances needs the model's chances because the signs form spreads over them.
 */
#include "model/chances_model.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kombinator {

namespace {

// Goals beyond this have a chance below 1e-30 for any mean up to 10.
constexpr int GoalLimit = 80;

using Pmf = std::array<double, GoalLimit + 1>;

// Built by the recurrence p[h] = p[h-1] * mean / h, with no factorials or powers: mean 2 gives
// 0.1353, 0.2707, 0.2707, 0.1804.
Pmf PoissonPmf(double mean) {
    Pmf p{};
    p[0] = std::exp(-mean);
    for (int h = 1; h <= GoalLimit; ++h) p[static_cast<std::size_t>(h)] = p[static_cast<std::size_t>(h - 1)] * mean / h;
    return p;
}

// Chances of 0, 1, 2 and "3 or more" goals; the last one summed term by term, since 1 minus the
// others loses its digits for a small mean.
std::array<double, 4> CappedGoals(double mean) {
    const Pmf p = PoissonPmf(mean);
    std::array<double, 4> c{p[0], p[1], p[2], 0.0};
    for (int h = GoalLimit; h >= 3; --h) c[3] += p[static_cast<std::size_t>(h)];  // small terms first
    return c;
}

double SquaredDistance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    double d = 0;
    for (std::size_t i = 0; i < 3; ++i) d += (a[i] - b[i]) * (a[i] - b[i]);
    return d;
}

// The number `which` of the form lies outside its range.
Fault OutOfRange(FaultKind kind, std::size_t which, double value) {
    Fault fault;
    fault.kind = kind;
    // values carry the 0-based place and the shortest text of the number.
    fault.values = {std::to_string(which), NumberText(value)};
    return fault;
}

}  // namespace

int NumberCount(ChanceForm form) {
    switch (form) {
    case ChanceForm::Goals: return 2;
    case ChanceForm::Odds: return 3;
    case ChanceForm::Table: return ScoreCount;
    }
    return 0;
}

const char* FormName(ChanceForm form) {
    switch (form) {
    case ChanceForm::Goals: return "goals";
    case ChanceForm::Odds: return "odds";
    case ChanceForm::Table: return "table";
    }
    return "";
}

std::string NumberText(double value) {
    char buffer[64];
    // Without a format argument std::to_chars writes the shortest text that reads back as the same
    // double; 64 bytes exceed the longest such text.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

Fault CheckMatchForm(const MatchForm& m) {
    const auto& n = m.numbers;
    switch (m.form) {
    case ChanceForm::Goals:
        for (std::size_t i = 0; i < 2; ++i)
            if (!(n[i] > 0 && n[i] <= MaxExpectedGoals)) return OutOfRange(FaultKind::GoalsOutOfRange, i, n[i]);
        return {};
    case ChanceForm::Odds:
        for (std::size_t i = 0; i < 3; ++i)
            if (!(n[i] > 1 && n[i] <= MaxOdds)) return OutOfRange(FaultKind::OddsOutOfRange, i, n[i]);
        return {};
    case ChanceForm::Table: {
        bool positive = false;
        for (std::size_t i = 0; i < ScoreCount; ++i) {
            if (!(n[i] >= 0 && n[i] <= MaxTableWeight)) return OutOfRange(FaultKind::WeightOutOfRange, i, n[i]);
            positive = positive || n[i] > 0;
        }
        // At least one weight must be positive, because TableScoreChances divides by their sum.
        if (!positive) return {FaultKind::AllWeightsZero, {}, 0, 0, {}};
        return {};
    }
    }
    // Reached only for a form value outside the three enumerators.
    return {FaultKind::FormUnknown, {}, 0, 0, {}};
}

ScoreChances GoalsScoreChances(double home, double away) {
    const std::array<double, 4> h = CappedGoals(home), a = CappedGoals(away);
    ScoreChances c{};
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j) c[4 * i + j] = h[i] * a[j];
    return c;
}

std::array<double, 3> OddsSignChances(double o1, double ox, double o2) {
    // Odds 2.0, 3.4, 4.0 give inverses 0.5, 0.2941, 0.25, summing to 1.0441; dividing gives
    // 0.4789, 0.2817, 0.2394.
    const double sum = 1 / o1 + 1 / ox + 1 / o2;
    return {1 / o1 / sum, 1 / ox / sum, 1 / o2 / sum};
}

std::array<double, 3> GoalsSignChances(double home, double away) {
    const Pmf h = PoissonPmf(home), a = PoissonPmf(away);
    double win = 0, draw = 0, loss = 0, belowH = 0, belowA = 0;
    for (std::size_t g = 0; g <= GoalLimit; ++g) {
        // belowA still lacks a[g] here, so it is P(away < g); the sums must grow only after win
        // and loss use them.
        win += h[g] * belowA;   // home g goals, away fewer
        loss += a[g] * belowH;  // away g goals, home fewer
        draw += h[g] * a[g];
        belowA += a[g];
        belowH += h[g];
    }
    // Dividing by the sum drops the tiny mass beyond GoalLimit, so the three chances add up to 1.
    const double sum = win + draw + loss;
    return {win / sum, draw / sum, loss / sum};
}

GoalsFit FitGoalsToSigns(const std::array<double, 3>& target) {
    // In logarithms of the means, so the bounds are a box and steps are relative.
    const double low = std::log(MinFittedGoals), high = std::log(MaxExpectedGoals);
    const auto cost = [&](double u, double v) { return SquaredDistance(GoalsSignChances(std::exp(u), std::exp(v)), target); };

    // A coarse grid finds the basin; Levenberg-Marquardt with numerical derivatives finishes.
    constexpr int Grid = 48;
    // Means 1 and 1 are the starting point, and a grid point must beat them to replace them.
    double u = 0, v = 0, best = cost(0, 0);
    for (int i = 0; i <= Grid; ++i)
        for (int j = 0; j <= Grid; ++j) {
            // The 49 x 49 points lie evenly in log space, about 0.192 apart.
            const double gu = low + (high - low) * i / Grid, gv = low + (high - low) * j / Grid;
            const double c = cost(gu, gv);
            if (c < best) {
                best = c;
                u = gu;
                v = gv;
            }
        }
    double damping = 1e-3;
    // The loop stops after 200 iterations, on a cost that is essentially zero, or on a step that
    // brings nothing.
    for (int iteration = 0; iteration < 200 && best > 1e-30; ++iteration) {
        const std::array<double, 3> s = GoalsSignChances(std::exp(u), std::exp(v));
        constexpr double Step = 1e-6;
        const std::array<double, 3> su = GoalsSignChances(std::exp(u + Step), std::exp(v));
        const std::array<double, 3> sv = GoalsSignChances(std::exp(u), std::exp(v + Step));
        double a11 = 0, a12 = 0, a22 = 0, b1 = 0, b2 = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            // Forward differences give the Jacobian column by column; J^T J is built in a11, a12,
            // a22 and J^T r in b1, b2.
            const double ju = (su[k] - s[k]) / Step, jv = (sv[k] - s[k]) / Step, r = s[k] - target[k];
            a11 += ju * ju;
            a12 += ju * jv;
            a22 += jv * jv;
            b1 += ju * r;
            b2 += jv * r;
        }
        bool improved = false;
        while (damping < 1e12) {
            // Damping scales the diagonal. The 1e-300 keeps a zero column from making the matrix
            // exactly singular.
            const double d11 = a11 * (1 + damping) + 1e-300, d22 = a22 * (1 + damping) + 1e-300;
            const double det = d11 * d22 - a12 * a12;
            // The negated test also catches a NaN determinant and retries with more damping.
            if (!(det > 0)) {
                damping *= 10;
                continue;
            }
            // The damped 2 x 2 system is solved by Cramer's rule and the step is subtracted;
            // clamping keeps both logs inside the box.
            const double nu = std::clamp(u - (d22 * b1 - a12 * b2) / det, low, high);
            const double nv = std::clamp(v - (d11 * b2 - a12 * b1) / det, low, high);
            const double c = cost(nu, nv);
            // A step is taken only if the cost falls, and then damping drops tenfold. Otherwise it
            // rises tenfold until 1e12, and improved stays false.
            if (c < best) {
                // A step this small counts as no progress, so it ends the outer loop after being
                // kept.
                const bool tiny = std::abs(nu - u) < 1e-13 && std::abs(nv - v) < 1e-13;
                u = nu;
                v = nv;
                best = c;
                damping = std::max(damping / 10, 1e-12);
                improved = !tiny;
                break;
            }
            damping *= 10;
        }
        if (!improved) break;
    }
    return GoalsFit{std::exp(u), std::exp(v), best};
}

ScoreChances TableScoreChances(const std::array<double, ScoreCount>& weights) {
    double sum = 0;
    for (double w : weights) sum += w;
    ScoreChances c{};
    // Weights 1 and 3 with the rest 0 give 0.25 and 0.75.
    for (std::size_t i = 0; i < ScoreCount; ++i) c[i] = weights[i] / sum;
    return c;
}

ScoreChances ScoreChancesOf(const MatchForm& m) {
    switch (m.form) {
    case ChanceForm::Goals:
        return GoalsScoreChances(m.numbers[0], m.numbers[1]);
    case ChanceForm::Odds: {
        // The odds become sign chances, the fit turns them into means, and the goals form turns
        // the means into 16 chances.
        const GoalsFit fit = FitGoalsToSigns(OddsSignChances(m.numbers[0], m.numbers[1], m.numbers[2]));
        return GoalsScoreChances(fit.home, fit.away);
    }
    case ChanceForm::Table:
        return TableScoreChances(m.numbers);
    }
    return {};
}

PositionChances ModelChances(const ChancesModel& model) {
    PositionChances c{};
    for (std::size_t p = 0; p < PositionCount; ++p) c[p] = ScoreChancesOf(model.positions[p]);
    return c;
}

int PublicNumberCount(PublicForm form) {
    switch (form) {
    case PublicForm::LikeModel: return 0;
    case PublicForm::Table: return ScoreCount;
    case PublicForm::Signs: return 3;
    case PublicForm::Goals: return 8;
    }
    return 0;
}

const char* PublicFormName(PublicForm form) {
    switch (form) {
    case PublicForm::LikeModel: return "model";
    case PublicForm::Table: return "table";
    case PublicForm::Signs: return "signs";
    case PublicForm::Goals: return "goals";
    }
    return "";
}

Fault CheckPublicPlay(const PublicPlay& play) {
    const auto& n = play.numbers;
    // LikeModel has count 0, so it gets no range check and no all-zero check.
    const std::size_t count = static_cast<std::size_t>(PublicNumberCount(play.form));
    for (std::size_t i = 0; i < count; ++i)
        if (!(n[i] >= 0 && n[i] <= MaxPublicShare)) return OutOfRange(FaultKind::PublicShareOutOfRange, i, n[i]);
    // Gives PublicAllZero with the group when every share in [from, to) is zero, and an empty
    // Fault otherwise.
    const auto zero = [&](std::size_t from, std::size_t to, int group) -> Fault {
        for (std::size_t i = from; i < to; ++i)
            if (n[i] > 0) return {};
        return {FaultKind::PublicAllZero, {}, 0, 0, {std::to_string(group)}};
    };
    if (play.form == PublicForm::Goals) {
        // Home and away shares are checked apart, since an all-zero group would zero every
        // product.
        if (Fault f = zero(0, 4, 1)) return f;
        return zero(4, 8, 2);
    }
    if (count > 0) return zero(0, count, 0);
    return {};
}

ScoreChances PublicScoreChances(const PublicPlay& play, const ScoreChances& model) {
    const auto& n = play.numbers;
    ScoreChances c{};
    switch (play.form) {
    // The model's chances are returned as they are, without normalising.
    case PublicForm::LikeModel: return model;
    case PublicForm::Table: return TableScoreChances(n);
    case PublicForm::Signs: {
        // n[0] is the home win (sign 1), n[1] the draw (sign 0), n[2] the away win (sign 2).
        std::array<double, 3> modelOfSign{};
        std::array<int, 3> scoresOfSign{};
        // The first pass adds up the model's chance of each sign column and counts its scores: 6
        // home wins, 4 draws, 6 away wins.
        for (int s = 0; s < ScoreCount; ++s) {
            const std::size_t column = static_cast<std::size_t>(SignColumn(ScoreSign(s)));
            modelOfSign[column] += model[static_cast<std::size_t>(s)];
            ++scoresOfSign[column];
        }
        for (int s = 0; s < ScoreCount; ++s) {
            const std::size_t column = static_cast<std::size_t>(SignColumn(ScoreSign(s)));
            // For public shares 50, 30, 20, a 1-0 holding 0.1 of a 0.45 home-win total gets 50 *
            // 0.1 / 0.45 = 11.11 before normalising. A sign the model gives nothing splits its
            // share evenly, 1/6 or 1/4 each.
            const double within = modelOfSign[column] > 0 ? model[static_cast<std::size_t>(s)] / modelOfSign[column]
                                                          : 1.0 / scoresOfSign[column];
            c[static_cast<std::size_t>(s)] = n[column] * within;
        }
        break;
    }
    case PublicForm::Goals:
        for (std::size_t h = 0; h < 4; ++h)
            for (std::size_t a = 0; a < 4; ++a) c[4 * h + a] = n[h] * n[4 + a];
        break;
    }
    double sum = 0;
    for (double x : c) sum += x;
    // The shares may be in any unit; dividing by their sum turns them into chances.
    for (double& x : c) x /= sum;
    return c;
}

PositionChances PublicChances(const ChancesModel& model) {
    // All the model's chances are computed first, because Signs and LikeModel are built from them.
    const PositionChances own = ModelChances(model);
    PositionChances c{};
    for (std::size_t p = 0; p < PositionCount; ++p) c[p] = PublicScoreChances(model.publicPlay[p], own[p]);
    return c;
}

double CombinationChance(const PositionChances& chances, const Combination& c) {
    double chance = 1;
    // Position chances are multiplied as independent: six chances of 0.1 give 1e-6.
    for (std::size_t p = 0; p < PositionCount; ++p) chance *= chances[p][static_cast<std::size_t>(ScoreIndex(c.scores[p]))];
    return chance;
}

}  // namespace kombinator
