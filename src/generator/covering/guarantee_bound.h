#pragma once
// Lower bounds on the size of a guarantee system: no set of candidates with the guarantee has fewer
// lines. The program proves its own from the covering problem's linear relaxation: any weights u >= 0
// on the candidates whose sum over the candidates one line covers never exceeds 1 give the bound
// ceil(sum u), and a Lagrangian value of the same problem is a bound as well. For the full product of
// 3 to 8 scores a match and the whole space the published bounds (proven in their papers, stored
// here) are often higher.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <span>

namespace kombinator {

struct GuaranteeBound {
    std::int32_t sphereCovering = 0;  // sum over the candidates x of 1 / (most candidates one line near x covers)
    std::int32_t computed = 0;        // the best bound this program proved, at least sphereCovering
    std::int32_t published = 0;       // the literature's bound for these candidates; 0 when none is stored
    std::int32_t lower = 0;           // the larger of computed and published
    const char* publishedBy = nullptr;  // who proved `lower` when the published bound is above the computed one
};

// The published lower bound stored for a full product of q scores a match at a level, and its source;
// {0, nullptr} when none is stored.
struct PublishedBound {
    std::int32_t lines = 0;
    const char* source = nullptr;
};
PublishedBound PublishedProductBound(int q, int level);

// Candidates as canonical indices (any order, repeats ignored), level 3..6. `upper` is the size of
// a known system (0 when none): the search for a better bound aims at it and ends when it meets it.
// The sphere-covering bound is always computed; the Lagrangian ascent runs until it converges, the
// deadline passes or *stop is set.
GuaranteeBound GuaranteeLowerBound(std::span<const std::uint32_t> candidates, int level, std::int32_t upper = 0,
                                   std::chrono::steady_clock::time_point deadline =
                                       std::chrono::steady_clock::time_point::max(),
                                   const std::atomic<bool>* stop = nullptr);

}  // namespace kombinator
