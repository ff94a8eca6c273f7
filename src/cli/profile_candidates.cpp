/*
 * Reads a profile and runs the FilterRun for the commands that build systems from its candidates.
 * Both public functions go through RunProfile and differ only in whether FilterRun also fills a
 * CandidateSet. On success, candidateCount holds the count and 0 is returned. On failure, the
 * problem is already on standard error and the exit code is returned.
 */
#include "cli/profile_candidates.h"

#include "cli/cli_common.h"
#include "engine/filter_run.h"

namespace kombinator::cli {

namespace {

int RunProfile(const std::string& profilePath, CandidateStore& store, CandidateSet* all, std::int32_t& candidateCount) {
    FilterSettings settings;
    if (!LoadProfile(profilePath, settings)) return ExitBadInput;
    const FilterRunResult run = FilterRun(settings, store, all);
    if (!run.valid()) {
        PrintError(run.message);
        return ExitRefused;
    }
    candidateCount = run.CandidateCount;
    // The upper bound depends on whether a set was given. Without one it is StoreCapacity, so a
    // count above it gives ExitNoSystem. With one, any count up to CombinationCount passes. A
    // count of 0 is refused in both cases.
    const std::int32_t most = all != nullptr ? CombinationCount : StoreCapacity;
    if (candidateCount < 1 || candidateCount > most) {
        PrintError("CandidateCount: " + std::to_string(candidateCount) + " is outside 1.." + std::to_string(most) +
                   ": no system can be made");
        return ExitNoSystem;
    }
    return ExitOk;
}

}  // namespace

int CandidatesFromProfile(const std::string& profilePath, CandidateStore& store, std::int32_t& candidateCount) {
    return RunProfile(profilePath, store, nullptr, candidateCount);
}

int CandidateSetFromProfile(const std::string& profilePath, CandidateStore& store, CandidateSet& all,
                            std::int32_t& candidateCount) {
    return RunProfile(profilePath, store, &all, candidateCount);
}

}  // namespace kombinator::cli
