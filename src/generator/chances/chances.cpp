/*
 * Computes model chances by halves. HalfChances multiplies three score chances per half and builds
 * byte tables, so that SumSeconds can weigh a whole set of second halves in a few look-ups per
 * word. AnalyseChances takes each first half's set of second halves and adds its chance, weighted
 * by the first half, to the total and to every hit level. FilterChance gathers identical passing
 * sets through a hash table so that each distinct set is summed only once. Both functions build
 * one HalfChances per call and read it for every set.
 */
#include "generator/chances/chances.h"

#include <cstring>
#include <memory>

#include "engine/filter_run.h"

namespace kombinator {

namespace {

// The chance of a half: the product of its three score chances, Positions `from`..`from + 2`.
double HalfChance(const PositionChances& chances, std::size_t from, int half) {
    return chances[from][static_cast<std::size_t>(HalfScore(half, 0))] * chances[from + 1][static_cast<std::size_t>(HalfScore(half, 1))] *
           chances[from + 2][static_cast<std::size_t>(HalfScore(half, 2))];
}

// Each lane folds in every eighth word, so the eight multiply chains do not wait on one another;
// the final loop mixes the lanes into one value.
std::uint64_t HashSet(const HalfSet& s) {
    // Eight independent lanes, so the multiplications overlap.
    std::array<std::uint64_t, 8> lane{};
    for (std::size_t i = 0; i < HalfSetWords; i += 8)
        for (std::size_t k = 0; k < 8; ++k) lane[k] = (lane[k] + s.words[i + k]) * 0x9E3779B97F4A7C15ull;
    std::uint64_t h = 0;
    for (std::uint64_t x : lane) h = (h ^ x ^ (x >> 31)) * 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 29);
}

}  // namespace

HalfChances::HalfChances(const PositionChances& chances) {
    for (int h = 0; h < HalfCount; ++h) {
        first_[static_cast<std::size_t>(h)] = HalfChance(chances, 0, h);
        second_[static_cast<std::size_t>(h)] = HalfChance(chances, 3, h);
    }
    p4_ = chances[3];
    p5_ = chances[4];
    double six = 0;
    for (double p : chances[5]) six += p;
    // For each byte value v, low_[v] sums the Position 6 chances of scores 0..7 whose bits are set
    // in v, and high_[v] does the same for scores 8..15; for v = 5 (bits 0 and 2), low_[5] =
    // chances[5][0] + chances[5][2].
    for (unsigned v = 0; v < 256; ++v)
        for (unsigned b = 0; b < 8; ++b)
            if ((v >> b) & 1u) {
                low_[v] += chances[5][b];
                high_[v] += chances[5][b + 8];
            }
    // A full word holds Position 5 scores 4q..4q+3, each with every Position 6 score, so its sum
    // is those four chances times the total Position 6 chance.
    for (std::size_t q = 0; q < 4; ++q)
        fullWord_[q] = (p5_[4 * q] + p5_[4 * q + 1] + p5_[4 * q + 2] + p5_[4 * q + 3]) * six;
}

double HalfChances::SumSeconds(const HalfSet& s) const {
    double total = 0;
    // Words are read as 4 * a + q: a is the Position 4 score, and q picks one of four words
    // holding four Position 5 scores each.
    for (std::size_t a = 0; a < ScoreCount; ++a) {
        double sum = 0;
        for (std::size_t q = 0; q < 4; ++q) {
            const std::uint64_t x = s.words[4 * a + q];
            if (x == 0) continue;
            if (x == ~std::uint64_t{0}) {
                sum += fullWord_[q];
                continue;
            }
            const double* p5 = p5_.data() + 4 * q;
            // Bits 0..15 belong to Position 5 score 4q; their low byte covers Position 6 scores
            // 0..7 and their high byte covers 8..15. The same holds for each later 16-bit group.
            sum += p5[0] * (low_[x & 255u] + high_[(x >> 8) & 255u]) + p5[1] * (low_[(x >> 16) & 255u] + high_[(x >> 24) & 255u]) +
                   p5[2] * (low_[(x >> 32) & 255u] + high_[(x >> 40) & 255u]) +
                   p5[3] * (low_[(x >> 48) & 255u] + high_[(x >> 56) & 255u]);
        }
        total += p4_[a] * sum;
    }
    return total;
}

SystemChances AnalyseChances(const std::vector<AnalysisLine>& lines, const OutcomeSource& outcomes,
                             const PositionChances& chances, int lowest, const AnalysisControl& control) {
    SystemChances result;
    result.lines = static_cast<std::int32_t>(lines.size());
    result.lowest = lowest;
    const auto halves = std::make_unique<const HalfChances>(chances);
    const auto coverage = std::make_unique<const SystemCoverage>(lines);
    auto atLeast = std::make_unique<std::array<HalfSet, 7>>();
    HalfSet here;
    result.message = outcomes.ForEachSet([&](int first, const HalfSet& seconds) {
        if (control.Stopped()) {
            result.stopped = true;
            return false;
        }
        const double p1 = halves->First(first);
        // The return skips the whole set, so `outcomes` is not raised by anything that has chance
        // 0.
        if (p1 == 0) return true;  // nothing of this first half can happen
        const double all = halves->SumSeconds(seconds);
        result.outcomes += p1 * all;
        coverage->CoveredSets(first, lowest, *atLeast);
        for (int k = lowest; k <= 6; ++k) {
            // `here` is reused, and ANDing it with `seconds` keeps only the outcomes the source
            // looks at within each level's set.
            here = (*atLeast)[static_cast<std::size_t>(k)];
            here &= seconds;
            result.atLeast[static_cast<std::size_t>(k)] += p1 * halves->SumSeconds(here);
        }
        // The progress callback receives the number of first halves done, not the index.
        if (control.progress) control.progress(first + 1);
        return true;
    });
    return result;
}

FilterChanceResult FilterChance(const FilterSettings& settings, const PositionChances& chances) {
    FilterChanceResult result;
    const auto halves = std::make_unique<const HalfChances>(chances);
    // Many first halves share one set of passing second halves: each distinct set is summed once,
    // weighted by the chances of the first halves that have it.
    constexpr std::size_t Slots = 2 * HalfCount;
    std::vector<std::int32_t> slot(Slots, -1);
    std::vector<std::uint64_t> slotHash(Slots);
    std::vector<HalfSet> sets;
    std::vector<double> weight;
    // Room for every first half at once: growing the list would copy it and fault in fresh pages.
    sets.reserve(HalfCount);
    weight.reserve(HalfCount);
    std::size_t last = 0;
    result.message = ForEachPassingSet(settings, [&](int first, const HalfSet& seconds) {
        // Consecutive first halves often pass the same set, so a match with the last set found
        // skips the hashing.
        if (!sets.empty() && std::memcmp(sets[last].words.data(), seconds.words.data(), sizeof seconds.words) == 0) {
            weight[last] += halves->First(first);
            return true;
        }
        const std::uint64_t h = HashSet(seconds);
        // This is open addressing with linear probing. Twice HalfCount slots leave the table at
        // most half full when each first half adds one set, so every probe ends at an empty slot.
        for (std::size_t i = h % Slots;; i = (i + 1) % Slots) {
            const std::int32_t k = slot[i];
            if (k < 0) {
                last = sets.size();
                slot[i] = static_cast<std::int32_t>(sets.size());
                slotHash[i] = h;
                sets.push_back(seconds);
                weight.push_back(halves->First(first));
                break;
            }
            // The stored hash is checked first so that memcmp runs only on likely matches. Equal
            // hashes alone are not taken as equal sets.
            if (slotHash[i] == h &&
                std::memcmp(sets[static_cast<std::size_t>(k)].words.data(), seconds.words.data(), sizeof seconds.words) == 0) {
                weight[static_cast<std::size_t>(k)] += halves->First(first);
                last = static_cast<std::size_t>(k);
                break;
            }
        }
        return true;
    });
    // Each weight is the summed chance of the first halves that share a set, so weight times
    // SumSeconds gives the chance of every passing outcome.
    for (std::size_t k = 0; k < sets.size(); ++k) result.chance += weight[k] * halves->SumSeconds(sets[k]);
    return result;
}

}  // namespace kombinator
