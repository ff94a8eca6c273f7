#pragma once
// The best covering codes known for the full products of six alphabets of q scores (q = 3..8 and
// 16, the whole space), and the seeds they give the optimiser: mapped onto the scores a candidate set
// allows at each match (in any order of the matches), projected where a match allows fewer scores, and
// cut down to the candidates.

#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "generator/covering/covering_neighbourhoods.h"

namespace kombinator::covering {

using CodeWord = std::array<std::uint8_t, PositionCount>;

struct LibraryCode {
    int q;                        // symbols a position
    int level;                    // every word of the q^6 product agrees with a word in >= level positions
    std::vector<CodeWord> words;  // symbols 0..q-1, distinct
    const char* origin;           // where the code comes from, in a few words
    const char* found = nullptr;  // the date this program found it ("found by this program"); nullptr
                                  // for a code from the literature or a construction
};

// The best sizes published for the full product of six alphabets of q scores at a level (Kéri's
// tables of covering codes K_q(6, 6 - level), q = 3..8 and 16); 0 where none is stored.
std::int32_t PublishedBestSize(int q, int level);

// Every code of the library, built on first use (a few milliseconds), ordered by q and level.
const std::vector<LibraryCode>& CodeLibrary();
// The library built afresh, for timing its constructions.
std::vector<LibraryCode> BuildCodeLibrary();

// The words of a library code as symbol arrays.
const std::vector<CodeWord>& CodeWords(const LibraryCode& code);

// The smallest system with the guarantee of `level` that the library gives for the product of the
// scores allowed at each Position (bit sets, bit s for score s), as sorted canonical indices: symbol k
// of a code means the k-th allowed score; a code of more symbols than a Position allows is projected
// there (its extra symbols fall onto the allowed scores in turn), the repeats dropped. Where every
// Position allows q scores and the library holds a code for q, that code as it stands. Empty when no
// code has as many symbols as the largest alphabet or when a Position allows nothing. No candidate
// list is needed, so it serves products of any size, the whole space included.
std::vector<std::uint32_t> ProductCode(const std::array<std::uint16_t, PositionCount>& allowed, int level);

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
// Empty when *stop is set before it ends.
std::vector<std::uint32_t> CompleteAndTrim(const Buckets& cover, std::size_t n, std::vector<std::uint32_t> chosen,
                                           const std::atomic<bool>* stop = nullptr);

}  // namespace kombinator::covering
