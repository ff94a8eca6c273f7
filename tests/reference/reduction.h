#pragma once
// The straightforward greedy scan of the guarantee reduction: each candidate against every member.

#include <cstdint>
#include <vector>

#include "model/stores.h"

namespace kombinator::reference {

std::int32_t GuaranteeReduction(const CandidateStore& candidates, std::int32_t candidateCount, int level,
                                SystemStore& system);

// The same scan over a list of any length (canonical indices in the order visited): the members.
std::vector<std::uint32_t> FirstFit(const std::vector<std::uint32_t>& candidates, int level);

}  // namespace kombinator::reference
