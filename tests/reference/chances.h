#pragma once
// Chances the straightforward way: every outcome, every line, the product of six score chances.

#include <array>
#include <cstdint>
#include <vector>

#include "generator/analysis/system_analysis.h"
#include "model/chances_model.h"
#include "model/filter_settings.h"

namespace kombinator::reference {

double OutcomeChance(const PositionChances& chances, std::uint32_t outcome);

// byBest[k]: the chance of the outcomes (all 16,777,216 when `outcomes` is null, otherwise those
// listed, without repeats) whose best hit count against the lines is k.
std::array<double, 7> ChancesByBest(const std::vector<AnalysisLine>& lines, const PositionChances& chances,
                                    const std::vector<std::uint32_t>* outcomes);

// The chance of the Combinations that pass the literal filter chain (the settings assumed valid).
double FilterChanceReference(const FilterSettings& settings, const PositionChances& chances);

}  // namespace kombinator::reference
