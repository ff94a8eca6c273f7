#include "generator/covering/guarantee_bound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "generator/covering/covering_neighbourhoods.h"

namespace kombinator {

namespace {

using covering::Buckets;

// Sums over the candidates near each candidate, from sums over buckets: a candidate agreeing with c in
// exactly k >= L Positions lies in C(k, s) of c's buckets on s Positions, and the weights
// (-1)^(s-L) C(s-1, L-1) over s = L..6 add up to exactly 1 for every such k.
class NearSums {
public:
    NearSums(std::span<const std::uint32_t> sorted, int level) : n_(sorted.size()), level_(level) {
        for (int s = level; s < PositionCount; ++s) levels_.push_back(std::make_unique<Buckets>(sorted, s));
    }

    // out[c] = sum of u[x] over the candidates x that agree with c in >= L Positions; exact for integers.
    template <class T>
    void Apply(const std::vector<T>& u, std::vector<T>& out) {
        out.assign(n_, T{0});
        std::vector<T>& sums = Scratch<T>();
        for (int s = level_; s <= PositionCount; ++s) {
            const auto weight = static_cast<T>(Weight(s));
            if (s == PositionCount) {
                for (std::size_t i = 0; i < n_; ++i) out[i] += weight * u[i];
                continue;
            }
            const Buckets& b = *levels_[static_cast<std::size_t>(s - level_)];
            sums.assign(b.BucketCount(), T{0});
            for (int k = 0; k < b.Subsets(); ++k)
                for (std::uint32_t i = 0; i < n_; ++i) sums[b.BucketId(k, i)] += u[i];
            for (int k = 0; k < b.Subsets(); ++k)
                for (std::uint32_t i = 0; i < n_; ++i) out[i] += weight * sums[b.BucketId(k, i)];
        }
    }

    // out[x] = the largest value[c] over the candidates c near x (every c near x shares a bucket with x).
    void Max(const std::vector<double>& value, std::vector<double>& out) {
        const Buckets& b = *levels_.front();
        out = value;
        sums_.assign(b.BucketCount(), 0.0);
        for (int k = 0; k < b.Subsets(); ++k)
            for (std::uint32_t i = 0; i < n_; ++i) sums_[b.BucketId(k, i)] = std::max(sums_[b.BucketId(k, i)], value[i]);
        for (int k = 0; k < b.Subsets(); ++k)
            for (std::uint32_t i = 0; i < n_; ++i) out[i] = std::max(out[i], sums_[b.BucketId(k, i)]);
    }

    const Buckets& Near() const { return *levels_.front(); }

private:
    // Bucket sums kept between calls: the ascent sums thousands of times over the same buckets.
    template <class T>
    std::vector<T>& Scratch() {
        if constexpr (std::is_same_v<T, double>)
            return sums_;
        else
            return wholeSums_;
    }

    double Weight(int s) const {
        double binomial = 1;  // C(s-1, L-1)
        for (int j = 1; j <= level_ - 1; ++j) binomial = binomial * (s - level_ + j) / j;
        return (s - level_) % 2 == 0 ? binomial : -binomial;
    }

    std::size_t n_;
    int level_;
    std::vector<std::unique_ptr<Buckets>> levels_;
    std::vector<double> sums_;
    std::vector<std::int64_t> wholeSums_;
};

// A value computed in floating point, made safe to round up: the sums below add only non-negative
// terms, so their relative error stays far below this margin.
std::int32_t SafeCeiling(double value) {
    return static_cast<std::int32_t>(std::ceil(value * (1 - 1e-9) - 1e-9));
}

using covering::IsProduct;

// The product of six alphabets of q scores each: q, or 0 when the candidates are not such a product.
int ProductAlphabet(std::span<const std::uint32_t> sorted) {
    const std::array<std::uint16_t, PositionCount> alphabet = covering::AllowedScores(sorted);
    const int q = std::popcount(alphabet[0]);
    for (const std::uint16_t a : alphabet)
        if (std::popcount(a) != q) return 0;
    return IsProduct(sorted) ? q : 0;
}

}  // namespace

PublishedBound PublishedProductBound(int q, int level) {
    // The lower bounds of Kéri's tables of covering codes K_q(6, R), R = 6 - level, each with where it
    // was proven: in the papers the tables cite, not by this program. 625 (q = 5, gw 5) is the sphere
    // bound of the perfect Hamming code, which the program proves itself.
    static constexpr const char* kTables = "Kéri's tables of covering codes";
    static constexpr struct {
        int q, level;
        std::int32_t lines;
        const char* source;
    } known[] = {
        {3, 5, 71, kTables}, {3, 4, 15, kTables}, {3, 3, 6, kTables},  // K_3(6, 1) >= 71, K_3(6, 2) >= 15, K_3(6, 3) = 6
        {4, 5, 228, kTables}, {4, 4, 33, "Gijswijt and Polak 2025"}, {4, 3, 11, kTables},  // K_4(6, 1..3)
        {5, 5, 625, kTables}, {5, 4, 71, kTables}, {5, 3, 16, kTables},  // K_5(6, 1) = 625, K_5(6, 2..3)
        {6, 5, 1578, "Quistorff 2001"}, {6, 4, 133, "Haas, Halupczok and Schlage-Puchta 2009"},
        {6, 3, 24, kTables},                                                   // K_6(6, 1..3)
        {7, 5, 3412, kTables}, {7, 4, 233, kTables}, {7, 3, 36, kTables},     // K_7(6, 1..3)
        {8, 4, 382, kTables},                                                  // K_8(6, 2)
        {16, 5, 209716, kTables}, {16, 4, 4848, kTables}, {16, 3, 344, kTables},  // the whole space
    };
    for (const auto& k : known)
        if (k.q == q && k.level == level) return {k.lines, k.source};
    return {};
}

GuaranteeBound GuaranteeLowerBound(std::span<const std::uint32_t> candidates, int level, std::int32_t upper,
                                   std::chrono::steady_clock::time_point deadline, const std::atomic<bool>* stop) {
    std::vector<std::uint32_t> sorted(candidates.begin(), candidates.end());
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    GuaranteeBound bound;
    const std::size_t n = sorted.size();
    if (n == 0) return bound;
    if (level >= PositionCount || n == 1) {
        bound.sphereCovering = bound.computed = bound.lower = static_cast<std::int32_t>(n);
        return bound;
    }
    NearSums near(sorted, level);
    const std::vector<double> ones(n, 1.0);
    std::vector<double> degree, largest;
    near.Apply(ones, degree);
    for (double& d : degree) d = std::round(d);
    near.Max(degree, largest);
    std::vector<double> u(n);
    double sphere = 0;
    for (std::size_t i = 0; i < n; ++i) sphere += u[i] = 1.0 / largest[i];
    bound.sphereCovering = bound.computed = SafeCeiling(sphere);
    const PublishedBound published = PublishedProductBound(ProductAlphabet(sorted), level);
    bound.published = published.lines;
    // The larger of the two, the published one named only when it says more than the program proved.
    auto settle = [&] {
        bound.lower = std::max(bound.computed, bound.published);
        bound.publishedBy = bound.published > bound.computed ? published.source : nullptr;
        return bound;
    };
    const double target = upper > 0 ? upper : static_cast<double>(n);
    // On a full product every candidate looks alike, and the relaxation's best is the sphere bound.
    if (std::max(bound.computed, bound.published) >= target || IsProduct(sorted)) return settle();

    // Subgradient ascent on the Lagrangian sum u + sum over lines of min(0, 1 - load), load being the
    // sum of u over the candidates the line covers; every value it takes is a lower bound.
    std::vector<double> load, over, pull, bestU = u;
    double bestValue = sphere, step = 1.0;
    int stale = 0;
    for (int iteration = 0; iteration < 3000; ++iteration) {
        if ((stop && stop->load(std::memory_order_relaxed)) || std::chrono::steady_clock::now() >= deadline) break;
        near.Apply(u, load);
        double value = 0;
        over.assign(n, 0.0);
        for (std::size_t i = 0; i < n; ++i) {
            value += u[i] + std::min(0.0, 1.0 - load[i]);
            if (load[i] > 1.0) over[i] = 1.0;
        }
        if (value > bestValue + 1e-9) {
            bestValue = value;
            bestU = u;
            stale = 0;
            if (SafeCeiling(value) >= target) break;
        } else if (++stale >= 20) {
            step /= 2;
            stale = 0;
            if (step < 1e-3) break;
        }
        near.Apply(over, pull);
        double norm = 0;
        for (std::size_t i = 0; i < n; ++i) {
            pull[i] = 1.0 - std::round(pull[i]);
            if (u[i] <= 0 && pull[i] < 0) pull[i] = 0;
            norm += pull[i] * pull[i];
        }
        if (norm == 0) break;
        const double t = step * (target - value) / norm;
        for (std::size_t i = 0; i < n; ++i) u[i] = std::max(0.0, u[i] + t * pull[i]);
    }

    // The best weights made whole multiples of 2^-26 and their loads summed in integers, so the bounds
    // below are exact fractions: loads stay below 2^57 for any candidate set.
    constexpr std::int64_t unit = std::int64_t{1} << 26;
    std::vector<std::int64_t> weight(n), exact;
    for (std::size_t i = 0; i < n; ++i)
        weight[i] = static_cast<std::int64_t>(std::clamp(bestU[i], 0.0, 1.0) * static_cast<double>(unit));
    near.Apply(weight, exact);
    std::int64_t total = 0, excess = 0, most = unit;
    for (std::size_t i = 0; i < n; ++i) {
        total += weight[i];
        excess += std::max<std::int64_t>(0, exact[i] - unit);
        most = std::max(most, exact[i]);
    }
    auto ceiling = [](std::int64_t num, std::int64_t den) {
        return static_cast<std::int32_t>(num <= 0 ? 0 : (num + den - 1) / den);
    };
    // The Lagrangian value of these weights, and the weights scaled down by their largest load.
    bound.computed = std::max({bound.computed, ceiling(total - excess, unit), ceiling(total, most)});
    // Every candidate raised while all lines near it stay below the largest load, until the deadline.
    covering::NeighbourWalker walker(n);
    for (std::uint32_t x = 0; x < n; ++x) {
        if ((x & 63u) == 0 &&
            ((stop && stop->load(std::memory_order_relaxed)) || std::chrono::steady_clock::now() >= deadline))
            break;
        std::int64_t room = most;
        walker.Visit(near.Near(), x, [&](std::uint32_t c) { room = std::min(room, most - exact[c]); });
        if (room <= 0) continue;
        weight[x] += room;
        total += room;
        walker.Visit(near.Near(), x, [&](std::uint32_t c) { exact[c] += room; });
    }
    bound.computed = std::max(bound.computed, ceiling(total, most));
    return settle();
}

}  // namespace kombinator
