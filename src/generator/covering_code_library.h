#pragma once
// The best covering codes known for the full products of six alphabets of q scores, and the seeds
// they give the optimiser: mapped onto the scores a candidate set allows at each match (in any order
// of the matches), projected where a match allows fewer scores, and cut down to the candidates.

#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "generator/covering_neighbourhoods.h"

namespace kombinator::covering {

struct LibraryCode {
    int q;              // symbols a position
    int level;          // every word of the q^6 product agrees with a word in >= level positions
    const char* words;  // six digits 0..q-1 a word, one after another
};

const std::array<LibraryCode, 11>& CodeLibrary();

// The words of a library code as symbol arrays.
std::vector<std::array<std::uint8_t, PositionCount>> CodeWords(const LibraryCode& code);

// A system (candidate numbers into `sorted`, the sorted distinct candidates) with the guarantee of
// `level`, seeded from the library: the codes whose q is at least the most scores any match allows,
// mapped onto the allowed scores (on a full product of q scores a match once, keeping the matches and
// scores in order; elsewhere a second time, drawn from `seed`), their words that are candidates kept, the candidates left
// uncovered patched greedily and lines no longer needed dropped; the smallest such system. Empty
// when no code fits or when *stop is set.
std::vector<std::uint32_t> LibrarySeed(std::span<const std::uint32_t> sorted, int level, const Buckets& cover,
                                       std::uint64_t seed, const std::atomic<bool>* stop = nullptr);

// Lines added to `chosen` (candidate numbers) by the max-coverage greedy until every candidate is
// covered, then lines whose candidates other lines cover too taken away; the result in no set order.
std::vector<std::uint32_t> CompleteAndTrim(const Buckets& cover, std::size_t n, std::vector<std::uint32_t> chosen);

}  // namespace kombinator::covering
