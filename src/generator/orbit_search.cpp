/*
 * Finds a small covering system by working on whole orbits of candidates. A greedy pass first
 * picks orbits by the candidates they newly cover per line. A tabu search then works under a line
 * budget one below the best. It swaps chosen orbits for nearby ones until nothing is uncovered,
 * records that system and lowers the budget again. Add and Remove keep per-orbit cover counts, an
 * xor of the covering orbits and each orbit's sole-covered candidates up to date, so a move is
 * priced without rescanning. OrbitSearch must call Greedy before Run, because Run starts from what
 * Greedy recorded.
 */
#include "generator/orbit_search.h"

#include <algorithm>
#include <limits>
#include <queue>

namespace kombinator::covering {

namespace {

using Clock = std::chrono::steady_clock;

// Orbit indices run 0..m_-1; orbits.orbit maps a candidate to its orbit, and orbit k's lines are
// members[start[k]] up to members[start[k + 1]].
class OrbitTabu {
public:
    OrbitTabu(const Buckets& cover, const Buckets& near, const CandidateOrbits& orbits, std::uint64_t seed)
        : cover_(cover), near_(near), orbits_(orbits), m_(orbits.Count()), walker_(orbits.orbit.size()),
          orbitStamp_(m_, 0), visitStamp_(m_, 0), random_{seed}, count_(m_, 0), sole_(m_, 0), uncoveredPos_(m_, -1),
          loss_(m_, 0), chosenPos_(m_, -1), tabuUntil_(m_, 0) {
        // No orbit is chosen yet, so every orbit is uncovered and every candidate counts towards
        // uncoveredLines_.
        for (std::uint32_t k = 0; k < m_; ++k) MarkUncovered(k);
        uncoveredLines_ = static_cast<std::int64_t>(orbits.orbit.size());
    }

    // Orbits by most newly covered candidates a line, kept lazily since the gains only shrink. False
    // when the limits end it first.
    bool Greedy(const OrbitSearchLimits& limits) {
        // Pairs of (gain when pushed, orbit), largest gain on top.
        std::priority_queue<std::pair<double, std::uint32_t>> queue;
        std::uint32_t steps = 0;
        // The limits are read only on every 256th step to keep clock reads rare.
        auto over = [&] {
            return (++steps & 255u) == 0 && ((limits.stop && limits.stop->load(std::memory_order_relaxed)) ||
                                            Clock::now() >= limits.greedyDeadline);
        };
        for (std::uint32_t k = 0; k < m_; ++k) {
            if (over()) return false;
            queue.emplace(Gain(k), k);
        }
        while (!uncovered_.empty() && !queue.empty()) {
            if (over()) return false;
            const auto [stored, k] = queue.top();
            queue.pop();
            const double gain = Gain(k);
            // A stored gain is an upper bound, since gains only fall. If the fresh gain is lower,
            // the entry is stale and goes back with the new value, or is dropped at zero.
            // Otherwise it beats every other stored bound and is taken.
            if (gain < stored) {
                if (gain > 0) queue.emplace(gain, k);
                continue;
            }
            Add(k);
        }
        // Sets bestCost_ only if every orbit ended covered; Run's budget starts from it.
        Record();
        return true;
    }

    std::vector<std::uint32_t> BestLines() const {
        std::vector<std::uint32_t> lines;
        for (const std::uint32_t k : best_)
            for (const std::uint32_t l : orbits_.Members(k)) lines.push_back(l);
        return lines;
    }

    void Run(const OrbitSearchLimits& limits) {
        std::int64_t bestUncovered = uncoveredLines_;
        std::uint64_t iteration = 0, lastLow = 0;
        // True once the best size is at or below the shared lower bound.
        auto met = [&] { return limits.lowerBound && bestCost_ <= limits.lowerBound->load(std::memory_order_relaxed); };
        if (met()) return;
        // Work starts one line under the greedy size, with the weakest orbits taken out.
        RemoveWeakest();
        bestUncovered = uncoveredLines_;
        for (;;) {
            if (uncovered_.empty()) {
                Record();
                if (limits.sharedBest) {
                    // The compare-exchange reloads `seen` on failure, so the loop ends once the
                    // shared best is no larger than ours.
                    std::int32_t seen = limits.sharedBest->load();
                    while (bestCost_ < seen && !limits.sharedBest->compare_exchange_weak(seen, bestCost_)) {
                    }
                }
                // With one orbit left there is nothing smaller to try; otherwise the budget drops
                // below the new best.
                if (chosen_.size() <= 1 || met()) return;
                RemoveWeakest();
                bestUncovered = uncoveredLines_;
                lastLow = iteration;
                continue;
            }
            if (limits.iterations != 0 && iteration >= limits.iterations) return;
            // Stop flag, deadline and bound are checked every 16th move only.
            if ((iteration & 15u) == 0 &&
                ((limits.stop && limits.stop->load(std::memory_order_relaxed)) || Clock::now() >= limits.deadline ||
                 met()))
                return;
            ++iteration;
            Step(iteration, bestUncovered);
            if (uncoveredLines_ < bestUncovered) {
                bestUncovered = uncoveredLines_;
                lastLow = iteration;
            } else if (iteration - lastLow > 1000 + 20 * chosen_.size()) {
                RestartFromBest();
                bestUncovered = uncoveredLines_;
                lastLow = iteration;
            }
        }
    }

private:
    std::int32_t Size(std::uint32_t k) const {
        return static_cast<std::int32_t>(orbits_.start[k + 1] - orbits_.start[k]);
    }

    // The orbits that the lines of orbit k cover, each once. The chosen lines are a union of orbits, so
    // whether they cover a candidate depends only on its orbit, and the orbits one line of k covers
    // are those that all of k covers.
    template <class F>
    void VisitCovered(std::uint32_t k, F&& f) {
        // By symmetry, the first member line of an orbit stands for all of it.
        VisitNear(orbits_.members[orbits_.start[k]], f);
    }
    template <class F>
    void VisitNear(std::uint32_t line, F&& f) {
        // When the stamp counter wraps to 0, clearing every stamp and restarting at 1 keeps old
        // stamps from matching.
        if (++visitNow_ == 0) {
            std::fill(visitStamp_.begin(), visitStamp_.end(), 0);
            visitNow_ = 1;
        }
        // Several candidates of one orbit may be met; the stamp passes each orbit to f only once.
        walker_.Visit(cover_, line, [&](std::uint32_t y) {
            const std::uint32_t o = orbits_.orbit[y];
            if (visitStamp_[o] == visitNow_) return;
            visitStamp_[o] = visitNow_;
            f(o);
        });
    }

    // Uncovered candidates newly covered, per line of orbit k.
    double Gain(std::uint32_t k) {
        std::int32_t gain = 0;
        VisitCovered(k, [&](std::uint32_t y) { gain += count_[y] == 0 ? Size(y) : 0; });
        return static_cast<double>(gain) / Size(k);
    }

    void MarkUncovered(std::uint32_t y) {
        uncoveredPos_[y] = static_cast<std::int32_t>(uncovered_.size());
        uncovered_.push_back(y);
    }
    void MarkCovered(std::uint32_t y) {
        const auto at = static_cast<std::size_t>(uncoveredPos_[y]);
        // Swap-remove: the last entry fills the gap and its position is updated, so removal does
        // not shift the list.
        uncovered_[at] = uncovered_.back();
        uncoveredPos_[uncovered_[at]] = static_cast<std::int32_t>(at);
        uncovered_.pop_back();
        uncoveredPos_[y] = -1;
    }

    void Add(std::uint32_t k) {
        chosenPos_[k] = static_cast<std::int32_t>(chosen_.size());
        chosen_.push_back(k);
        cost_ += Size(k);
        // loss_[k] is rebuilt from the visits below.
        loss_[k] = 0;
        VisitCovered(k, [&](std::uint32_t y) {
            // sole_ is xored before the count changes. For example, orbit 3 alone covers y, so
            // sole is 3; adding orbit 5 makes sole 6, and 6 ^ 5 = 3 names the orbit that no longer
            // covers y alone.
            sole_[y] ^= k;
            if (++count_[y] == 1) {
                MarkCovered(y);
                uncoveredLines_ -= Size(y);
                loss_[k] += Size(y);
            } else if (count_[y] == 2) {
                loss_[sole_[y] ^ k] -= Size(y);
            }
        });
    }

    void Remove(std::uint32_t k) {
        const auto at = static_cast<std::size_t>(chosenPos_[k]);
        chosen_[at] = chosen_.back();
        chosenPos_[chosen_[at]] = static_cast<std::int32_t>(at);
        chosen_.pop_back();
        chosenPos_[k] = -1;
        cost_ -= Size(k);
        VisitCovered(k, [&](std::uint32_t y) {
            // After k is xored out, a count of 1 leaves sole_[y] naming the one remaining coverer,
            // which now covers y alone.
            sole_[y] ^= k;
            if (--count_[y] == 0) {
                MarkUncovered(y);
                uncoveredLines_ += Size(y);
            } else if (count_[y] == 1) {
                loss_[sole_[y]] += Size(y);
            }
        });
    }

    void Record() {
        // Only full covers that are strictly smaller replace the best.
        if (!uncovered_.empty() || cost_ >= bestCost_) return;
        bestCost_ = cost_;
        best_ = chosen_;
    }

    // Down to one line fewer than the best: the orbits that lose fewest candidates a line go first.
    void RemoveWeakest() {
        // cap_ is the most lines the search may hold, one under the best found.
        cap_ = bestCost_ - 1;
        while (cost_ > cap_ && !chosen_.empty()) {
            std::uint32_t pick = chosen_[0];
            double fewest = std::numeric_limits<double>::max();
            std::uint32_t ties = 0;
            // Reservoir-style tie break: the t-th orbit with equal loss replaces the pick when
            // Below(t) gives 0.
            for (const std::uint32_t k : chosen_) {
                const double perLine = static_cast<double>(loss_[k]) / Size(k);
                if (perLine < fewest) {
                    fewest = perLine;
                    pick = k;
                    ties = 1;
                } else if (perLine == fewest && random_.Below(++ties) == 0) {
                    pick = k;
                }
            }
            // Remove updates the others' loss_, so each pass sees the current losses.
            Remove(pick);
        }
    }

    void RestartFromBest() {
        while (!chosen_.empty()) Remove(chosen_.back());
        for (const std::uint32_t k : best_) Add(k);
        // best_ holds more lines than cap_ allows, so at least one orbit must go; random orbits
        // then leave until the cost fits.
        Remove(chosen_[random_.Below(chosen_.size())]);
        while (cost_ > cap_ && !chosen_.empty()) Remove(chosen_[random_.Below(chosen_.size())]);
    }

    // Change of the uncovered candidates when outs_[j] leaves (none for the last entry) and orbit k comes in.
    void Evaluate(std::uint32_t line) {
        // A move's delta is the out orbit's loss, minus what c also covers of it, minus the
        // uncovered it gains. For example, a loss of 6 with overlap 2 and a gain of 3 gives 6 - 2
        // - 3 = 1 more uncovered candidate.
        deltas_.assign(outs_.size(), 0);
        std::int32_t gained = 0;
        VisitNear(line, [&](std::uint32_t y) {
            if (count_[y] == 0) {
                gained += Size(y);
            } else if (count_[y] == 1) {
                for (std::size_t j = 0; j < outs_.size(); ++j)
                    if (outs_[j] == sole_[y]) deltas_[j] -= Size(y);
            }
        });
        for (std::size_t j = 0; j < outs_.size(); ++j)
            deltas_[j] += (outs_[j] == kNone ? 0 : loss_[outs_[j]]) - gained;
    }

    // True only the first time orbit k is met under the current stamp.
    bool Stamp(std::uint32_t k) {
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

    void Step(std::uint64_t iteration, std::int64_t bestUncovered) {
        // u is the first candidate of a random uncovered orbit.
        const std::uint32_t u = orbits_.members[orbits_.start[uncovered_[random_.Below(uncovered_.size())]]];
        entering_.clear();
        NewStamp();
        // Entering moves are the unchosen orbits that cover u, each taken once through the first
        // candidate met.
        walker_.Visit(cover_, u, [&](std::uint32_t c) {
            const std::uint32_t k = orbits_.orbit[c];
            if (chosenPos_[k] < 0 && Stamp(k)) entering_.push_back(c);
        });
        std::int32_t bestDelta = std::numeric_limits<std::int32_t>::max();
        std::uint32_t outOrbit = kNone, inOrbit = kNone, ties = 0;
        const auto uncovered = static_cast<std::int64_t>(uncoveredLines_);
        for (const std::uint32_t c : entering_) {
            const std::uint32_t k = orbits_.orbit[c];
            const std::int32_t size = Size(k);
            outs_.clear();
            NewStamp();
            // Orbits with a line agreeing with c in five matches; by symmetry that is every orbit near k.
            for (int s = 0; s < near_.Subsets(); ++s)
                for (const std::uint32_t l : near_.Bucket(s, c)) {
                    const std::uint32_t o = orbits_.orbit[l];
                    // Out orbits must be chosen, must differ from k, must keep the swap within
                    // cap_, and are listed once each.
                    if (o != k && chosenPos_[o] >= 0 && cost_ - Size(o) + size <= cap_ && Stamp(o)) outs_.push_back(o);
                }
            // kNone stands for adding k without removing anything, allowed only when it fits.
            if (cost_ + size <= cap_) outs_.push_back(kNone);
            if (outs_.empty()) continue;
            Evaluate(c);
            const bool tabu = tabuUntil_[k] > iteration;
            for (std::size_t j = 0; j < outs_.size(); ++j) {
                const std::int32_t d = deltas_[j];
                // A tabu orbit may enter only if the move beats the lowest uncovered count since
                // the last low.
                if (tabu && uncovered + d >= bestUncovered) continue;
                // Smallest delta wins; equal deltas are broken at random as in RemoveWeakest.
                if (d < bestDelta) {
                    bestDelta = d;
                    outOrbit = outs_[j];
                    inOrbit = k;
                    ties = 1;
                } else if (d == bestDelta && random_.Below(++ties) == 0) {
                    outOrbit = outs_[j];
                    inOrbit = k;
                }
            }
        }
        if (ties == 0) {
            // Nothing near enough fits: an orbit covering u comes in, random orbits go until it fits.
            inOrbit = orbits_.orbit[entering_[random_.Below(entering_.size())]];
            while (!chosen_.empty() && cost_ + Size(inOrbit) > cap_) {
                const std::uint32_t out = chosen_[random_.Below(chosen_.size())];
                Remove(out);
                // Orbits pushed out are kept from re-entering for a while.
                tabuUntil_[out] = iteration + Tenure();
            }
            if (cost_ + Size(inOrbit) <= cap_) Add(inOrbit);
            return;
        }
        if (outOrbit != kNone) {
            Remove(outOrbit);
            tabuUntil_[outOrbit] = iteration + Tenure();
        }
        Add(inOrbit);
    }

    // With 40 chosen orbits the bound is min(10, 1 + 5) = 6.
    std::uint64_t Tenure() { return 1 + random_.Below(std::min<std::size_t>(10, 1 + chosen_.size() / 8)); }

    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

    const Buckets& cover_;
    const Buckets& near_;
    const CandidateOrbits& orbits_;
    std::size_t m_;  // orbits
    NeighbourWalker walker_;
    // Stamps for listing entering and out orbits, kept apart from visitStamp_, which Evaluate's
    // visits use.
    std::vector<std::uint32_t> orbitStamp_;
    std::uint32_t now_ = 0;
    std::vector<std::uint32_t> visitStamp_;
    std::uint32_t visitNow_ = 0;
    std::int64_t uncoveredLines_ = 0;  // candidates in the uncovered orbits
    Random random_;
    // Indexed by orbits as sets of candidates to cover:
    std::vector<std::uint16_t> count_;      // chosen orbits covering its candidates
    std::vector<std::uint32_t> sole_;       // xor of those orbits: the orbit itself when count_ is 1
    // Indexed by orbits as sets of lines:
    std::vector<std::int32_t> uncoveredPos_;
    std::vector<std::int32_t> loss_;        // candidates only it covers
    std::vector<std::int32_t> chosenPos_;   // place in chosen_, or -1
    // The iteration up to which an orbit may enter only by aspiration.
    std::vector<std::uint64_t> tabuUntil_;
    std::vector<std::uint32_t> chosen_;
    std::vector<std::uint32_t> uncovered_;
    std::vector<std::uint32_t> best_;
    std::int32_t cost_ = 0;
    std::int32_t bestCost_ = std::numeric_limits<std::int32_t>::max();
    // The budget of lines, bestCost_ - 1 after each RemoveWeakest.
    std::int32_t cap_ = 0;
    std::vector<std::uint32_t> entering_;
    std::vector<std::uint32_t> outs_;
    std::vector<std::int32_t> deltas_;
};

}  // namespace

std::vector<std::uint32_t> OrbitSearch(const Buckets& cover, const Buckets& near, const CandidateOrbits& orbits,
                                       std::uint64_t seed, const OrbitSearchLimits& limits) {
    OrbitTabu search(cover, near, orbits, seed);
    // An empty result means the greedy pass hit the limits before it finished.
    if (!search.Greedy(limits)) return {};
    search.Run(limits);
    return search.BestLines();
}

}  // namespace kombinator::covering
