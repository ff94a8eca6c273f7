#include "generator/chances/budget_system.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <queue>

#include "generator/chances/chances.h"
#include "generator/base/random.h"
#include "generator/base/search_clock.h"
#include "generator/analysis/system_analysis.h"

namespace kombinator {

namespace {

using Clock = SearchClock::Clock;

constexpr double GreedySlack = 0.97;

std::array<std::uint8_t, PositionCount> ScoresOf(std::uint32_t canonical) {
    std::array<std::uint8_t, PositionCount> s{};
    for (int p = 0; p < PositionCount; ++p) s[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(ScoreAt(canonical, p));
    return s;
}

double LineChance(const PositionChances& chances, std::uint32_t canonical) {
    const auto s = ScoresOf(canonical);
    double p = 1;
    for (std::size_t i = 0; i < PositionCount; ++i) p *= chances[i][s[i]];
    return p;
}

// The chance that the outcome agrees with the line in at least `level` Positions: the number of
// agreements is a sum of six independent yes-or-no events.
double BallChance(const PositionChances& chances, std::uint32_t canonical, int level) {
    const auto s = ScoresOf(canonical);
    std::array<double, PositionCount + 1> agree{1.0};
    for (std::size_t p = 0; p < PositionCount; ++p) {
        const double q = chances[p][s[p]];
        for (std::size_t k = p + 1; k > 0; --k) agree[k] = agree[k] * (1 - q) + agree[k - 1] * q;
        agree[0] *= 1 - q;
    }
    double sum = 0;
    for (int k = PositionCount; k >= level; --k) sum += agree[static_cast<std::size_t>(k)];
    return sum;
}

// Which outcomes the chosen lines cover (agree with in at least `level` Positions), how many lines
// cover each, and the chance of the covered ones. Outcomes that cannot happen are never visited.
class Coverage {
public:
    Coverage(const PositionChances& chances, int level)
        : chances_(chances), level_(level), count_(static_cast<std::size_t>(CombinationCount), 0),
          bits_(static_cast<std::size_t>(CombinationCount) / 64, 0) {}

    double Total() const { return total_; }

    double Add(std::uint32_t line) {
        double gained = 0;
        Walk(line, [&](std::uint32_t x, double p) {
            if (count_[x]++ == 0) {
                bits_[x >> 6] |= std::uint64_t{1} << (x & 63);
                gained += p;
            }
        });
        total_ += gained;
        return gained;
    }
    double Remove(std::uint32_t line) {
        double lost = 0;
        Walk(line, [&](std::uint32_t x, double p) {
            if (--count_[x] == 0) {
                bits_[x >> 6] &= ~(std::uint64_t{1} << (x & 63));
                lost += p;
            }
        });
        total_ -= lost;
        return lost;
    }
    // What adding the line would gain, and what removing a chosen line would lose.
    double Gain(std::uint32_t line) const {
        double gain = 0;
        Walk(line, [&](std::uint32_t x, double p) {
            if (((bits_[x >> 6] >> (x & 63)) & 1u) == 0) gain += p;
        });
        return gain;
    }
    double Loss(std::uint32_t line) const {
        double loss = 0;
        Walk(line, [&](std::uint32_t x, double p) {
            if (count_[x] == 1) loss += p;
        });
        return loss;
    }

private:
    // Calls f(outcome, chance) for every outcome of chance above 0 agreeing with the line in at
    // least `level` Positions.
    template <class F>
    void Walk(std::uint32_t line, F&& f) const {
        const auto s = ScoresOf(line);
        Step(s, 0, 0, 1.0, 0, f);
    }
    template <class F>
    void Step(const std::array<std::uint8_t, PositionCount>& s, std::size_t p, std::uint32_t prefix, double chance,
              int agreed, F& f) const {
        if (p == PositionCount) {
            f(prefix, chance);
            return;
        }
        const ScoreChances& here = chances_[p];
        const double same = here[s[p]];
        if (same > 0) Step(s, p + 1, prefix * 16 + s[p], chance * same, agreed + 1, f);
        // A different score here leaves PositionCount - p - 1 Positions to agree in.
        if (level_ - agreed > static_cast<int>(PositionCount - p - 1)) return;
        for (std::uint32_t score = 0; score < ScoreCount; ++score)
            if (score != s[p] && here[score] > 0) Step(s, p + 1, prefix * 16 + score, chance * here[score], agreed, f);
    }

    const PositionChances& chances_;
    int level_;
    double total_ = 0;
    std::vector<std::uint16_t> count_;  // at most 30,000 lines cover an outcome
    std::vector<std::uint64_t> bits_;   // count_ above 0, for the quick look-ups of Gain
};

std::vector<std::uint32_t> Sorted(std::vector<std::uint32_t> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// The search in its steps: the most probable candidates (the floor of every answer), a greedy by
// added chance, a local search and the lines that add nothing taken away.
class BudgetSearch {
public:
    BudgetSearch(std::span<const std::uint32_t> candidates, std::int32_t budget, int level,
                 const PositionChances& chances, const BudgetLimits& limits, const BudgetProgress& progress,
                 const std::atomic<bool>* stop)
        : level_(level), chances_(chances), limits_(limits), clock_(limits.seconds), progress_(progress), stop_(stop),
          sorted_(Sorted({candidates.begin(), candidates.end()})) {
        sorted_.erase(std::unique(sorted_.begin(), sorted_.end()), sorted_.end());
        n_ = sorted_.size();
        most_ = std::min(n_, static_cast<std::size_t>(std::max(budget, 0)));
    }

    // The most probable candidates: the floor of every answer, and the whole answer at level 6.
    BudgetSystemResult Likeliest() {
        own_.resize(n_);
        for (std::size_t i = 0; i < n_; ++i) own_[i] = LineChance(chances_, sorted_[i]);
        byChance_.resize(n_);
        for (std::size_t i = 0; i < n_; ++i) byChance_[i] = static_cast<std::uint32_t>(i);
        // Only the first `most_` are read: on the whole space sorting every candidate took most of the run.
        OrderPrefix(byChance_, most_, [&](std::uint32_t a, std::uint32_t b) { return LikelierThan(a, b); });
        std::vector<std::uint32_t> likeliest;
        for (std::size_t k = 0; k < most_ && (level_ < PositionCount || own_[byChance_[k]] > 0); ++k)
            likeliest.push_back(sorted_[byChance_[k]]);
        const Clock::time_point from = Clock::now();
        BudgetSystemResult floor{Sorted(likeliest), SystemChanceAtLeast(likeliest, level_, chances_)};
        chanceSeconds_ = std::chrono::duration<double>(Clock::now() - from).count();
        Report(floor);
        return floor;
    }

    bool NeedsSearch() const { return level_ < PositionCount && most_ > 0; }

    // Greedy: the candidate that adds most chance, gains kept lazily (they only shrink). Drawn from the
    // candidates whose outcomes within reach are likeliest (a gain at 3 hits visits some 70,000 outcomes,
    // so not every candidate can be tried). False when no candidate adds anything: no system does better.
    bool Greedy() {
        coverage_ = std::make_unique<Coverage>(chances_, level_);
        chosen_.assign(n_, 0);
        lastReport_ = Clock::now();
        ball_.resize(n_);
        for (std::size_t i = 0; i < n_; ++i) ball_[i] = BallChance(chances_, sorted_[i], level_);
        byBall_.resize(n_);
        for (std::size_t i = 0; i < n_; ++i) byBall_[i] = static_cast<std::uint32_t>(i);
        const std::size_t poolSize = std::min(n_, std::max<std::size_t>(1024, 16 * most_));
        // The pool and the promising candidates of the local search are read in order; the rest only when
        // the pool is spent below the budget.
        ballOrdered_ = std::max(poolSize, std::min(n_, 4 * most_ + 64));
        OrderPrefix(byBall_, ballOrdered_, [&](std::uint32_t a, std::uint32_t b) { return FartherReaching(a, b); });
        // Larger gain first, then the lower canonical index.
        const auto later = [](const std::pair<double, std::uint32_t>& a, const std::pair<double, std::uint32_t>& b) {
            return a.first < b.first || (a.first == b.first && a.second > b.second);
        };
        std::priority_queue<std::pair<double, std::uint32_t>, std::vector<std::pair<double, std::uint32_t>>, decltype(later)> queue(later);
        for (std::size_t k = 0; k < poolSize; ++k) queue.emplace(ball_[byBall_[k]], byBall_[k]);
        // Half the time at most, so that the budget is filled and the local search has its turn.
        const Clock::time_point greedyEnd = clock_.Slice(clock_.Start(), 0.5);
        const Clock::time_point walksFrom = Clock::now();
        std::uint64_t walks = 0;
        while (system_.size() < most_ && !queue.empty()) {
            if (Over() || Clock::now() >= greedyEnd) break;
            const auto [bound, i] = queue.top();
            queue.pop();
            const double gain = coverage_->Gain(sorted_[i]);
            ++walks;
            if (gain <= 0) continue;
            // Within a few per cent of the best bound left is taken: far fewer gains are
            // recomputed, and the local search makes up the difference.
            if (!queue.empty() && gain < GreedySlack * queue.top().first) {
                queue.emplace(gain, i);
                continue;
            }
            Add(i);
            ++walks;
            ReportNow(coverage_->Total());
        }
        if (walks > 0) walkSeconds_ = std::chrono::duration<double>(Clock::now() - walksFrom).count() / static_cast<double>(walks);
        // The queue ran dry below the budget: every candidate left adds nothing.
        const bool everythingCovered = system_.size() < most_ && queue.empty() && poolSize == n_;
        // Cut short (or the pool spent): the next ones by reach fill the budget.
        if (!everythingCovered && system_.size() < most_)
            for (std::size_t k = 0; k < n_ && system_.size() < most_; ++k) {
                if (k == ballOrdered_) {
                    std::sort(byBall_.begin() + static_cast<std::ptrdiff_t>(k), byBall_.end(),
                              [&](std::uint32_t a, std::uint32_t b) { return FartherReaching(a, b); });
                    ballOrdered_ = n_;
                }
                if (Over()) break;
                if (chosen_[byBall_[k]]) continue;
                // One walk for a line that adds chance, two for one that does not.
                if (Add(byBall_[k]) <= 0) Drop(byBall_[k]);
            }
        best_ = system_;
        bestTotal_ = coverage_->Total();
        return !everythingCovered;
    }

    void ReportGreedy(double floorChance) {
        if (!progress_) return;
        progress_(static_cast<std::int32_t>(system_.size()), std::max(bestTotal_, floorChance), clock_.SecondsUsed());
        lastReport_ = Clock::now();
    }

    // Local search: a chosen line out, the best of a few candidates near it or among the promising
    // ones in, worse moves taken now and then early on (simulated annealing).
    void Anneal(std::uint64_t seed) {
        if (system_.size() >= n_ || system_.empty()) return;
        // Time kept back for taking the idle lines away (two walks a line) and the chance of the answer.
        const Clock::time_point end =
            clock_.Limited() ? clock_.Deadline() - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                                                       2.0 * walkSeconds_ * static_cast<double>(system_.size()) + 2 * chanceSeconds_))
                             : clock_.Deadline();
        Random random{seed};
        std::vector<std::uint32_t> promising(byBall_.begin(), byBall_.begin() + static_cast<std::ptrdiff_t>(std::min(n_, 4 * most_ + 64)));
        const double startTemperature = 0.02 * std::max(bestTotal_, 1e-300) / static_cast<double>(system_.size());
        std::vector<std::uint32_t> entering;
        for (std::uint64_t iteration = 0; limits_.iterations == 0 || iteration < limits_.iterations; ++iteration) {
            if ((iteration & 3u) == 0 && (Over() || Clock::now() >= end)) break;
            const double done = limits_.iterations != 0 ? static_cast<double>(iteration) / static_cast<double>(limits_.iterations)
                                                        : clock_.FractionUsed();
            const double temperature = startTemperature * (1 - done);

            std::size_t at = random.Below(system_.size());
            if (system_.size() > 1) {
                const std::size_t other = random.Below(system_.size());
                if (coverage_->Loss(sorted_[system_[other]]) < coverage_->Loss(sorted_[system_[at]])) at = other;
            }
            const std::uint32_t out = system_[at];
            const double lost = coverage_->Remove(sorted_[out]);
            chosen_[out] = 0;

            entering.clear();
            for (int tries = 0; tries < 6 && entering.size() < 2; ++tries) {
                const unsigned shift = 4 * static_cast<unsigned>(random.Below(PositionCount));
                const std::uint32_t near = (sorted_[out] & ~(15u << shift)) | static_cast<std::uint32_t>(random.Below(ScoreCount)) << shift;
                const auto found = std::lower_bound(sorted_.begin(), sorted_.end(), near);
                if (found != sorted_.end() && *found == near && !chosen_[static_cast<std::size_t>(found - sorted_.begin())])
                    entering.push_back(static_cast<std::uint32_t>(found - sorted_.begin()));
            }
            while (entering.size() < 3) {
                const std::uint32_t c = promising[random.Below(promising.size())];
                if (!chosen_[c] && c != out) entering.push_back(c);
                else if (promising.size() <= system_.size() + 1) break;
            }
            std::uint32_t in = out;
            double gained = -1;
            for (const std::uint32_t c : entering) {
                const double g = coverage_->Gain(sorted_[c]);
                if (g > gained) {
                    gained = g;
                    in = c;
                }
            }
            const double delta = gained - lost;
            const bool take = in != out && (delta > 0 || (temperature > 0 && random.Unit() < std::exp(delta / temperature)));
            const std::uint32_t kept = take ? in : out;
            coverage_->Add(sorted_[kept]);
            chosen_[kept] = 1;
            system_[at] = kept;
            if (coverage_->Total() > bestTotal_) {
                bestTotal_ = coverage_->Total();
                best_ = system_;
            }
            ReportNow(bestTotal_);
        }
    }

    // The best system without the lines that add nothing, least likely ones looked at first.
    BudgetSystemResult WithoutIdleLines() {
        // The coverage of the lines in hand serves when they are the best (often so at the end).
        if (best_ != system_) {
            coverage_ = std::make_unique<Coverage>(chances_, level_);
            for (const std::uint32_t i : best_) coverage_->Add(sorted_[i]);
        }
        std::sort(best_.begin(), best_.end(), [&](std::uint32_t a, std::uint32_t b) { return own_[a] < own_[b] || (own_[a] == own_[b] && a > b); });
        std::vector<std::uint32_t> lines;
        for (const std::uint32_t i : best_) {
            if (coverage_->Loss(sorted_[i]) > 0)
                lines.push_back(sorted_[i]);
            else
                coverage_->Remove(sorted_[i]);
        }
        return {Sorted(lines), SystemChanceAtLeast(lines, level_, chances_)};
    }

    void Report(const BudgetSystemResult& answer) {
        if (progress_) progress_(static_cast<std::int32_t>(answer.lines.size()), answer.chance, clock_.SecondsUsed());
    }

private:
    // The orders of a stable sort from canonical order: larger value first, then the lower candidate.
    bool LikelierThan(std::uint32_t a, std::uint32_t b) const { return own_[a] > own_[b] || (own_[a] == own_[b] && a < b); }
    // By reach, then as LikelierThan (the order the ball's sort once started from).
    bool FartherReaching(std::uint32_t a, std::uint32_t b) const {
        return ball_[a] > ball_[b] || (ball_[a] == ball_[b] && LikelierThan(a, b));
    }
    // The first `count` items in the order `before` gives; the others after them in no set order.
    template <class Before>
    static void OrderPrefix(std::vector<std::uint32_t>& items, std::size_t count, Before before) {
        count = std::min(count, items.size());
        if (count == 0) return;
        const auto end = items.begin() + static_cast<std::ptrdiff_t>(count);
        std::nth_element(items.begin(), end - 1, items.end(), before);
        std::sort(items.begin(), end, before);
    }

    bool Over() const { return (stop_ && stop_->load(std::memory_order_relaxed)) || clock_.Over(); }
    double Add(std::uint32_t i) {
        chosen_[i] = 1;
        system_.push_back(i);
        return coverage_->Add(sorted_[i]);
    }
    // The line added last goes again.
    void Drop(std::uint32_t i) {
        coverage_->Remove(sorted_[i]);
        chosen_[i] = 0;
        system_.pop_back();
    }
    // A few times a second.
    void ReportNow(double chance) {
        if (progress_ && Clock::now() - lastReport_ >= std::chrono::milliseconds(250)) {
            progress_(static_cast<std::int32_t>(system_.size()), chance, clock_.SecondsUsed());
            lastReport_ = Clock::now();
        }
    }

    int level_;
    const PositionChances& chances_;
    const BudgetLimits& limits_;
    const SearchClock clock_;
    const BudgetProgress& progress_;
    const std::atomic<bool>* stop_;
    std::vector<std::uint32_t> sorted_;
    std::size_t n_ = 0, most_ = 0;
    std::vector<double> own_, ball_;          // each candidate's chance, and that of the outcomes within its reach
    std::vector<std::uint32_t> byChance_, byBall_;  // candidate numbers, most probable first, farthest reaching first
    std::size_t ballOrdered_ = 0;                   // how many of byBall_ are in order
    double walkSeconds_ = 0;    // one walk over the outcomes near a line, as the greedy measured it
    double chanceSeconds_ = 0;  // the chance of the most probable candidates, as measured
    std::unique_ptr<Coverage> coverage_;
    std::vector<std::uint8_t> chosen_;
    std::vector<std::uint32_t> system_;  // candidate numbers
    std::vector<std::uint32_t> best_;
    double bestTotal_ = 0;
    Clock::time_point lastReport_;
};

}  // namespace

double SystemChanceAtLeast(std::span<const std::uint32_t> lines, int level, const PositionChances& chances) {
    std::vector<AnalysisLine> analysisLines;
    analysisLines.reserve(lines.size());
    for (std::uint32_t c : lines) analysisLines.push_back(AnalysisLineOf(CombinationFromCanonical(c)));
    return AnalyseChances(analysisLines, OutcomeSource::Everything(), chances, level).AtLeast(level);
}

BudgetSystemResult BudgetSystem(std::span<const std::uint32_t> candidates, std::int32_t budget, int level,
                                const PositionChances& chances, const BudgetLimits& limits, std::uint64_t seed,
                                const BudgetProgress& progress, const std::atomic<bool>* stop) {
    BudgetSearch search(candidates, budget, level, chances, limits, progress, stop);
    BudgetSystemResult floor = search.Likeliest();
    if (!search.NeedsSearch()) return floor;
    const bool worthSearching = search.Greedy();
    search.ReportGreedy(floor.chance);
    if (worthSearching) search.Anneal(seed);
    BudgetSystemResult found = search.WithoutIdleLines();
    BudgetSystemResult& answer = found.chance >= floor.chance ? found : floor;
    search.Report(answer);
    return answer;
}

}  // namespace kombinator
