#include "generator/covering/large_systems.h"

#include <algorithm>
#include <array>
#include <bit>
#include <queue>

#include "generator/base/coverage_bitmaps.h"

namespace kombinator {

std::optional<std::vector<std::uint32_t>> LargeFullSystem(const CandidateSet& candidates) {
    if (candidates.Count() > FullSystemLimit) return std::nullopt;
    return candidates.Members();
}

std::vector<std::uint32_t> LargeFirstFit(const CandidateSet& candidates, int level, const std::atomic<bool>* stop) {
    std::vector<std::uint32_t> members;
    CoverageBitmaps coverage(level);
    std::uint32_t scanned = 0;
    candidates.ForEach([&](std::uint32_t c) {
        if ((++scanned & 0xFFFFu) == 0 && stop != nullptr && stop->load(std::memory_order_relaxed)) return false;
        if (members.empty() || !coverage.Covers(c)) {
            coverage.Add(c);
            members.push_back(c);
        }
        return true;
    });
    return members;
}

std::int64_t ProductBallSize(const std::array<std::uint16_t, PositionCount>& allowed, int level) {
    // Over the sets S of Positions where a word agrees with the line: the other scores at the rest.
    std::int64_t size = 0;
    for (unsigned mask = 0; mask < 64; ++mask) {
        if (std::popcount(mask) < level) continue;
        std::int64_t words = 1;
        for (int p = 0; p < PositionCount; ++p)
            if ((mask & (1u << p)) == 0) words *= std::max(0, std::popcount(allowed[static_cast<std::size_t>(p)]) - 1);
        size += words;
    }
    return std::max<std::int64_t>(size, 1);
}

namespace {

// The scores a Position (0..5) takes among the candidates, as bit sets.
std::array<std::uint16_t, PositionCount> AllowedScores(const CandidateSet& candidates) {
    std::array<std::uint16_t, PositionCount> allowed{};
    HalfSet seconds{};
    for (int f = 0; f < CandidateSet::RowCount; ++f) {
        bool any = false;
        const auto row = candidates.RowWords(f);
        for (int w = 0; w < HalfSetWords; ++w) {
            seconds.words[static_cast<std::size_t>(w)] |= row[static_cast<std::size_t>(w)];
            any = any || row[static_cast<std::size_t>(w)] != 0;
        }
        if (!any) continue;
        for (int k = 0; k < 3; ++k) allowed[static_cast<std::size_t>(k)] |= static_cast<std::uint16_t>(1u << HalfScore(f, k));
    }
    for (int h = 0; h < HalfCount; ++h)
        if (seconds.Test(h))
            for (int k = 0; k < 3; ++k) allowed[static_cast<std::size_t>(3 + k)] |= static_cast<std::uint16_t>(1u << HalfScore(h, k));
    return allowed;
}

// Visits every Combination that agrees with `centre` in at least `level` Positions and takes only
// allowed scores elsewhere: the only ones a line at `centre` can cover.
template <class F>
void VisitBall(std::uint32_t centre, int level, const std::array<std::uint16_t, PositionCount>& allowed, F&& f) {
    struct Walk {
        const std::array<std::uint16_t, PositionCount>& allowed;
        std::uint32_t centre;
        F& f;
        void Go(int p, int changesLeft, std::uint32_t z) {
            if (p == PositionCount) {
                f(z);
                return;
            }
            Go(p + 1, changesLeft, z);
            if (changesLeft == 0) return;
            const std::uint32_t own = ScoreAt(centre, p);
            for (std::uint32_t other = allowed[static_cast<std::size_t>(p)] & ~(1u << own); other != 0; other &= other - 1)
                Go(p + 1, changesLeft - 1, WithScore(z, p, static_cast<std::uint32_t>(std::countr_zero(other))));
        }
    };
    Walk{allowed, centre, f}.Go(0, PositionCount - level, centre);
}

// The uncovered candidates counted in every bucket of every set of j >= level Positions (j < 6;
// the set of all six is the uncovered bitmap itself). Candidate x covers the uncovered y that agree
// with it in >= level Positions; with N_j(x) the sum over the j-sets S of the uncovered sharing x's
// scores on S, that number is sum_j (-1)^(j-level) C(j-1, level-1) N_j(x) (inclusion-exclusion).
class BucketCounts {
public:
    // `stopNow` is asked every so many candidates; when it answers yes the counts stay incomplete
    // (Complete() false) and only Uncovered may be read.
    template <class StopNow>
    BucketCounts(const CandidateSet& candidates, int level, StopNow&& stopNow) : uncovered_(candidates.Words(), candidates.Words() + CandidateSet::WordCount) {
        for (unsigned mask = 1; mask < 63; ++mask) {
            const int j = std::popcount(mask);
            if (j < level) continue;
            Subset s{};
            s.size = j;
            s.offset = counts_.size();
            int k = 0;
            for (int p = 0; p < PositionCount; ++p)
                if (mask & (1u << p)) s.positions[static_cast<std::size_t>(k++)] = static_cast<std::uint8_t>(p);
            s.coefficient = Coefficient(j, level);
            subsets_.push_back(s);
            counts_.resize(counts_.size() + (std::size_t{1} << (4 * j)), 0);
        }
        selfCoefficient_ = Coefficient(PositionCount, level);
        std::uint32_t counted = 0;
        candidates.ForEach([&](std::uint32_t c) {
            if ((++counted & 0xFFFFu) == 0 && stopNow()) {
                complete_ = false;
                return false;
            }
            for (const Subset& s : subsets_) ++counts_[s.offset + Projection(s, c)];
            return true;
        });
    }

    bool Complete() const { return complete_; }

    bool Uncovered(std::uint32_t c) const { return (uncovered_[c >> 6] >> (c & 63)) & 1u; }

    // The uncovered candidates that a line at c covers.
    std::uint32_t Gain(std::uint32_t c) const {
        std::int64_t gain = Uncovered(c) ? selfCoefficient_ : 0;
        for (const Subset& s : subsets_) gain += s.coefficient * counts_[s.offset + Projection(s, c)];
        return static_cast<std::uint32_t>(gain);
    }

    // c, an uncovered candidate, is covered from now on.
    void Cover(std::uint32_t c) {
        uncovered_[c >> 6] &= ~(std::uint64_t{1} << (c & 63));
        for (const Subset& s : subsets_) --counts_[s.offset + Projection(s, c)];
    }

private:
    struct Subset {
        int size;
        std::int32_t coefficient;
        std::size_t offset;
        std::array<std::uint8_t, PositionCount> positions;
    };

    static std::int32_t Coefficient(int j, int level) {
        std::int32_t binomial = 1;  // C(j-1, level-1)
        for (int i = 1; i <= level - 1; ++i) binomial = binomial * (j - level + i) / i;
        return (j - level) % 2 == 0 ? binomial : -binomial;
    }
    static std::uint32_t Projection(const Subset& s, std::uint32_t c) {
        std::uint32_t index = 0;
        for (int k = 0; k < s.size; ++k) index = (index << 4) | ScoreAt(c, s.positions[static_cast<std::size_t>(k)]);
        return index;
    }

    std::vector<std::uint64_t> uncovered_;
    std::vector<Subset> subsets_;
    std::vector<std::uint16_t> counts_;  // at most 16^(6-j) <= 4,096 candidates share a j-set's scores
    std::int32_t selfCoefficient_ = 0;
    bool complete_ = true;
};

}  // namespace

LargeGreedyResult LargeMaxCoverageGreedy(const CandidateSet& candidates, int level, const std::atomic<bool>* stop,
                                         std::chrono::steady_clock::time_point deadline) {
    LargeGreedyResult result = LargeMaxCoverageGreedyInTakingOrder(candidates, level, stop, deadline);
    std::sort(result.lines.begin(), result.lines.end());
    return result;
}

LargeGreedyResult LargeMaxCoverageGreedyInTakingOrder(const CandidateSet& candidates, int level,
                                                      const std::atomic<bool>* stop,
                                                      std::chrono::steady_clock::time_point deadline) {
    LargeGreedyResult result;
    const std::int64_t n = candidates.Count();
    if (n == 0) return result;
    if (level >= PositionCount) {
        result.lines = candidates.Members();
        result.lowerBound = n;
        return result;
    }
    // Filling the counts and the first gains takes seconds on the broadest sets: a stop or the
    // deadline meanwhile goes straight to the scan.
    const auto stopNow = [&] {
        return (stop != nullptr && stop->load(std::memory_order_relaxed)) || std::chrono::steady_clock::now() >= deadline;
    };
    const std::array<std::uint16_t, PositionCount> allowed = AllowedScores(candidates);
    BucketCounts counts(candidates, level, stopNow);

    // Largest gain first, then the lowest canonical index.
    auto entry = [](std::uint32_t gain, std::uint32_t c) { return std::uint64_t{gain} << 32 | ~c; };
    std::vector<std::uint64_t> heap;
    heap.reserve(static_cast<std::size_t>(n));
    std::uint32_t mostCovered = 1;
    bool started = counts.Complete();
    std::uint32_t gained = 0;
    if (started) candidates.ForEach([&](std::uint32_t c) {
        if ((++gained & 0xFFFFu) == 0 && stopNow()) {
            started = false;
            return false;
        }
        const std::uint32_t gain = counts.Gain(c);
        mostCovered = std::max(mostCovered, gain);
        heap.push_back(entry(gain, c));
        return true;
    });
    // Stopped before every gain was known: the most one line covers is unknown, and so is the bound.
    result.lowerBound = started ? (n + mostCovered - 1) / mostCovered : 0;
    if (!started) heap.clear();
    result.completed = started;
    std::priority_queue<std::uint64_t> queue(std::less<std::uint64_t>(), std::move(heap));

    std::int64_t uncovered = n;
    std::uint32_t pops = 0;
    while (uncovered > 0 && !queue.empty()) {
        if ((pops++ & 1023u) == 0 && stopNow()) {
            result.completed = false;
            break;
        }
        const std::uint64_t top = queue.top();
        queue.pop();
        const std::uint32_t c = ~static_cast<std::uint32_t>(top);
        const std::uint32_t gain = counts.Gain(c);
        // Stored gains only overstate, so a fresh gain still ahead of every stored one is the best.
        if (gain != static_cast<std::uint32_t>(top >> 32) && !queue.empty() && entry(gain, c) < queue.top()) {
            if (gain > 0) queue.push(entry(gain, c));
            continue;
        }
        if (gain == 0) continue;
        result.lines.push_back(c);
        VisitBall(c, level, allowed, [&](std::uint32_t z) {
            if (counts.Uncovered(z)) {
                counts.Cover(z);
                --uncovered;
            }
        });
    }
    if (!result.completed) {
        // What is left, covered by the first-fit scan in canonical order.
        CoverageBitmaps coverage(level);
        for (const std::uint32_t c : result.lines) coverage.Add(c);
        candidates.ForEach([&](std::uint32_t c) {
            if (counts.Uncovered(c) && !coverage.Covers(c)) {
                coverage.Add(c);
                result.lines.push_back(c);
            }
            return true;
        });
    }
    return result;
}

}  // namespace kombinator
