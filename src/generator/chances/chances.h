#pragma once
// Chances under a score model: of a Combination, of the best hit count of a system over all
// 16,777,216 outcomes (exactly, by halves), and of the real outcome passing the filters.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "generator/analysis/system_analysis.h"
#include "model/chances_model.h"
#include "model/filter_settings.h"
#include "model/half_set.h"

namespace kombinator {

// The chances of the halves: of every first half (Positions 1-3) and a weighted sum over any set
// of second halves (Positions 4-6), the product of three score chances each.
class HalfChances {
public:
    explicit HalfChances(const PositionChances& chances);

    double First(int first) const { return first_[static_cast<std::size_t>(first)]; }
    double Second(int second) const { return second_[static_cast<std::size_t>(second)]; }
    double Outcome(CanonicalLine canonical) const { return First(FirstHalf(canonical)) * Second(SecondHalf(canonical)); }
    // The sum of Second(s) over the set.
    double SumSeconds(const HalfSet& seconds) const;

private:
    std::array<double, HalfCount> first_{};
    std::array<double, HalfCount> second_{};
    // A word of a HalfSet holds one Position 4 score (word / 4), four Position 5 scores (16-bit
    // groups) and the 16 Position 6 scores of each group: a group's sum is two byte look-ups.
    std::array<double, ScoreCount> p4_{};
    std::array<double, ScoreCount> p5_{};
    std::array<double, 256> low_{};   // Position 6 scores 0..7 of a byte
    std::array<double, 256> high_{};  // Position 6 scores 8..15
    std::array<double, 4> fullWord_{};  // a word with every bit set, by word % 4, without Position 4
};

struct SystemChances {
    std::int32_t lines = 0;
    double outcomes = 0;               // the chance that the real outcome is one of the outcomes looked at
    std::array<double, 7> atLeast{};   // atLeast[k], k >= lowest: of those, best hit count at least k
    int lowest = 3;
    std::string message;               // the validation message of refused filters
    bool stopped = false;              // the stop flag ended the work; the figures are partial

    bool ok() const { return message.empty() && !stopped; }
    double AtLeast(int k) const { return k < lowest ? outcomes : atLeast[static_cast<std::size_t>(k)]; }
    // The chance of exactly k (k >= lowest), and of a best below `lowest`.
    double Exactly(int k) const { return AtLeast(k) - (k < 6 ? AtLeast(k + 1) : 0.0); }
    double Below(int k) const { return outcomes - AtLeast(k); }
};

// The chance of each best hit count from 6 down to `lowest` over the outcomes, weighted by the model.
SystemChances AnalyseChances(const std::vector<AnalysisLine>& lines, const OutcomeSource& outcomes,
                             const PositionChances& chances, int lowest = 3, const AnalysisControl& control = {});

struct FilterChanceResult {
    double chance = 0;     // the chance that the real outcome passes the filters
    std::string message;   // the FilterRun's validation message when the settings are refused
    bool valid() const { return message.empty(); }
};
FilterChanceResult FilterChance(const FilterSettings& settings, const PositionChances& chances);

}  // namespace kombinator
