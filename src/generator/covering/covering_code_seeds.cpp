/*
 * Turns library covering codes into systems for a given set of allowed scores. ProductCode maps
 * each code that fits straight onto per-match bit sets of allowed scores and keeps the smallest
 * result, so it needs no candidate list. LibrarySeed maps codes onto the scores found among sorted
 * candidates, sometimes with a shuffled match order and score assignment, and keeps only the words
 * that are candidates. It then passes them to CompleteAndTrim, which greedily covers the
 * candidates left uncovered and drops lines it no longer needs. Both read the shared CodeLibrary()
 * and keep the smallest system found.
 */
#include <algorithm>
#include <numeric>
#include <queue>

#include "generator/covering/covering_code_library.h"
#include "generator/base/random.h"

namespace kombinator::covering {

std::vector<std::uint32_t> ProductCode(const std::array<std::uint16_t, PositionCount>& allowed, int level) {
    std::array<std::array<std::uint8_t, 16>, PositionCount> scores{};
    std::array<int, PositionCount> sizes{};
    for (std::size_t p = 0; p < PositionCount; ++p)
        for (std::uint8_t s = 0; s < 16; ++s)
            if (allowed[p] >> s & 1) scores[p][static_cast<std::size_t>(sizes[p]++)] = s;
    const int most = *std::max_element(sizes.begin(), sizes.end());
    // An empty position makes the product empty, so there is nothing to cover.
    if (*std::min_element(sizes.begin(), sizes.end()) == 0) return {};
    std::vector<std::uint32_t> best;
    for (const LibraryCode& code : CodeLibrary()) {
        if (code.level != level || code.q < most) continue;
        std::vector<std::uint32_t> lines;
        lines.reserve(code.words.size());
        for (const CodeWord& w : code.words) {
            std::uint32_t c = 0;
            // The modulo folds extra symbols onto allowed scores in turn: a q = 4 code on three
            // allowed scores sends symbol 3 to scores[p][0]. Each match takes four bits, and
            // position 0 ends up highest.
            for (std::size_t p = 0; p < PositionCount; ++p) c = c << 4 | scores[p][w[p] % sizes[p]];
            lines.push_back(c);
        }
        std::sort(lines.begin(), lines.end());
        // Folding can make two words equal, so repeats are dropped before sizes are compared.
        lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
        // On equal sizes the code met first in the library is kept.
        if (best.empty() || lines.size() < best.size()) best = std::move(lines);
    }
    return best;
}

std::vector<std::uint32_t> CompleteAndTrim(const Buckets& cover, std::size_t n, std::vector<std::uint32_t> chosen,
                                           const std::atomic<bool>* stop) {
    // Patching a code cut down to a large filtered set visits many neighbourhoods: looked at every few.
    std::uint32_t steps = 0;
    // The stop flag is read only on every 64th call, and never when stop is null.
    auto stopped = [&] { return (++steps & 63u) == 0 && stop && stop->load(std::memory_order_relaxed); };
    NeighbourWalker walker(n);
    std::vector<std::uint32_t> count(n, 0);
    std::vector<std::uint8_t> member(n, 0);
    std::size_t uncovered = n;
    auto add = [&](std::uint32_t line) {
        member[line] = 1;
        // count[y] is how many added lines cover y, and uncovered falls only when a count goes
        // from 0 to 1.
        walker.Visit(cover, line, [&](std::uint32_t y) { uncovered -= count[y]++ == 0 ? 1 : 0; });
    };
    std::sort(chosen.begin(), chosen.end());
    // Duplicate seed lines are dropped so that each line adds to count only once.
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    for (const std::uint32_t line : chosen) add(line);
    if (uncovered > 0) {
        // Gains only of the candidates near a hole; kept lazily, since they only shrink.
        std::vector<std::uint8_t> seen(n, 0);
        std::vector<std::uint64_t> heap;
        // Only candidates reached from some uncovered candidate go into the heap, each once thanks
        // to seen.
        for (std::uint32_t y = 0; y < n; ++y) {
            if (count[y] != 0) continue;
            if (stopped()) return {};
            walker.Visit(cover, y, [&](std::uint32_t c) {
                if (seen[c]) return;
                seen[c] = 1;
                heap.push_back(c);
            });
        }
        auto gainOf = [&](std::uint32_t c) {
            std::uint32_t gain = 0;
            walker.Visit(cover, c, [&](std::uint32_t y) { gain += count[y] == 0 ? 1u : 0u; });
            return gain;
        };
        auto entry = [](std::uint32_t gain, std::uint32_t c) { return std::uint64_t{gain} << 32 | ~c; };
        for (std::uint64_t& e : heap) {
            if (stopped()) return {};
            e = entry(gainOf(static_cast<std::uint32_t>(e)), static_cast<std::uint32_t>(e));
        }
        std::priority_queue<std::uint64_t> queue(std::less<std::uint64_t>(), std::move(heap));
        // If the queue runs dry before every hole is filled, the remaining candidates stay
        // uncovered in the result.
        while (uncovered > 0 && !queue.empty()) {
            if (stopped()) return {};
            const std::uint64_t top = queue.top();
            queue.pop();
            const std::uint32_t c = ~static_cast<std::uint32_t>(top);
            const std::uint32_t gain = gainOf(c);
            // Gains only shrink as lines are added. A stale entry is pushed back with its new gain
            // if that gain is still positive. An entry whose gain matches is a true maximum.
            if (gain != static_cast<std::uint32_t>(top >> 32)) {
                if (gain > 0) queue.push(entry(gain, c));
                continue;
            }
            add(c);
            chosen.push_back(c);
        }
    }
    // A line every one of whose candidates another line covers too is not needed.
    std::vector<std::uint32_t> kept;
    // Lines are tested in the order of chosen. Removing one lowers counts, so a later line that
    // becomes the sole cover of a candidate is kept.
    for (const std::uint32_t line : chosen) {
        if (stopped()) return {};
        bool needed = false;
        walker.Visit(cover, line, [&](std::uint32_t y) { needed = needed || count[y] == 1; });
        if (needed) {
            kept.push_back(line);
            continue;
        }
        member[line] = 0;
        walker.Visit(cover, line, [&](std::uint32_t y) { --count[y]; });
    }
    return kept;
}

std::vector<std::uint32_t> LibrarySeed(std::span<const std::uint32_t> sorted, int level, const Buckets& cover,
                                       std::uint64_t seed, const std::atomic<bool>* stop) {
    const std::size_t n = sorted.size();
    std::array<std::vector<std::uint32_t>, PositionCount> allowed;
    // The allowed scores of a match are the distinct scores that the candidates show there.
    for (const std::uint32_t c : sorted)
        for (int p = 0; p < PositionCount; ++p) allowed[static_cast<std::size_t>(p)].push_back(ScoreAt(c, p));
    std::size_t most = 0, product = 1;
    for (auto& a : allowed) {
        std::sort(a.begin(), a.end());
        a.erase(std::unique(a.begin(), a.end()), a.end());
        most = std::max(most, a.size());
        // The candidates are distinct and all lie in the product, so product == n exactly when
        // they fill it.
        product *= a.size();
    }
    const bool sameSize = std::all_of(allowed.begin(), allowed.end(), [&](const auto& a) { return a.size() == most; });
    // Codes of more than six symbols only on products (where they need no patching; elsewhere few of
    // their words are candidates and patching costs a greedy on up to 262,144), and only where nothing
    // smaller fits.
    int smallest = 0;
    // smallest is the least q among codes of this level that can hold the largest alphabet.
    for (const LibraryCode& code : CodeLibrary())
        if (code.level == level && static_cast<std::size_t>(code.q) >= most && (smallest == 0 || code.q < smallest))
            smallest = code.q;
    Random random{seed};
    std::vector<std::uint32_t> best;
    for (const LibraryCode& code : CodeLibrary()) {
        if (code.level != level || static_cast<std::size_t>(code.q) < most) continue;
        if (code.q > 6 && (code.q != smallest || product != n)) continue;
        const std::vector<CodeWord>& words = code.words;
        // On a full product of q scores a match every mapping gives the code itself; elsewhere a second
        // mapping is worth its time (each costs about a greedy), more seldom are.
        const int tries = product == n && sameSize && static_cast<std::size_t>(code.q) == most ? 1 : 2;
        for (int t = 0; t < tries; ++t) {
            if (stop && stop->load(std::memory_order_relaxed)) return {};
            // Code position i stands at match order[i]; its symbol k means score symbol[i][k].
            std::array<int, PositionCount> order{};
            std::iota(order.begin(), order.end(), 0);
            std::array<std::array<std::uint32_t, 16>, PositionCount> symbol{};
            // Try 0 keeps the identity order of matches and scores. Later tries shuffle both with
            // Fisher–Yates, driven by seed.
            for (int i = PositionCount - 1; t > 0 && i > 0; --i)
                std::swap(order[static_cast<std::size_t>(i)], order[random.Below(static_cast<std::size_t>(i) + 1)]);
            for (int i = 0; i < PositionCount; ++i) {
                const auto& a = allowed[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
                std::vector<std::uint32_t> scores = a;
                for (std::size_t k = scores.size() - 1; t > 0 && k > 0; --k)
                    std::swap(scores[k], scores[random.Below(k + 1)]);
                // Every allowed score keeps a symbol; the symbols left over fall onto scores already used.
                for (std::size_t k = 0; k < static_cast<std::size_t>(code.q); ++k)
                    symbol[static_cast<std::size_t>(i)][k] =
                        k < scores.size() ? scores[k] : scores[t == 0 ? k % scores.size() : random.Below(scores.size())];
            }
            std::vector<std::uint32_t> lines;
            for (const auto& w : words) {
                std::uint32_t c = 0;
                for (int i = 0; i < PositionCount; ++i) {
                    const std::uint32_t score =
                        symbol[static_cast<std::size_t>(i)][w[static_cast<std::size_t>(i)]];
                    c |= score << ScoreShift(order[static_cast<std::size_t>(i)]);
                }
                const auto at = std::lower_bound(sorted.begin(), sorted.end(), c);
                // lines holds indices into sorted, and a word that is not a candidate is dropped.
                if (at != sorted.end() && *at == c) lines.push_back(static_cast<std::uint32_t>(at - sorted.begin()));
            }
            std::vector<std::uint32_t> system = CompleteAndTrim(cover, n, std::move(lines), stop);
            // On a stop CompleteAndTrim returns empty, which would otherwise replace an empty
            // best.
            if (stop && stop->load(std::memory_order_relaxed)) return {};
            // On equal sizes the earlier system is kept.
            if (best.empty() || system.size() < best.size()) best = std::move(system);
        }
    }
    return best;
}

}  // namespace kombinator::covering
