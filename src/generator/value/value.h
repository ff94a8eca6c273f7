#pragma once
// Value against the public: what a system and its lines are expected to return in a pool that
// shares each prize class among everyone who hits it, exactly over all 16,777,216 outcomes.
//
// On an outcome w (chance P(w) under the model) a line of the public (the other players) has k
// hits with chance pi_k(w), the coefficient of z^k in the product over the six Positions of
// (1 - q + q z), q the public's share of w's score there. The N other lines are independent, so
// the other winners of the classes are multinomial and W_k, those of class k, Binomial(N, pi_k)
// (the exact law, not its Poisson likeness). c own lines in class k take the pool F_k times
// E[c / (c + W_k)] = c * integral over t from 0 to 1 of t^(c-1) (1 - pi + pi t)^N dt.
//
// A class nobody hits (no own line, W_k = 0) is carried to the next round, or with Unclaimed = down
// added to the next paid class below, and so on down; "nobody else hits the classes J" has chance
// (1 - pi_J)^N and leaves the others multinomial with the chances pi / (1 - pi_J), which keeps the
// sums exact. The return on an outcome is its expectation over the public's lines: the chance of
// profit and the quantiles are those of that return over the outcomes.

#include <array>
#include <cstdint>
#include <vector>

#include "generator/analysis/system_analysis.h"
#include "model/chances_model.h"
#include "model/prize_rules.h"

namespace kombinator {

// E[c / (c + W)] for W ~ Binomial(n, p): the share of a pool that c own winners take when each of
// n other lines wins it with chance p. 1 when n or p is 0.
double ShareOfPool(int c, double n, double p);

// The money of the classes for a system of `systemLines` lines: the takings are (N + lines) times
// the price, class k's pool is its share of them, the jackpot goes to 6 hits.
struct ClassPools {
    std::array<double, 7> pool{};  // pool[k] for k 2..6
    std::array<bool, 7> paid{};    // the classes the rules pay (6 also when only a jackpot is there)
    double n = 0;                  // the other players' lines
    bool down = false;             // an unclaimed class goes down to the next paid class
    double cost = 0;               // the system's own lines times the price
};
ClassPools PoolsOf(const PrizeRules& rules, std::int64_t systemLines);

// The expected return on one outcome of own lines counted by class (own[k]: lines with exactly k
// hits), the public's class chances pi[k] (k 0..6) being given; byClass[k] gets what class k pays.
double OutcomeReturn(const ClassPools& pools, const std::array<int, 7>& own, const std::array<double, 7>& pi,
                     std::array<double, 7>* byClass = nullptr);

// pi[k] on the outcome: the public's chance of exactly k hits.
std::array<double, 7> PublicClassChances(const PositionChances& publicChances, CanonicalLine outcome);

struct ClassValue {
    double chance = 0;      // that some own line has exactly k hits
    double expected = 0;    // the expected return from class k
    double coWinners = 0;   // the expected other winners of class k when an own line is in it
};

struct SystemValue {
    std::int64_t lines = 0;
    double cost = 0;
    double expectedReturn = 0;
    double lineReturns = 0;     // the sum of the lines' expected returns, each line alone
    double selfSharing = 0;     // lineReturns - expectedReturn, never below 0: what the lines lose to each other
    double chanceOfProfit = 0;  // that the return is at least the cost
    std::array<double, 3> quantiles{};  // of the return: 50, 90 and 99 %
    std::array<ClassValue, 7> classes{};
    bool stopped = false;       // the stop flag ended the work; the figures are partial
    double ReturnToCost() const { return cost > 0 ? expectedReturn / cost : 0; }
};

SystemValue AnalyseValue(const std::vector<AnalysisLine>& lines, const PositionChances& model,
                         const PositionChances& publicChances, const PrizeRules& rules,
                         const AnalysisControl& control = {});

struct LineValue {
    std::array<double, 7> chance{};  // of exactly k hits under the model
    double expectedReturn = 0;       // the line alone, the takings of the whole system
    double ratio6 = 0;               // the model's chance of 6 hits over the public's (0 when the public never plays it)
    double coWinners6 = 0;           // the other lines expected to hold the same 6 hits
};

// The figures of one line of a system of `systemLines` lines.
LineValue AnalyseLineValue(const AnalysisLine& line, std::int64_t systemLines, const PositionChances& model,
                           const PositionChances& publicChances, const PrizeRules& rules);

}  // namespace kombinator
