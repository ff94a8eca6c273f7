// codes-*: the library of covering codes. codes-build: building every code (the lifted and linear ones
// constructed, the others read from tables). codes-qQ-L: the library's system for Q scores a match at
// guarantee L (scattered scores) against the documented first-fit scan over the whole product, both
// checked by bitmaps over every Combination. codes-seed-*: the optimiser's library seed on mixed products
// of at most 30,000 candidates against the max-coverage greedy. Peak memory of the process at the end.
#include <sys/resource.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "bench_util.h"
#include "generator/base/coverage_bitmaps.h"
#include "generator/covering/covering_code_library.h"
#include "generator/covering/guarantee_optimiser.h"

namespace {

using namespace kombinator;
using Allowed = std::array<std::uint16_t, PositionCount>;

// Sets sizes[p] distinct scores out of 16 in each position's mask by shuffling 0..15 and keeping
// the first sizes[p]. One generator runs on across positions, so a seed always yields the same
// masks, but the positions still differ.
Allowed Scattered(const std::array<int, PositionCount>& sizes, std::uint32_t seed) {
    std::mt19937 random(seed);
    Allowed allowed{};
    for (std::size_t p = 0; p < PositionCount; ++p) {
        std::array<int, 16> all{};
        for (int i = 0; i < 16; ++i) all[static_cast<std::size_t>(i)] = i;
        std::shuffle(all.begin(), all.end(), random);
        for (int k = 0; k < sizes[p]; ++k) allowed[p] = static_cast<std::uint16_t>(allowed[p] | 1u << all[static_cast<std::size_t>(k)]);
    }
    return allowed;
}

// Every Combination of the product, in canonical order.
std::vector<std::uint32_t> Product(const Allowed& allowed) {
    // Starts from one empty prefix and, for each position, appends every allowed score as the next
    // four bits, so position 0 lands in the top nibble. Ascending prefixes times ascending scores
    // keep the output sorted. Its size is the product of the masks' bit counts, e.g. 6^6 = 46,656
    // for q = 6.
    std::vector<std::uint32_t> out{0};
    for (const std::uint16_t scores : allowed) {
        std::vector<std::uint32_t> next;
        // 16 per prefix is the most a mask allows, so one reservation per position suffices.
        next.reserve(out.size() * 16);
        for (const std::uint32_t prefix : out)
            for (std::uint32_t s = 0; s < 16; ++s)
                if (scores >> s & 1) next.push_back(prefix << 4 | s);
        out = std::move(next);
    }
    return out;
}

// Keeps a candidate as a line only when no earlier line shares level scores with it. The result
// therefore depends on the candidates' order.
std::vector<std::uint32_t> FirstFitScan(const std::vector<std::uint32_t>& candidates, int level) {
    CoverageBitmaps coverage(level);
    std::vector<std::uint32_t> lines;
    for (const std::uint32_t c : candidates) {
        if (coverage.Covers(c)) continue;
        coverage.Add(c);
        lines.push_back(c);
    }
    return lines;
}

// An empty system counts as failing even when there are no candidates, so a product with no code
// prints as INVALID.
bool Covers(const std::vector<std::uint32_t>& candidates, const std::vector<std::uint32_t>& lines, int level) {
    CoverageBitmaps coverage(level);
    for (const std::uint32_t c : lines) coverage.Add(c);
    for (const std::uint32_t c : candidates)
        if (!coverage.Covers(c)) return false;
    return !lines.empty();
}

// Wall time since from, for steps timed once rather than by median.
double Ms(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

}  // namespace

void RunCodesBenchmarks() {
    // The built library is discarded here; only the median build time is kept.
    const double buildMs = bench::MedianMs([] { covering::BuildCodeLibrary(); }, 15);
    std::size_t words = 0;
    for (const auto& code : covering::CodeLibrary()) words += code.words.size();
    std::printf("codes-build codes=%zu words=%zu bytes=%zu ms=%.2f\n", covering::CodeLibrary().size(), words,
                words * sizeof(covering::CodeWord), buildMs);
    const struct {
        int q, level;
    } products[] = {{6, 4}, {6, 5}, {7, 4}, {8, 4}, {16, 3}, {16, 4}};
    for (const auto& p : products) {
        // The seed is q*10+level, e.g. 64 for {6, 4}, so each row draws its own reproducible
        // scores.
        const Allowed allowed = Scattered({p.q, p.q, p.q, p.q, p.q, p.q}, static_cast<std::uint32_t>(p.q * 10 + p.level));
        std::vector<std::uint32_t> lines;
        const double libraryMs = bench::MedianMs([&] { lines = covering::ProductCode(allowed, p.level); }, 15);
        const std::vector<std::uint32_t> candidates = Product(allowed);
        // The scan runs once, not by median: for q = 16 it walks all 16,777,216 Combinations.
        const auto start = std::chrono::steady_clock::now();
        const std::vector<std::uint32_t> scan = FirstFitScan(candidates, p.level);
        const double scanMs = Ms(start);
        std::printf("codes-q%d-%d candidates=%zu library=%zu library_ms=%.3f scan=%zu scan_ms=%.0f%s\n", p.q, p.level,
                    candidates.size(), lines.size(), libraryMs, scan.size(), scanMs,
                    Covers(candidates, lines, p.level) && Covers(candidates, scan, p.level) ? "" : " INVALID");
        std::fflush(stdout);
    }
    const struct {
        std::array<int, PositionCount> sizes;
        int level;
    } mixed[] = {{{6, 6, 6, 5, 5, 5}, 5}, {{6, 6, 6, 5, 5, 5}, 4}, {{7, 7, 7, 7, 4, 2}, 4},
                 {{8, 8, 8, 4, 3, 2}, 4}, {{16, 16, 4, 3, 2, 1}, 3}, {{16, 16, 4, 3, 2, 1}, 4}};
    for (const auto& m : mixed) {
        // Every mixed row uses seed 5; the sizes multiply to at most 27,000 candidates, e.g.
        // 16*16*4*3*2*1 = 6,144.
        const std::vector<std::uint32_t> candidates = Product(Scattered(m.sizes, 5));
        auto start = std::chrono::steady_clock::now();
        // The buckets are built inside the seed's timing, so library_ms includes them.
        const covering::Buckets cover(candidates, m.level);
        const std::vector<std::uint32_t> seed = covering::LibrarySeed(candidates, m.level, cover, 1);
        const double seedMs = Ms(start);
        std::vector<std::uint32_t> seedLines;
        // LibrarySeed gives indices into candidates, mapped here to Combinations for the coverage
        // check.
        for (const std::uint32_t i : seed) seedLines.push_back(candidates[i]);
        start = std::chrono::steady_clock::now();
        const std::vector<std::uint32_t> greedy = MaxCoverageGreedy(candidates, m.level);
        const double greedyMs = Ms(start);
        std::printf("codes-seed-%d%d%d%d%d%d-%d candidates=%zu library=%zu library_ms=%.0f greedy=%zu greedy_ms=%.0f%s\n",
                    m.sizes[0], m.sizes[1], m.sizes[2], m.sizes[3], m.sizes[4], m.sizes[5], m.level, candidates.size(),
                    seedLines.size(), seedMs, greedy.size(), greedyMs,
                    Covers(candidates, seedLines, m.level) ? "" : " INVALID");
        std::fflush(stdout);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is in KiB on Linux, hence the division to MiB; it is the peak of the whole
    // process, so all earlier rows are included.
    std::printf("codes-peak-memory mib=%.0f\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
}
