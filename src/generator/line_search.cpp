#include "generator/line_search.h"

#include <algorithm>
#include <limits>

#include "generator/cover_state.h"

namespace kombinator::covering {

namespace {

using Clock = std::chrono::steady_clock;

// Local search on a fixed number of lines that minimises the uncovered candidates; whenever none is
// left the system is recorded and the line that covers fewest candidates alone is taken away. A move
// takes a line out and puts in a candidate that covers a chosen uncovered one and agrees with the
// line in five Positions (the one-score change of the covering-code literature), with exact gains;
// recently removed candidates may not return for a few moves. A search stuck at one size goes back
// to its best system and takes away a random line instead.
class TabuSearch {
public:
    TabuSearch(const Buckets& cover, const Buckets& near, std::size_t n, std::uint64_t seed)
        : cover_(cover), near_(near), walker_(n), random_{seed}, state_(n, {}), tabuUntil_(n, 0) {}

    void Start(const std::vector<std::uint32_t>& lines) {
        for (const std::uint32_t l : lines) Add(l);
        best_ = state_.ChosenItems();
    }

    const std::vector<std::uint32_t>& Best() const { return best_; }

    // Ends early once its own best meets the lower bound (0 while unknown): nothing smaller exists.
    void Run(const SearchLimits& limits) {
        auto met = [&] {
            return limits.lowerBound &&
                   static_cast<std::int32_t>(best_.size()) <= limits.lowerBound->load(std::memory_order_relaxed);
        };
        std::size_t bestUncovered = 0;
        std::uint64_t iteration = 0;
        std::uint64_t lastLow = 0;  // the move that last reached a new low of uncovered candidates
        for (;;) {
            const std::vector<std::uint32_t>& code = state_.ChosenItems();
            if (state_.Uncovered().empty()) {
                if (code.size() < best_.size()) {
                    best_ = code;
                    if (limits.sharedBest) {
                        std::int32_t seen = limits.sharedBest->load();
                        const auto size = static_cast<std::int32_t>(best_.size());
                        while (size < seen && !limits.sharedBest->compare_exchange_weak(seen, size)) {
                        }
                    }
                }
                if (code.size() <= 1 || met()) return;
                RemoveWeakestLine();
                bestUncovered = state_.Uncovered().size();
                lastLow = iteration;
                continue;
            }
            if (limits.iterations != 0 && iteration >= limits.iterations) return;
            if ((iteration & 15u) == 0 &&
                ((limits.stop && limits.stop->load(std::memory_order_relaxed)) || Clock::now() >= limits.deadline ||
                 met()))
                return;
            ++iteration;
            Step(iteration, bestUncovered);
            if (state_.Uncovered().size() < bestUncovered) {
                bestUncovered = state_.Uncovered().size();
                lastLow = iteration;
            } else if (iteration - lastLow > 2000 + 20 * code.size()) {
                // Stuck at this size: back to the best system and take away another line.
                RestartFromBest();
                bestUncovered = state_.Uncovered().size();
                lastLow = iteration;
            }
        }
    }

private:
    auto Covered(std::uint32_t c) {
        return [this, c](auto&& f) { walker_.Visit(cover_, c, f); };
    }
    void Add(std::uint32_t c) { state_.Add(c, Covered(c)); }
    void Remove(std::uint32_t l) { state_.Remove(l, Covered(l)); }

    void RestartFromBest() {
        while (!state_.ChosenItems().empty()) Remove(state_.ChosenItems().back());
        for (const std::uint32_t l : best_) Add(l);
        Remove(state_.ChosenItems()[random_.Below(state_.ChosenItems().size())]);
    }

    void RemoveWeakestLine() {
        const std::vector<std::uint32_t>& code = state_.ChosenItems();
        std::uint32_t chosen = code[0];
        std::int32_t fewest = std::numeric_limits<std::int32_t>::max();
        std::uint32_t ties = 0;
        for (const std::uint32_t l : code) {
            const std::int32_t loss = state_.Loss(l);
            if (loss < fewest) {
                fewest = loss;
                chosen = l;
                ties = 1;
            } else if (loss == fewest && random_.Below(++ties) == 0) {
                chosen = l;
            }
        }
        Remove(chosen);
    }

    void Step(std::uint64_t iteration, std::size_t bestUncovered) {
        const std::vector<std::uint32_t>& uncoveredSet = state_.Uncovered();
        const std::uint32_t u = uncoveredSet[random_.Below(uncoveredSet.size())];
        entering_.clear();
        walker_.Visit(cover_, u, [&](std::uint32_t c) {
            if (!state_.Chosen(c)) entering_.push_back(c);
        });
        MoveChoice move;
        const auto uncovered = static_cast<std::int64_t>(uncoveredSet.size());
        for (const std::uint32_t c : entering_) {
            lines_.clear();
            // A line agreeing with c in five Positions lies in exactly one of c's buckets.
            for (int s = 0; s < near_.Subsets(); ++s)
                for (const std::uint32_t l : near_.Bucket(s, c))
                    if (l != c && state_.Chosen(l)) lines_.push_back(l);
            if (lines_.empty()) continue;
            state_.Evaluate(lines_, deltas_, Covered(c));
            move.Offer(lines_, deltas_, c, tabuUntil_[c] > iteration, uncovered,
                       static_cast<std::int64_t>(bestUncovered), random_);
        }
        if (move.ties == 0) {
            // No line near enough: a candidate covering u replaces the best of a few random lines.
            const std::vector<std::uint32_t>& code = state_.ChosenItems();
            move.in = entering_[random_.Below(entering_.size())];
            lines_.clear();
            for (int k = 0; k < 4; ++k) lines_.push_back(code[random_.Below(code.size())]);
            state_.Evaluate(lines_, deltas_, Covered(move.in));
            const auto k = static_cast<std::size_t>(std::min_element(deltas_.begin(), deltas_.end()) - deltas_.begin());
            move.out = lines_[k];
        }
        Remove(move.out);
        Add(move.in);
        tabuUntil_[move.out] = iteration + Tenure();
    }

    std::uint64_t Tenure() {
        return 1 + random_.Below(std::min<std::size_t>(10, 1 + state_.ChosenItems().size() / 8));
    }

    const Buckets& cover_;
    const Buckets& near_;
    NeighbourWalker walker_;
    Random random_;
    CoverState<UnitWeight> state_;  // candidates as lines and as what they cover
    std::vector<std::uint64_t> tabuUntil_;
    std::vector<std::uint32_t> best_;
    std::vector<std::uint32_t> entering_;
    std::vector<std::uint32_t> lines_;
    std::vector<std::int32_t> deltas_;
};

}  // namespace

std::vector<std::uint32_t> LineSearch(const Buckets& cover, const Buckets& near, std::size_t n,
                                      const std::vector<std::uint32_t>& start, std::uint64_t seed,
                                      const SearchLimits& limits) {
    TabuSearch search(cover, near, n, seed);
    search.Start(start);
    search.Run(limits);
    return search.Best();
}

}  // namespace kombinator::covering
