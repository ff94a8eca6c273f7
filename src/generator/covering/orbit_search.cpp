/*
 * Covers the candidates with whole orbits, counting cost in lines and uncovered weight in
 * candidates, through one CoverState that treats orbits both as items to choose and as targets to
 * cover. OrbitSearch runs a lazy greedy first so that RunTabu starts from a recorded covering
 * union and a finite bestCost_. RunTabu then drives the class through Covered, Record, TakeAway,
 * Step and RestartFromBest. What an orbit covers is read off a single representative line and
 * walked as orbits, each reported once through visit stamps. Both the greedy and RunTabu share the
 * one Random, so a seed fixes the whole run.
 */
#include "generator/covering/orbit_search.h"

#include "generator/covering/cover_state.h"
#include "generator/covering/local_search.h"

#include <algorithm>
#include <limits>
#include <queue>

namespace kombinator::covering {

namespace {

using Clock = std::chrono::steady_clock;

class OrbitTabu {
public:
    OrbitTabu(const Buckets& cover, const Buckets& near, const CandidateOrbits& orbits, std::uint64_t seed)
        : cover_(cover), near_(near), orbits_(orbits), m_(orbits.Count()), walker_(orbits.orbit.size()),
          orbitStamp_(m_, 0), visitStamp_(m_, 0), random_{seed}, state_(m_, OrbitSize{&orbits}), tabuUntil_(m_, 0) {}

    // Orbits by most newly covered candidates a line, kept lazily since the gains only shrink. False
    // when the limits end it first.
    bool Greedy(const OrbitSearchLimits& limits) {
        std::priority_queue<std::pair<double, std::uint32_t>> queue;
        std::uint32_t steps = 0;
        auto over = [&] {
            // The limits are read only on every sixteenth call (steps 16, 32, …), keeping clock
            // reads off the hot loop.
            return (++steps & 15u) == 0 && ((limits.stop && limits.stop->load(std::memory_order_relaxed)) ||
                                            Clock::now() >= limits.greedyDeadline);
        };
        for (std::uint32_t k = 0; k < m_; ++k) {
            if (over()) return false;
            queue.emplace(Gain(k), k);
        }
        // If the queue empties while candidates are still uncovered, Record below keeps nothing,
        // because it accepts only full covers.
        while (!state_.Uncovered().empty() && !queue.empty()) {
            if (over()) return false;
            const auto [stored, k] = queue.top();
            queue.pop();
            const double gain = Gain(k);
            // Gains only shrink as coverage grows, so an entry whose fresh gain still equals its
            // stored one is truly the largest; e.g. stored 3.0 now 2.5 is pushed back at 2.5, and
            // one now 0 is dropped.
            if (gain < stored) {
                if (gain > 0) queue.emplace(gain, k);
                continue;
            }
            Add(k);
        }
        Record();
        return true;
    }

    std::vector<std::uint32_t> BestLines() const {
        std::vector<std::uint32_t> lines;
        for (const std::uint32_t k : best_)
            for (const std::uint32_t l : orbits_.Members(k)) lines.push_back(l);
        return lines;
    }

    static constexpr std::uint64_t kStallMoves = 1000;

    bool Covered() const { return state_.Uncovered().empty(); }
    std::int64_t UncoveredWeight() const { return state_.UncoveredWeight(); }
    std::size_t Chosen() const { return state_.ChosenItems().size(); }
    std::int32_t BestCost() const { return bestCost_; }
    bool Record() {
        // Only a full cover that is strictly cheaper in lines replaces the best.
        if (!state_.Uncovered().empty() || state_.Cost() >= bestCost_) return false;
        bestCost_ = state_.Cost();
        best_ = state_.ChosenItems();
        return true;
    }
    void TakeAway() { RemoveWeakest(); }
    void RestartFromBest() {
        // A reference to the state's own list, so each Remove is seen by the loops that follow and
        // the random picks below.
        const std::vector<std::uint32_t>& chosen = state_.ChosenItems();
        while (!chosen.empty()) Remove(chosen.back());
        for (const std::uint32_t k : best_) Add(k);
        // After rebuilding the best, at least one random orbit goes, then more until the cost is
        // back under cap_.
        Remove(chosen[random_.Below(chosen.size())]);
        while (state_.Cost() > cap_ && !chosen.empty()) Remove(chosen[random_.Below(chosen.size())]);
    }

    void Step(std::uint64_t iteration, std::int64_t bestUncovered) {
        const std::vector<std::uint32_t>& uncoveredSet = state_.Uncovered();
        // Uncovered holds orbit numbers; the orbit's first member line stands for it.
        const std::uint32_t u = orbits_.members[orbits_.start[uncoveredSet[random_.Below(uncoveredSet.size())]]];
        entering_.clear();
        NewStamp();
        // Stamps keep one entering line per unchosen orbit that covers u.
        walker_.Visit(cover_, u, [&](std::uint32_t c) {
            const std::uint32_t k = orbits_.orbit[c];
            if (!state_.Chosen(k) && Stamp(k)) entering_.push_back(c);
        });
        MoveChoice move;
        const std::int64_t uncovered = state_.UncoveredWeight();
        const std::int32_t cost = state_.Cost();
        for (const std::uint32_t c : entering_) {
            const std::uint32_t k = orbits_.orbit[c];
            const std::int32_t size = Size(k);
            outs_.clear();
            NewStamp();
            // Orbits with a line agreeing with c in five matches; by symmetry that is every orbit near k.
            for (int s = 0; s < near_.Subsets(); ++s)
                for (const std::uint32_t l : near_.Bucket(s, c)) {
                    const std::uint32_t o = orbits_.orbit[l];
                    // An out orbit must be chosen, differ from k and leave the swap within cap_;
                    // e.g. cost 100, cap 99, size(k) 6, size(o) 8 gives 98, which fits.
                    if (o != k && state_.Chosen(o) && cost - Size(o) + size <= cap_ && Stamp(o)) outs_.push_back(o);
                }
            // kNone offers a pure addition when k fits without taking anything out.
            if (cost + size <= cap_) outs_.push_back(kNone);
            if (outs_.empty()) continue;
            // Deltas for every out option are computed against what line c covers, which by
            // symmetry is what all of orbit k covers.
            state_.Evaluate(outs_, deltas_, [&](auto&& f) { VisitNear(c, f); });
            move.Offer(outs_, deltas_, k, tabuUntil_[k] > iteration, uncovered, bestUncovered, random_);
        }
        // No option was offered: every out choice broke the cap, or no entering orbit had any.
        if (move.ties == 0) {
            // Nothing near enough fits: an orbit covering u comes in, random orbits go until it fits.
            const std::uint32_t inOrbit = orbits_.orbit[entering_[random_.Below(entering_.size())]];
            const std::vector<std::uint32_t>& chosen = state_.ChosenItems();
            // Random removals, each made tabu, until the new orbit fits; if the list empties first
            // and it still does not fit, nothing is added.
            while (!chosen.empty() && state_.Cost() + Size(inOrbit) > cap_) {
                const std::uint32_t out = chosen[random_.Below(chosen.size())];
                Remove(out);
                tabuUntil_[out] = iteration + TabuTenure(random_, state_.ChosenItems().size());
            }
            if (state_.Cost() + Size(inOrbit) <= cap_) Add(inOrbit);
            return;
        }
        // A pure addition has nothing to take out or make tabu.
        if (move.out != kNone) {
            Remove(move.out);
            tabuUntil_[move.out] = iteration + TabuTenure(random_, state_.ChosenItems().size());
        }
        Add(move.in);
    }

private:
    std::int32_t Size(std::uint32_t k) const { return state_.WeightOf(k); }

    // The orbits that the lines of orbit k cover, each once. The chosen lines are a union of orbits, so
    // whether they cover a candidate depends only on its orbit, and the orbits one line of k covers
    // are those that all of k covers.
    template <class F>
    void VisitCovered(std::uint32_t k, F&& f) {
        VisitNear(orbits_.members[orbits_.start[k]], f);
    }
    template <class F>
    void VisitNear(std::uint32_t line, F&& f) {
        // When the counter wraps to 0 all stamps are cleared and counting restarts at 1, so no old
        // stamp can match.
        if (++visitNow_ == 0) {
            std::fill(visitStamp_.begin(), visitStamp_.end(), 0);
            visitNow_ = 1;
        }
        walker_.Visit(cover_, line, [&](std::uint32_t y) {
            const std::uint32_t o = orbits_.orbit[y];
            if (visitStamp_[o] == visitNow_) return;
            visitStamp_[o] = visitNow_;
            f(o);
        });
    }

    double Gain(std::uint32_t k) {
        std::int32_t gain = 0;
        // Sums the candidates of uncovered orbits reached, per line of k; e.g. uncovered orbits of
        // 12 and 6 candidates reached by a 3-line orbit give 6.0.
        VisitCovered(k, [&](std::uint32_t y) { gain += state_.Covered(y) ? 0 : Size(y); });
        return static_cast<double>(gain) / Size(k);
    }

    auto Covers(std::uint32_t k) {
        return [this, k](auto&& f) { VisitCovered(k, f); };
    }
    void Add(std::uint32_t k) { state_.Add(k, Covers(k)); }
    void Remove(std::uint32_t k) { state_.Remove(k, Covers(k)); }

    // Down to one line fewer than the best: the orbits that lose fewest candidates a line go first.
    void RemoveWeakest() {
        // Sets the ceiling that Step and RestartFromBest keep the cost under until the next
        // record.
        cap_ = bestCost_ - 1;
        const std::vector<std::uint32_t>& chosen = state_.ChosenItems();
        while (state_.Cost() > cap_ && !chosen.empty())
            Remove(Weakest(chosen, [&](std::uint32_t k) { return static_cast<double>(state_.Loss(k)) / Size(k); }, random_));
    }

    bool Stamp(std::uint32_t k) {
        // True only the first time k is seen since the last NewStamp.
        if (orbitStamp_[k] == now_) return false;
        orbitStamp_[k] = now_;
        return true;
    }
    void NewStamp() {
        if (++now_ == 0) {
            std::fill(orbitStamp_.begin(), orbitStamp_.end(), 0);
            now_ = 1;
        }
    }

    // An orbit costs its lines and stands for its candidates.
    struct OrbitSize {
        const CandidateOrbits* orbits;
        std::int32_t operator()(std::uint32_t k) const {
            // start holds offsets into members, so consecutive offsets give the orbit's line
            // count.
            return static_cast<std::int32_t>(orbits->start[k + 1] - orbits->start[k]);
        }
    };
    static constexpr std::uint32_t kNone = CoverState<OrbitSize>::kNone;

    const Buckets& cover_;
    const Buckets& near_;
    const CandidateOrbits& orbits_;
    std::size_t m_;  // orbits
    NeighbourWalker walker_;
    std::vector<std::uint32_t> orbitStamp_;
    std::uint32_t now_ = 0;
    std::vector<std::uint32_t> visitStamp_;
    std::uint32_t visitNow_ = 0;
    Random random_;
    CoverState<OrbitSize> state_;  // orbits as lines to choose and as candidates to cover
    std::vector<std::uint64_t> tabuUntil_;
    std::vector<std::uint32_t> best_;
    std::int32_t bestCost_ = std::numeric_limits<std::int32_t>::max();
    // Stays 0 until the first TakeAway; RunTabu calls TakeAway on the greedy's recorded cover
    // before any Step.
    std::int32_t cap_ = 0;
    std::vector<std::uint32_t> entering_;
    std::vector<std::uint32_t> outs_;
    std::vector<std::int32_t> deltas_;
};

}  // namespace

std::vector<std::uint32_t> OrbitSearch(const Buckets& cover, const Buckets& near, const CandidateOrbits& orbits,
                                       std::uint64_t seed, const OrbitSearchLimits& limits) {
    OrbitTabu search(cover, near, orbits, seed);
    // A greedy cut short by the stop flag or its deadline leaves nothing recorded, so no tabu
    // search runs.
    if (!search.Greedy(limits)) return {};
    RunTabu(search, limits);
    return search.BestLines();
}

}  // namespace kombinator::covering
