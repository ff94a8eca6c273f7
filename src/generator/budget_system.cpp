#include "generator/budget_system.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <queue>

#include "generator/chances.h"
#include "generator/system_analysis.h"

namespace kombinator {

namespace {

using Clock = std::chrono::steady_clock;

constexpr double GreedySlack = 0.97;

std::array<std::uint8_t, PositionCount> ScoresOf(std::uint32_t canonical) {
    std::array<std::uint8_t, PositionCount> s{};
    for (int p = PositionCount - 1; p >= 0; --p, canonical >>= 4) s[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(canonical & 15u);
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

struct Random {
    std::uint64_t state;
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(((Next() >> 32) * static_cast<std::uint64_t>(n)) >> 32); }
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
};

std::vector<std::uint32_t> Sorted(std::vector<std::uint32_t> v) {
    std::sort(v.begin(), v.end());
    return v;
}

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
    const Clock::time_point started = Clock::now();
    const auto secondsUsed = [&] { return std::chrono::duration<double>(Clock::now() - started).count(); };
    const Clock::time_point deadline =
        limits.seconds > 0
            ? started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limits.seconds))
            : Clock::time_point::max();
    const auto over = [&] { return (stop && stop->load(std::memory_order_relaxed)) || Clock::now() >= deadline; };

    std::vector<std::uint32_t> sorted = Sorted({candidates.begin(), candidates.end()});
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    const std::size_t n = sorted.size();
    const std::size_t most = std::min(n, static_cast<std::size_t>(std::max(budget, 0)));

    // The most probable candidates: the floor of every answer, and the whole answer at level 6.
    std::vector<double> own(n);
    for (std::size_t i = 0; i < n; ++i) own[i] = LineChance(chances, sorted[i]);
    std::vector<std::uint32_t> byChance(n);
    for (std::size_t i = 0; i < n; ++i) byChance[i] = static_cast<std::uint32_t>(i);
    std::stable_sort(byChance.begin(), byChance.end(), [&](std::uint32_t a, std::uint32_t b) { return own[a] > own[b]; });
    std::vector<std::uint32_t> likeliest;
    for (std::size_t k = 0; k < most && (level < PositionCount || own[byChance[k]] > 0); ++k) likeliest.push_back(sorted[byChance[k]]);
    BudgetSystemResult floor{Sorted(likeliest), SystemChanceAtLeast(likeliest, level, chances)};
    if (progress) progress(static_cast<std::int32_t>(floor.lines.size()), floor.chance, secondsUsed());
    if (level >= PositionCount || most == 0) return floor;

    auto coverage = std::make_unique<Coverage>(chances, level);
    std::vector<std::uint8_t> chosen(n, 0);
    std::vector<std::uint32_t> system;  // candidate numbers
    const auto add = [&](std::uint32_t i) {
        coverage->Add(sorted[i]);
        chosen[i] = 1;
        system.push_back(i);
    };
    Clock::time_point lastReport = Clock::now();
    const auto report = [&](double chance) {
        if (progress && Clock::now() - lastReport >= std::chrono::milliseconds(250)) {
            progress(static_cast<std::int32_t>(system.size()), chance, secondsUsed());
            lastReport = Clock::now();
        }
    };

    // The candidates whose outcomes within reach are likeliest: the greedy and the search draw
    // from them (a gain at 3 hits visits some 70,000 outcomes, so not every candidate can be tried).
    std::vector<double> ball(n);
    for (std::size_t i = 0; i < n; ++i) ball[i] = BallChance(chances, sorted[i], level);
    std::vector<std::uint32_t> byBall(byChance);
    std::stable_sort(byBall.begin(), byBall.end(), [&](std::uint32_t a, std::uint32_t b) { return ball[a] > ball[b]; });
    const std::size_t poolSize = std::min(n, std::max<std::size_t>(1024, 16 * most));

    // Greedy: the candidate that adds most chance, gains kept lazily (they only shrink).
    bool everythingCovered = false;  // no candidate adds anything: no system of them does better
    {
        // Larger gain first, then the lower canonical index.
        const auto later = [](const std::pair<double, std::uint32_t>& a, const std::pair<double, std::uint32_t>& b) {
            return a.first < b.first || (a.first == b.first && a.second > b.second);
        };
        std::priority_queue<std::pair<double, std::uint32_t>, std::vector<std::pair<double, std::uint32_t>>, decltype(later)> queue(later);
        for (std::size_t k = 0; k < poolSize; ++k) queue.emplace(ball[byBall[k]], byBall[k]);
        while (system.size() < most && !queue.empty()) {
            if (over()) break;
            const auto [bound, i] = queue.top();
            queue.pop();
            const double gain = coverage->Gain(sorted[i]);
            if (gain <= 0) continue;
            // Within a few per cent of the best bound left is taken: far fewer gains are
            // recomputed, and the local search makes up the difference.
            if (!queue.empty() && gain < GreedySlack * queue.top().first) {
                queue.emplace(gain, i);
                continue;
            }
            add(i);
            report(coverage->Total());
        }
        // The queue ran dry below the budget: every candidate left adds nothing.
        everythingCovered = system.size() < most && queue.empty() && poolSize == n;
        // Cut short (or the pool spent): the next ones by reach fill the budget.
        if (!everythingCovered && system.size() < most)
            for (std::size_t k = 0; k < n && system.size() < most; ++k)
                if (!chosen[byBall[k]] && coverage->Gain(sorted[byBall[k]]) > 0) add(byBall[k]);
    }
    std::vector<std::uint32_t> best = system;
    double bestTotal = coverage->Total();
    if (progress) {
        progress(static_cast<std::int32_t>(system.size()), std::max(bestTotal, floor.chance), secondsUsed());
        lastReport = Clock::now();
    }

    // Local search: a chosen line out, the best of a few candidates near it or among the promising
    // ones in, worse moves taken now and then early on (simulated annealing).
    if (system.size() < n && !system.empty() && !everythingCovered) {
        Random random{seed};
        std::vector<std::uint32_t> promising(byBall.begin(), byBall.begin() + static_cast<std::ptrdiff_t>(std::min(n, 4 * most + 64)));
        const double startTemperature = 0.02 * std::max(bestTotal, 1e-300) / static_cast<double>(system.size());
        std::vector<std::uint32_t> entering;
        for (std::uint64_t iteration = 0; limits.iterations == 0 || iteration < limits.iterations; ++iteration) {
            if ((iteration & 3u) == 0 && over()) break;
            const double done = limits.iterations != 0 ? static_cast<double>(iteration) / static_cast<double>(limits.iterations)
                                : limits.seconds > 0    ? std::min(1.0, secondsUsed() / limits.seconds)
                                                        : 0.0;
            const double temperature = startTemperature * (1 - done);

            std::size_t at = random.Below(system.size());
            if (system.size() > 1) {
                const std::size_t other = random.Below(system.size());
                if (coverage->Loss(sorted[system[other]]) < coverage->Loss(sorted[system[at]])) at = other;
            }
            const std::uint32_t out = system[at];
            const double lost = coverage->Remove(sorted[out]);
            chosen[out] = 0;

            entering.clear();
            for (int tries = 0; tries < 6 && entering.size() < 2; ++tries) {
                const unsigned shift = 4 * static_cast<unsigned>(random.Below(PositionCount));
                const std::uint32_t near = (sorted[out] & ~(15u << shift)) | static_cast<std::uint32_t>(random.Below(ScoreCount)) << shift;
                const auto found = std::lower_bound(sorted.begin(), sorted.end(), near);
                if (found != sorted.end() && *found == near && !chosen[static_cast<std::size_t>(found - sorted.begin())])
                    entering.push_back(static_cast<std::uint32_t>(found - sorted.begin()));
            }
            while (entering.size() < 3) {
                const std::uint32_t c = promising[random.Below(promising.size())];
                if (!chosen[c] && c != out) entering.push_back(c);
                else if (promising.size() <= system.size() + 1) break;
            }
            std::uint32_t in = out;
            double gained = -1;
            for (const std::uint32_t c : entering) {
                const double g = coverage->Gain(sorted[c]);
                if (g > gained) {
                    gained = g;
                    in = c;
                }
            }
            const double delta = gained - lost;
            const bool take = in != out && (delta > 0 || (temperature > 0 && random.Unit() < std::exp(delta / temperature)));
            const std::uint32_t kept = take ? in : out;
            coverage->Add(sorted[kept]);
            chosen[kept] = 1;
            system[at] = kept;
            if (coverage->Total() > bestTotal) {
                bestTotal = coverage->Total();
                best = system;
            }
            report(bestTotal);
        }
    }

    // The best system without the lines that add nothing, least likely ones looked at first.
    coverage = std::make_unique<Coverage>(chances, level);
    std::sort(best.begin(), best.end(), [&](std::uint32_t a, std::uint32_t b) { return own[a] < own[b] || (own[a] == own[b] && a > b); });
    for (const std::uint32_t i : best) coverage->Add(sorted[i]);
    std::vector<std::uint32_t> lines;
    for (const std::uint32_t i : best) {
        if (coverage->Loss(sorted[i]) > 0)
            lines.push_back(sorted[i]);
        else
            coverage->Remove(sorted[i]);
    }
    BudgetSystemResult found{Sorted(lines), SystemChanceAtLeast(lines, level, chances)};
    BudgetSystemResult& answer = found.chance >= floor.chance ? found : floor;
    if (progress) progress(static_cast<std::int32_t>(answer.lines.size()), answer.chance, secondsUsed());
    return answer;
}

}  // namespace kombinator
