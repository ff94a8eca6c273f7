#include "generator/value/value.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

namespace kombinator {

namespace {

// Above this many expected co-winners nobody is left to carry a class down (e^-800 is 0).
constexpr double NoneLeft = 800;

// E[c / (c + W)] from the central moments of W up to the 8th: c / (c + mu) times
// sum (-1)^j m_j / (c + mu)^j. The terms fall like (sd / (c + mu))^j, so it is used only where
// that ratio is at most 0.025 (the first term left out is below 1e-13 of the sum).
double ShareByMoments(int c, double n, double p) {
    const double q = 1 - p, u = p * q, d = q - p;
    // The cumulants of Binomial(n, p): n times those of one Bernoulli line.
    const double k2 = n * u, k3 = n * u * d, k4 = n * u * (1 - 6 * u), k5 = n * u * d * (1 - 12 * u);
    const double k6 = n * u * (1 - 30 * u + 120 * u * u), k7 = n * u * d * (1 - 60 * u + 360 * u * u);
    const double k8 = n * u * (1 - 126 * u + 1680 * u * u - 5040 * u * u * u);
    std::array<double, 9> m{};
    m[2] = k2;
    m[3] = k3;
    m[4] = k4 + 3 * k2 * k2;
    m[5] = k5 + 10 * k3 * k2;
    m[6] = k6 + 15 * k4 * k2 + 10 * k3 * k3 + 15 * k2 * k2 * k2;
    m[7] = k7 + 21 * k5 * k2 + 35 * k4 * k3 + 105 * k3 * k2 * k2;
    m[8] = k8 + 28 * k6 * k2 + 56 * k5 * k3 + 35 * k4 * k4 + 210 * k4 * k2 * k2 + 280 * k3 * k3 * k2 +
           105 * k2 * k2 * k2 * k2;
    const double x = 1 / (c + n * p);
    double sum = 1, power = x;
    for (std::size_t j = 2; j <= 8; ++j) {
        power *= x;
        sum += (j % 2 == 0 ? 1 : -1) * m[j] * power;
    }
    return c * x * sum;
}

// sum over w of Binomial(n, p)(w) c / (c + w), for a small mean: from w = 0 while the terms count,
// or from the mode when the chance of w = 0 is below what a double holds.
double ShareBySum(int c, double n, double p) {
    const double ratio = p / (1 - p);
    const double log0 = n * std::log1p(-p);
    if (log0 > -700) {
        double term = std::exp(log0), sum = 0;
        for (double w = 0; w <= n; ++w) {
            sum += term * c / (c + w);
            if (w > n * p && term < 1e-20) break;
            term *= (n - w) / (w + 1) * ratio;
        }
        return sum;
    }
    const double mode = std::min(n, std::floor((n + 1) * p));
    const double logMode = std::lgamma(n + 1) - std::lgamma(mode + 1) - std::lgamma(n - mode + 1) + mode * std::log(p) + (n - mode) * std::log1p(-p);
    const double start = std::exp(logMode);
    double sum = 0, term = start;
    for (double w = mode; w <= n && (w <= mode + 10 || term > 1e-20); ++w) {
        sum += term * c / (c + w);
        term *= (n - w) / (w + 1) * ratio;
    }
    term = start;
    for (double w = mode; w > 0 && (w >= mode - 10 || term > 1e-20);) {
        term *= w / (n - w + 1) / ratio;
        --w;
        sum += term * c / (c + w);
    }
    return sum;
}

// A half's chances of 0..3 public hits: the product of (1 - q + q z) over its three Positions.
std::array<double, 4> HalfHits(const PositionChances& pub, std::size_t from, int half) {
    std::array<double, 4> poly{1, 0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const double q = pub[from + static_cast<std::size_t>(i)][static_cast<std::size_t>(HalfScore(half, i))];
        for (int k = 3; k >= 0; --k)
            poly[static_cast<std::size_t>(k)] = poly[static_cast<std::size_t>(k)] * (1 - q) + (k > 0 ? poly[static_cast<std::size_t>(k - 1)] * q : 0);
    }
    return poly;
}

double HalfChanceOf(const PositionChances& model, std::size_t from, int half) {
    return model[from][static_cast<std::size_t>(HalfScore(half, 0))] * model[from + 1][static_cast<std::size_t>(HalfScore(half, 1))] *
           model[from + 2][static_cast<std::size_t>(HalfScore(half, 2))];
}

// What one line takes on an outcome when it alone of the system is in class k.
double LoneLineReturn(const ClassPools& pools, int k, const std::array<double, 7>& pi) {
    std::array<int, 7> own{};
    own[static_cast<std::size_t>(k)] = 1;
    return OutcomeReturn(pools, own, pi);
}

int LowestPaid(const ClassPools& pools) {
    for (int k = LowestPrizeClass; k <= 6; ++k)
        if (pools.paid[static_cast<std::size_t>(k)]) return k;
    return 7;
}

// Hits of a line with an outcome; a NoLineScore never agrees.
int HitsOf(const AnalysisLine& line, CanonicalLine outcome) {
    int hits = 0;
    for (int p = 0; p < PositionCount; ++p) hits += line[static_cast<std::size_t>(p)] == ScoreAt(outcome, p) ? 1 : 0;
    return hits;
}

// The return's histogram: bucket 0 holds a return of 0, the others the leading bits of the
// double (exponent and 9 bits of the fraction), so their order is the order of the returns.
constexpr std::uint16_t NoBucket = 0xFFFF;
constexpr std::uint64_t BucketBase = std::uint64_t{1023 - 60} << 9;  // returns from 2^-60 up

std::uint16_t BucketOf(double r) {
    if (!(r > 0)) return 0;
    const std::uint64_t key = std::bit_cast<std::uint64_t>(r) >> 43;
    if (key <= BucketBase) return 1;
    return static_cast<std::uint16_t>(std::min<std::uint64_t>(key - BucketBase + 1, NoBucket - 1));
}

// Per first half, counts of the lines by their hits: a line agreeing with the first half in `a`
// Positions adds, for each set T of second-half Positions, the vector coefficient(k - a, |T|) at
// its own scores on T; the sum over T at an outcome's second half is then 1 exactly at
// k = a + (its second-half hits) and 0 elsewhere (binomial inversion).
struct Lanes {
    std::array<std::int32_t, 8> v{};
};

constexpr std::array<int, 8> TableOffset = {0, 1, 17, 33, 289, 305, 561, 817};  // by the set T (bit i: Position 4 + i)
constexpr int TableEntries = 817 + 4096;

int SubsetSize(int t) { return std::popcount(static_cast<unsigned>(t)); }

// The slot of second-half scores s0 s1 s2 in table T (-1 when a score there is NoLineScore).
int SlotOf(int t, const std::array<std::uint8_t, 3>& s) {
    int index = 0;
    for (std::size_t i = 0; i < 3; ++i)
        if ((t >> i) & 1) {
            if (s[i] >= ScoreCount) return -1;
            index = index * 16 + s[i];
        }
    return TableOffset[static_cast<std::size_t>(t)] + index;
}

double Binomial(int n, int k) {
    double r = 1;
    for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
    return r;
}

}  // namespace

double ShareOfPool(int c, double n, double p) {
    if (c <= 0) return 0;
    if (n <= 0 || p <= 0) return 1;
    if (p >= 1) return c / (c + n);
    const double mu = n * p, a = 1 - p;
    if (mu >= 400 && std::sqrt(mu * a) <= 0.025 * (c + mu)) return ShareByMoments(c, n, p);
    if (c == 1) return -std::expm1((n + 1) * std::log1p(-p)) / ((n + 1) * p);
    if ((n + c) * p >= (c - 1) * a) {
        // K(j) = E[1 / (j + W)] upwards from the closed form of K(1); the error shrinks on the way.
        double k = -std::expm1((n + 1) * std::log1p(-p)) / ((n + 1) * p);
        for (int j = 1; j < c; ++j) k = (1 - j * a * k) / ((n + j + 1) * p);
        return c * k;
    }
    return ShareBySum(c, n, p);
}

ClassPools PoolsOf(const PrizeRules& rules, std::int64_t systemLines) {
    ClassPools pools;
    const double takings = (rules.linesSold + static_cast<double>(systemLines)) * rules.price;
    for (int k = LowestPrizeClass; k <= 6; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        pools.paid[i] = rules.paid[i];
        if (rules.paid[i]) pools.pool[i] = takings * rules.share[i] / 100;
    }
    if (rules.jackpot > 0) {
        pools.pool[6] += rules.jackpot;
        pools.paid[6] = true;
    }
    pools.n = rules.linesSold;
    pools.down = rules.unclaimed == Unclaimed::Down;
    pools.cost = static_cast<double>(systemLines) * rules.price;
    return pools;
}

double OutcomeReturn(const ClassPools& pools, const std::array<int, 7>& own, const std::array<double, 7>& pi,
                     std::array<double, 7>* byClass) {
    double total = 0;
    for (int k = LowestPrizeClass; k <= 6; ++k) {
        const std::size_t ki = static_cast<std::size_t>(k);
        if (!pools.paid[ki] || own[ki] <= 0) continue;
        double value = pools.pool[ki] * ShareOfPool(own[ki], pools.n, pi[ki]);
        // The classes above that nobody hits bring their money down, while none of them is hit.
        double above = 0;
        for (int j = k + 1; pools.down && j <= 6; ++j) {
            const std::size_t ji = static_cast<std::size_t>(j);
            if (!pools.paid[ji]) continue;
            if (own[ji] > 0) break;
            above += pi[ji];
            if (pools.n * above > NoneLeft || above >= 1) break;
            const double nobody = std::exp(pools.n * std::log1p(-above));
            value += pools.pool[ji] * nobody * ShareOfPool(own[ki], pools.n, pi[ki] / (1 - above));
        }
        if (byClass) (*byClass)[ki] = value;
        total += value;
    }
    return total;
}

std::array<double, 7> PublicClassChances(const PositionChances& pub, CanonicalLine outcome) {
    std::array<double, 7> poly{1, 0, 0, 0, 0, 0, 0};
    for (int p = 0; p < PositionCount; ++p) {
        const double q = pub[static_cast<std::size_t>(p)][ScoreAt(outcome, p)];
        for (int k = p + 1; k >= 0; --k)
            poly[static_cast<std::size_t>(k)] = poly[static_cast<std::size_t>(k)] * (1 - q) + (k > 0 ? poly[static_cast<std::size_t>(k - 1)] * q : 0);
    }
    return poly;
}

SystemValue AnalyseValue(const std::vector<AnalysisLine>& lines, const PositionChances& model,
                         const PositionChances& pub, const PrizeRules& rules, const AnalysisControl& control) {
    SystemValue result;
    result.lines = static_cast<std::int64_t>(lines.size());
    const ClassPools pools = PoolsOf(rules, result.lines);
    result.cost = pools.cost;
    const int lowest = LowestPaid(pools);

    std::vector<double> modelFirst(HalfCount), modelSecond(HalfCount);
    std::vector<std::array<double, 4>> pubFirst(HalfCount), pubSecond(HalfCount);
    std::vector<std::array<std::int32_t, 8>> secondSlots(HalfCount);
    for (int h = 0; h < HalfCount; ++h) {
        const std::size_t i = static_cast<std::size_t>(h);
        modelFirst[i] = HalfChanceOf(model, 0, h);
        modelSecond[i] = HalfChanceOf(model, 3, h);
        pubFirst[i] = HalfHits(pub, 0, h);
        pubSecond[i] = HalfHits(pub, 3, h);
        const std::array<std::uint8_t, 3> s = {static_cast<std::uint8_t>(HalfScore(h, 0)), static_cast<std::uint8_t>(HalfScore(h, 1)),
                                               static_cast<std::uint8_t>(HalfScore(h, 2))};
        for (int t = 0; t < 8; ++t) secondSlots[i][static_cast<std::size_t>(t)] = SlotOf(t, s);
    }
    // coefficient(k - a, j) by a (first-half hits) and j = |T|.
    std::array<std::array<Lanes, 4>, 4> coefficients{};
    for (int a = 0; a < 4; ++a)
        for (int j = 0; j < 4; ++j)
            for (int b = 0; b <= j; ++b)
                coefficients[static_cast<std::size_t>(a)][static_cast<std::size_t>(j)].v[static_cast<std::size_t>(a + b)] =
                    static_cast<std::int32_t>(((j - b) % 2 == 0 ? 1 : -1) * Binomial(j, b));
    std::vector<std::array<std::int32_t, 8>> lineSlots(lines.size());
    for (std::size_t l = 0; l < lines.size(); ++l)
        for (int t = 0; t < 8; ++t)
            lineSlots[l][static_cast<std::size_t>(t)] = SlotOf(t, {lines[l][3], lines[l][4], lines[l][5]});

    std::vector<Lanes> tables(TableEntries);
    std::vector<std::uint16_t> bucketOf(static_cast<std::size_t>(CombinationCount), NoBucket);
    std::vector<double> histogram(NoBucket);
    std::array<double, 7> coWinners{};
    for (int f = 0; f < HalfCount; ++f) {
        if (control.Stopped()) {
            result.stopped = true;
            return result;
        }
        const double p1 = modelFirst[static_cast<std::size_t>(f)];
        if (p1 > 0) {
            std::memset(static_cast<void*>(tables.data()), 0, tables.size() * sizeof(Lanes));
            for (std::size_t l = 0; l < lines.size(); ++l) {
                int a = 0;
                for (int i = 0; i < 3; ++i) a += lines[l][static_cast<std::size_t>(i)] == HalfScore(f, i) ? 1 : 0;
                for (int t = 0; t < 8; ++t) {
                    const std::int32_t slot = lineSlots[l][static_cast<std::size_t>(t)];
                    if (slot < 0) continue;
                    Lanes& to = tables[static_cast<std::size_t>(slot)];
                    const Lanes& add = coefficients[static_cast<std::size_t>(a)][static_cast<std::size_t>(SubsetSize(t))];
                    for (std::size_t k = 0; k < 8; ++k) to.v[k] += add.v[k];
                }
            }
            const std::array<double, 4>& q1 = pubFirst[static_cast<std::size_t>(f)];
            for (int s = 0; s < HalfCount; ++s) {
                const double p = p1 * modelSecond[static_cast<std::size_t>(s)];
                if (p == 0) continue;
                Lanes counts;
                for (int t = 0; t < 8; ++t) {
                    const Lanes& from = tables[static_cast<std::size_t>(secondSlots[static_cast<std::size_t>(s)][static_cast<std::size_t>(t)])];
                    for (std::size_t k = 0; k < 8; ++k) counts.v[k] += from.v[k];
                }
                std::array<int, 7> own{};
                bool any = false;
                for (int k = lowest; k <= 6; ++k) {
                    own[static_cast<std::size_t>(k)] = counts.v[static_cast<std::size_t>(k)];
                    any = any || own[static_cast<std::size_t>(k)] > 0;
                }
                const std::size_t w = static_cast<std::size_t>(LineFromHalves(f, s));
                if (!any) {
                    bucketOf[w] = 0;
                    histogram[0] += p;
                    if (pools.cost <= 0) result.chanceOfProfit += p;
                    continue;
                }
                const std::array<double, 4>& q2 = pubSecond[static_cast<std::size_t>(s)];
                std::array<double, 7> pi{};
                for (int a = 0; a < 4; ++a)
                    for (int b = 0; b < 4; ++b) pi[static_cast<std::size_t>(a + b)] += q1[static_cast<std::size_t>(a)] * q2[static_cast<std::size_t>(b)];
                std::array<double, 7> byClass{};
                const double r = OutcomeReturn(pools, own, pi, &byClass);
                double lone = 0;
                for (int k = lowest; k <= 6; ++k) {
                    const std::size_t ki = static_cast<std::size_t>(k);
                    if (own[ki] == 0) continue;
                    lone += own[ki] * LoneLineReturn(pools, k, pi);
                    result.classes[ki].chance += p;
                    result.classes[ki].expected += p * byClass[ki];
                    coWinners[ki] += p * pools.n * pi[ki];
                }
                result.expectedReturn += p * r;
                result.lineReturns += p * lone;
                if (r >= pools.cost) result.chanceOfProfit += p;
                const std::uint16_t bucket = BucketOf(r);
                bucketOf[w] = bucket;
                histogram[bucket] += p;
            }
        }
        if (control.progress) control.progress(f + 1);
    }
    for (std::size_t k = 0; k < 7; ++k)
        if (result.classes[k].chance > 0) result.classes[k].coWinners = coWinners[k] / result.classes[k].chance;
    result.selfSharing = std::max(0.0, result.lineReturns - result.expectedReturn);

    // The quantiles: the bucket that reaches each level, then the returns in it one by one.
    const std::array<double, 3> levels = {0.5, 0.9, 0.99};
    double total = 0;
    for (double h : histogram) total += h;
    for (std::size_t qi = 0; qi < levels.size(); ++qi) {
        const double target = levels[qi] * total;
        double below = 0;
        std::size_t bucket = 0;
        while (bucket + 1 < histogram.size() && below + histogram[bucket] < target) below += histogram[bucket++];
        if (bucket == 0) continue;  // a return of 0
        std::vector<std::pair<double, double>> inBucket;  // return, chance
        for (std::size_t w = 0; w < bucketOf.size(); ++w) {
            if (bucketOf[w] != bucket) continue;
            const CanonicalLine outcome = static_cast<CanonicalLine>(w);
            std::array<int, 7> own{};
            for (const AnalysisLine& line : lines) ++own[static_cast<std::size_t>(HitsOf(line, outcome))];
            for (int k = 0; k < lowest && k < 7; ++k) own[static_cast<std::size_t>(k)] = 0;
            inBucket.emplace_back(OutcomeReturn(pools, own, PublicClassChances(pub, outcome)),
                                  modelFirst[static_cast<std::size_t>(FirstHalf(outcome))] *
                                      modelSecond[static_cast<std::size_t>(SecondHalf(outcome))]);
        }
        std::sort(inBucket.begin(), inBucket.end());
        double value = inBucket.empty() ? 0 : inBucket.back().first;
        for (const auto& [r, p] : inBucket) {
            below += p;
            if (below >= target) {
                value = r;
                break;
            }
        }
        result.quantiles[qi] = value;
    }
    return result;
}

LineValue AnalyseLineValue(const AnalysisLine& line, std::int64_t systemLines, const PositionChances& model,
                           const PositionChances& pub, const PrizeRules& rules) {
    LineValue result;
    const ClassPools pools = PoolsOf(rules, systemLines);
    const int lowest = LowestPaid(pools);
    std::array<double, 7> poly{1, 0, 0, 0, 0, 0, 0};
    double model6 = 1, public6 = 1;
    for (std::size_t p = 0; p < PositionCount; ++p) {
        const double m = line[p] < ScoreCount ? model[p][line[p]] : 0;
        const double q = line[p] < ScoreCount ? pub[p][line[p]] : 0;
        model6 *= m;
        public6 *= q;
        for (std::size_t k = p + 2; k-- > 0;) poly[k] = poly[k] * (1 - m) + (k > 0 ? poly[k - 1] * m : 0);
    }
    result.chance = poly;
    result.ratio6 = public6 > 0 ? model6 / public6 : 0;
    result.coWinners6 = pools.n * public6;
    // Every outcome the line has a paid class on, by halves: the second halves listed by their hits.
    std::array<std::vector<int>, 4> secondsByHits;
    std::vector<double> modelSecond(HalfCount);
    std::vector<std::array<double, 4>> pubSecond(HalfCount);
    for (int s = 0; s < HalfCount; ++s) {
        int b = 0;
        for (int i = 0; i < 3; ++i) b += line[static_cast<std::size_t>(3 + i)] == HalfScore(s, i) ? 1 : 0;
        secondsByHits[static_cast<std::size_t>(b)].push_back(s);
        modelSecond[static_cast<std::size_t>(s)] = HalfChanceOf(model, 3, s);
        pubSecond[static_cast<std::size_t>(s)] = HalfHits(pub, 3, s);
    }
    for (int f = 0; f < HalfCount; ++f) {
        int a = 0;
        for (int i = 0; i < 3; ++i) a += line[static_cast<std::size_t>(i)] == HalfScore(f, i) ? 1 : 0;
        if (a + 3 < lowest) continue;
        const double p1 = HalfChanceOf(model, 0, f);
        if (p1 == 0) continue;
        const std::array<double, 4> q1 = HalfHits(pub, 0, f);
        for (int b = std::max(0, lowest - a); b <= 3; ++b) {
          const int k = a + b;
          if (!pools.paid[static_cast<std::size_t>(k)]) continue;
          for (const int s : secondsByHits[static_cast<std::size_t>(b)]) {
            const double p = p1 * modelSecond[static_cast<std::size_t>(s)];
            if (p == 0) continue;
            std::array<double, 7> pi{};
            for (std::size_t x = 0; x < 4; ++x)
                for (std::size_t y = 0; y < 4; ++y) pi[x + y] += q1[x] * pubSecond[static_cast<std::size_t>(s)][y];
            result.expectedReturn += p * LoneLineReturn(pools, k, pi);
          }
        }
    }
    return result;
}

}  // namespace kombinator
