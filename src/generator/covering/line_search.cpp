#include "generator/covering/line_search.h"

#include <algorithm>
#include <limits>

#include "generator/covering/cover_state.h"
#include "generator/covering/local_search.h"

namespace kombinator::covering {

namespace {

// The tabu search on a fixed number of lines; taking away, the line that covers fewest candidates
// alone goes. A move
// takes a line out and puts in a candidate that covers a chosen uncovered one and agrees with the
// line in five Positions (the one-score change of the covering-code literature), with exact gains;
// recently removed candidates may not return for a few moves.
class TabuSearch {
    // What candidate c covers, for the cover state.
    auto CoveredBy(std::uint32_t c) {
        return [this, c](auto&& f) { walker_.Visit(cover_, c, f); };
    }
    void Add(std::uint32_t c) { state_.Add(c, CoveredBy(c)); }
    void Remove(std::uint32_t l) { state_.Remove(l, CoveredBy(l)); }

public:
    TabuSearch(const Buckets& cover, const Buckets& near, std::size_t n, std::uint64_t seed)
        : cover_(cover), near_(near), walker_(n), random_{seed}, state_(n, {}), tabuUntil_(n, 0) {}

    void Start(const std::vector<std::uint32_t>& lines) {
        for (const std::uint32_t l : lines) Add(l);
        best_ = state_.ChosenItems();
    }

    const std::vector<std::uint32_t>& Best() const { return best_; }

    static constexpr std::uint64_t kStallMoves = 2000;

    bool Covered() const { return state_.Uncovered().empty(); }
    std::int64_t UncoveredWeight() const { return static_cast<std::int64_t>(state_.Uncovered().size()); }
    std::size_t Chosen() const { return state_.ChosenItems().size(); }
    std::int32_t BestCost() const { return static_cast<std::int32_t>(best_.size()); }
    bool Record() {
        if (state_.ChosenItems().size() >= best_.size()) return false;
        best_ = state_.ChosenItems();
        return true;
    }
    void TakeAway() { RemoveWeakestLine(); }
    void RestartFromBest() {
        while (!state_.ChosenItems().empty()) Remove(state_.ChosenItems().back());
        for (const std::uint32_t l : best_) Add(l);
        Remove(state_.ChosenItems()[random_.Below(state_.ChosenItems().size())]);
    }

    void Step(std::uint64_t iteration, std::int64_t bestUncovered) {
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
            state_.Evaluate(lines_, deltas_, CoveredBy(c));
            move.Offer(lines_, deltas_, c, tabuUntil_[c] > iteration, uncovered,
                       bestUncovered, random_);
        }
        if (move.ties == 0) {
            // No line near enough: a candidate covering u replaces the best of a few random lines.
            const std::vector<std::uint32_t>& code = state_.ChosenItems();
            move.in = entering_[random_.Below(entering_.size())];
            lines_.clear();
            for (int k = 0; k < 4; ++k) lines_.push_back(code[random_.Below(code.size())]);
            state_.Evaluate(lines_, deltas_, CoveredBy(move.in));
            const auto k = static_cast<std::size_t>(std::min_element(deltas_.begin(), deltas_.end()) - deltas_.begin());
            move.out = lines_[k];
        }
        Remove(move.out);
        Add(move.in);
        tabuUntil_[move.out] = iteration + TabuTenure(random_, state_.ChosenItems().size());
    }

private:
    void RemoveWeakestLine() {
        Remove(Weakest(state_.ChosenItems(), [&](std::uint32_t l) { return state_.Loss(l); }, random_));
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
    RunTabu(search, limits);
    return search.Best();
}

}  // namespace kombinator::covering
