#pragma once
// The bookkeeping of both tabu searches of the optimiser, the one line by line and the one on orbits:
// for every target how many chosen items cover it (and which, when it is one), for every chosen item
// what only it covers, and the targets that nothing covers. Items and targets are numbered alike
// (candidates, or orbits of candidates); Weight()(k) is how many lines item k costs and how many
// candidates target k stands for.

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "generator/covering/covering_neighbourhoods.h"
#include "generator/base/random.h"

namespace kombinator::covering {

// The best move offered so far: the smallest change of the uncovered weight, ties taken uniformly at
// random; a tabu move counts only where it reaches a new low of the uncovered weight.
struct MoveChoice {
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    std::int32_t delta = std::numeric_limits<std::int32_t>::max();
    std::uint32_t out = kNone, in = kNone;
    std::uint32_t ties = 0;  // 0 while nothing was taken

    // deltas[j]: the change when outs[j] leaves and `incoming` comes in.
    void Offer(std::span<const std::uint32_t> outs, std::span<const std::int32_t> deltas, std::uint32_t incoming,
               bool tabu, std::int64_t uncovered, std::int64_t bestUncovered, Random& random) {
        for (std::size_t j = 0; j < outs.size(); ++j) {
            const std::int32_t d = deltas[j];
            if (tabu && uncovered + d >= bestUncovered) continue;
            if (d < delta) {
                delta = d;
                ties = 1;
                out = outs[j];
                in = incoming;
            } else if (d == delta && random.Below(++ties) == 0) {
                out = outs[j];
                in = incoming;
            }
        }
    }
};

struct UnitWeight {
    constexpr std::int32_t operator()(std::uint32_t) const { return 1; }
};

template <class Weight>
class CoverState {
public:
    static constexpr std::uint32_t kNone = MoveChoice::kNone;

    CoverState(std::size_t m, Weight weight)
        : weight_(weight), count_(m, 0), sole_(m, 0), loss_(m, 0), chosenPos_(m, -1), uncoveredPos_(m, -1) {
        uncovered_.reserve(m);
        for (std::uint32_t y = 0; y < m; ++y) {
            MarkUncovered(y);
            uncoveredWeight_ += weight_(y);
        }
    }

    std::int32_t WeightOf(std::uint32_t k) const { return weight_(k); }
    bool Chosen(std::uint32_t k) const { return chosenPos_[k] >= 0; }
    bool Covered(std::uint32_t y) const { return count_[y] > 0; }
    const std::vector<std::uint32_t>& ChosenItems() const { return chosen_; }
    const std::vector<std::uint32_t>& Uncovered() const { return uncovered_; }
    std::int64_t UncoveredWeight() const { return uncoveredWeight_; }
    std::int32_t Cost() const { return cost_; }
    std::int32_t Loss(std::uint32_t k) const { return loss_[k]; }

    // visit(f) calls f once for every target that item k covers.
    template <class Visit>
    void Add(std::uint32_t k, Visit&& visit) {
        chosenPos_[k] = static_cast<std::int32_t>(chosen_.size());
        chosen_.push_back(k);
        cost_ += weight_(k);
        loss_[k] = 0;
        visit([&](std::uint32_t y) {
            sole_[y] ^= k;
            if (++count_[y] == 1) {
                MarkCovered(y);
                uncoveredWeight_ -= weight_(y);
                loss_[k] += weight_(y);
            } else if (count_[y] == 2) {
                loss_[sole_[y] ^ k] -= weight_(y);
            }
        });
    }

    template <class Visit>
    void Remove(std::uint32_t k, Visit&& visit) {
        const auto at = static_cast<std::size_t>(chosenPos_[k]);
        chosen_[at] = chosen_.back();
        chosenPos_[chosen_[at]] = static_cast<std::int32_t>(at);
        chosen_.pop_back();
        chosenPos_[k] = -1;
        cost_ -= weight_(k);
        visit([&](std::uint32_t y) {
            sole_[y] ^= k;
            if (--count_[y] == 0) {
                MarkUncovered(y);
                uncoveredWeight_ += weight_(y);
            } else if (count_[y] == 1) {
                loss_[sole_[y]] += weight_(y);
            }
        });
    }

    // deltas[j]: the change of the uncovered weight when outs[j] leaves (nothing for kNone) and an item
    // comes in whose targets visit(f) walks.
    template <class Visit>
    void Evaluate(std::span<const std::uint32_t> outs, std::vector<std::int32_t>& deltas, Visit&& visit) const {
        deltas.assign(outs.size(), 0);
        std::int32_t gained = 0;
        visit([&](std::uint32_t y) {
            if (count_[y] == 0) {
                gained += weight_(y);
            } else if (count_[y] == 1) {
                for (std::size_t j = 0; j < outs.size(); ++j)
                    if (outs[j] == sole_[y]) deltas[j] -= weight_(y);
            }
        });
        for (std::size_t j = 0; j < outs.size(); ++j) deltas[j] += (outs[j] == kNone ? 0 : loss_[outs[j]]) - gained;
    }

private:
    void MarkUncovered(std::uint32_t y) {
        uncoveredPos_[y] = static_cast<std::int32_t>(uncovered_.size());
        uncovered_.push_back(y);
    }
    void MarkCovered(std::uint32_t y) {
        const auto at = static_cast<std::size_t>(uncoveredPos_[y]);
        uncovered_[at] = uncovered_.back();
        uncoveredPos_[uncovered_[at]] = static_cast<std::int32_t>(at);
        uncovered_.pop_back();
        uncoveredPos_[y] = -1;
    }

    Weight weight_;
    std::vector<std::uint16_t> count_;  // chosen items covering the target
    std::vector<std::uint32_t> sole_;   // xor of those items: the item itself when count_ is 1
    std::vector<std::int32_t> loss_;    // of a chosen item: the weight of the targets only it covers
    std::vector<std::int32_t> chosenPos_;  // place in chosen_, or -1
    std::vector<std::int32_t> uncoveredPos_;
    std::vector<std::uint32_t> chosen_;
    std::vector<std::uint32_t> uncovered_;
    std::int64_t uncoveredWeight_ = 0;
    std::int32_t cost_ = 0;
};

}  // namespace kombinator::covering
