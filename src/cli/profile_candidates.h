#pragma once
// The FilterRun of a profile file, for the commands that turn its candidates into a system.

#include <cstdint>
#include <string>

#include "model/candidate_set.h"
#include "model/stores.h"

namespace kombinator::cli {

// Reads the profile and runs the FilterRun into `store`. Returns 0 with 1..30,000 candidates in
// `candidateCount`; otherwise reports on standard error and returns the exit code.
int CandidatesFromProfile(const std::string& profilePath, CandidateStore& store, std::int32_t& candidateCount);

// The same, also into `all`, every candidate: returns 0 with any count from 1 to 16,777,216. The
// store holds the first 30,000 as ever, so a count within them takes the documented path.
int CandidateSetFromProfile(const std::string& profilePath, CandidateStore& store, CandidateSet& all,
                            std::int32_t& candidateCount);

}  // namespace kombinator::cli
