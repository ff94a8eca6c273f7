/*
 * Greedy first-fit reductions. A candidate joins the system only when no member so far agrees with
 * it in at least level Positions by AgreeCount. GuaranteeReduction works on stores numbered from 1
 * and seeds the system with the first candidate. FirstFit works on canonical vectors and returns
 * the kept lines in input order.
 */
#include "reference/reduction.h"

namespace kombinator::reference {

std::int32_t GuaranteeReduction(const CandidateStore& candidates, std::int32_t candidateCount, int level,
                                SystemStore& system) {
    std::int32_t systemCount = 1;
    // Record 1 is stored unconditionally and the count starts at 1. With fewer than two
    // candidates, the system is that one record.
    system.Set(1, candidates.At(1));
    if (candidateCount < 2) return systemCount;
    // i starts at 1, so candidate 1 is also compared against its own copy in the system.
    for (std::int32_t i = 1; i <= candidateCount; ++i) {
        const Combination candidate = candidates.At(i);
        bool covered = false;
        for (std::int32_t k = 1; k <= systemCount && !covered; ++k)
            covered = AgreeCount(candidate, system.At(k)) >= level;
        if (!covered) system.Set(++systemCount, candidate);
    }
    return systemCount;
}

std::vector<std::uint32_t> FirstFit(const std::vector<std::uint32_t>& candidates, int level) {
    std::vector<Combination> members;
    std::vector<std::uint32_t> canonical;
    for (const std::uint32_t c : candidates) {
        const Combination candidate = CombinationFromCanonical(c);
        bool covered = false;
        // With no members yet, the first candidate always joins.
        for (std::size_t k = 0; k < members.size() && !covered; ++k) covered = AgreeCount(candidate, members[k]) >= level;
        if (covered) continue;
        members.push_back(candidate);
        canonical.push_back(c);
    }
    return canonical;
}

}  // namespace kombinator::reference
