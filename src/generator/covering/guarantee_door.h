#pragma once
// The one way in to the guarantee systems for the window and the command line: a request (the
// guarantee, plain or shortest, the time, the seed) on a candidate set of any size, answered by the
// method that suits it (the full system, the documented scan, a library code, the max-coverage
// greedy or the optimiser's searches), so that the same request gives the same system in both.

#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "generator/covering/guarantee_optimiser.h"
#include "model/candidate_set.h"

namespace kombinator {

struct GuaranteeRequest {
    int level = 5;          // 6 the full system; 5, 4 or 3 a reduced one
    bool shortest = false;  // as few lines as the time allows ("najmniej linii", --optimise); else the documented scan
    double seconds = 20.0;  // the shortest system's time limit
    std::uint64_t seed = 1;
    int threads = 0;        // the optimiser's searches; 0 for one per core, at most two
};

enum class GuaranteeMethod {
    Full,     // every candidate
    Scan,     // the documented first-fit scan in canonical order
    Library,  // a stored code of the product the candidates form, as it stands
    Greedy,   // the max-coverage greedy over the whole set, to the time limit
    Search,   // the optimiser: greedy, library seed and searches
};

struct GuaranteeAnswer {
    std::vector<std::uint32_t> lines;  // canonical indices in canonical order; empty: no system
    GuaranteeMethod method = GuaranteeMethod::Scan;
    std::int32_t lowerBound = 0;             // proven below every system of the request; 0 when none is claimed
    const char* lowerBoundSource = nullptr;  // the publication that proved it; nullptr: this program did
    bool stopped = false;  // a scan stopped before its end, or a full system over FullSystemLimit: no system
};

// The system for `request` on `candidates` (1 to 16,777,216 of them). A shortest system reports its
// progress and the valid systems it finds as the optimiser does; `stop` ends any run early (a stopped
// scan gives no system, a stopped search its best so far).
GuaranteeAnswer GuaranteeSystemFor(const CandidateSet& candidates, const GuaranteeRequest& request,
                                   const std::atomic<bool>* stop = nullptr, const OptimiseProgress& progress = {},
                                   const OptimiseSystemReport& systems = {});

}  // namespace kombinator
