/*
 * Tests the search that shrinks a covering system, run on candidate sets built as products of
 * allowed scores per Position. ProductSet enumerates such a product and thins it at random.
 * RandomCandidates and SameScores feed it random or fixed score lists. DocumentedSize gives the
 * size of the plain GuaranteeReduction as the baseline. The tests check that the guarantee
 * survives, that no more lines are kept than the baseline or the greedy keeps, that results are
 * repeatable, that stopping early still yields a valid system, and that progress reports shrink
 * toward the result.
 */
#include "generator/guarantee_optimiser.h"

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "generator/guarantee_reduction.h"
#include "covering_test_support.h"

namespace kombinator {
namespace {

using test::ExpectGuarantee;
using test::Moves;

// Every Combination whose Positions take only the allowed scores, each kept with probability `keep`,
// in canonical order like the CandidateStore.
std::vector<std::uint32_t> ProductSet(const std::array<std::vector<int>, PositionCount>& allowed, double keep,
                                      std::mt19937& random) {
    std::vector<std::uint32_t> out;
    std::bernoulli_distribution take(keep);
    // A mixed-radix counter: digit[p] indexes allowed[p], so every Position needs at least one
    // allowed score or allowed[p][0] is read out of range.
    std::array<std::size_t, PositionCount> digit{};
    for (;;) {
        std::uint32_t c = 0;
        // Each Position's score is one base-16 digit with the first Position most significant; for
        // example, scores 4 then 0 give 4*16+0 = 64 after two Positions.
        for (int p = 0; p < PositionCount; ++p) c = c * 16 + static_cast<std::uint32_t>(allowed[p][digit[p]]);
        if (take(random)) out.push_back(c);
        // The last Position counts fastest; a digit that reaches its list size resets to 0 and
        // carries left, and a carry past Position 0 means the whole product has been visited.
        int p = PositionCount - 1;
        while (p >= 0 && ++digit[p] == allowed[p].size()) digit[p--] = 0;
        if (p < 0) break;
    }
    // Needed because the score lists need not be ascending (SameScores uses 4, 0, 1, ...), so
    // generation order is not numeric order.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::uint32_t> RandomCandidates(std::mt19937& random) {
    std::array<std::vector<int>, PositionCount> allowed;
    for (auto& scores : allowed) {
        std::vector<int> all(16);
        for (int i = 0; i < 16; ++i) all[static_cast<std::size_t>(i)] = i;
        std::shuffle(all.begin(), all.end(), random);
        // One to four distinct scores per Position, taken from a shuffled 0..15.
        scores.assign(all.begin(), all.begin() + std::uniform_int_distribution<int>(1, 4)(random));
        std::sort(scores.begin(), scores.end());
    }
    // The keep probability is drawn from 0.2 to 1.0, so the thinning can empty a small product.
    std::vector<std::uint32_t> set = ProductSet(allowed, std::uniform_real_distribution<double>(0.2, 1.0)(random), random);
    // Guards the empty case with the single default Combination, so every round has at least one
    // candidate.
    if (set.empty()) set.push_back(CanonicalIndex(Combination{}));
    return set;
}

// The full product of the first q listed scores at every Position; q cannot exceed the five scores
// listed.
std::vector<std::uint32_t> SameScores(int q) {
    std::array<std::vector<int>, PositionCount> allowed;
    const int scores[] = {4, 0, 1, 5, 9};  // 1-0 0-0 0-1 1-1 2-1
    for (auto& a : allowed) a.assign(scores, scores + q);
    std::mt19937 random(1);
    return ProductSet(allowed, 1.0, random);
}

std::size_t DocumentedSize(const std::vector<std::uint32_t>& candidates, int level) {
    auto store = std::make_unique<CandidateStore>();
    auto system = std::make_unique<SystemStore>();
    std::int32_t k = 0;
    // Candidates go in at 1-based indices, so k ends equal to the count that GuaranteeReduction is
    // told about.
    for (const std::uint32_t c : candidates) store->Set(++k, CombinationFromCanonical(c));
    return static_cast<std::size_t>(GuaranteeReduction(*store, k, level, *system));
}

TEST(OptimiseGuaranteeSystem, RandomSetsKeepTheGuaranteeWithNoMoreLinesThanEitherMethod) {
    std::mt19937 random(20261210);
    // The round number also seeds the search, so each of the ten rounds explores differently.
    for (int round = 0; round < 10; ++round) {
        const std::vector<std::uint32_t> candidates = RandomCandidates(random);
        for (int level = 3; level <= 5; ++level) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", " << candidates.size() << " candidates, level "
                                            << level);
            const OptimisedSystem result =
                OptimiseGuarantee(candidates, level, Moves(1000), static_cast<std::uint64_t>(round));
            const std::vector<std::uint32_t>& system = result.lines;
            ExpectGuarantee(candidates, system, level);
            // lowerBound must lie between 1 and the size actually found.
            EXPECT_GE(result.lowerBound, 1);
            EXPECT_LE(static_cast<std::size_t>(result.lowerBound), system.size());
            EXPECT_LE(system.size(), DocumentedSize(candidates, level));
            EXPECT_LE(system.size(), MaxCoverageGreedy(candidates, level).size());
            EXPECT_TRUE(std::is_sorted(system.begin(), system.end()));
        }
    }
}

TEST(OptimiseGuaranteeSystem, SearchBeatsTheGreedyOnTheThreeScoreSpace) {
    // 729 candidates: the greedy keeps 90 and 22 lines at levels 5 and 4; the best codes known have 73 and 15.
    const std::vector<std::uint32_t> candidates = SameScores(3);
    // Each bound sits between the greedy's size and the best known size given above.
    for (const auto& [level, atMost] : {std::pair{5, 85u}, std::pair{4, 18u}}) {
        const std::vector<std::uint32_t> system = OptimiseGuaranteeSystem(candidates, level, Moves(3000, 1), 7);
        ExpectGuarantee(candidates, system, level);
        EXPECT_LE(system.size(), atMost) << "level " << level;
    }
}

TEST(OptimiseGuaranteeSystem, SameSeedAndMovesGiveTheSameSystem) {
    const std::vector<std::uint32_t> candidates = SameScores(3);
    const auto first = OptimiseGuaranteeSystem(candidates, 5, Moves(3000), 42);
    EXPECT_EQ(OptimiseGuaranteeSystem(candidates, 5, Moves(3000), 42), first);
}

TEST(OptimiseGuaranteeSystem, SmallAndTrivialSets) {
    const Combination a{};
    Combination b = a;
    // b differs from a only at Position 6; c differs from a at Positions 5 and 6, and from b at
    // Positions 5 and 6 as well.
    b.at(6) = MatchScore{2, 1};
    Combination c = a;
    c.at(5) = MatchScore{1, 1};
    c.at(6) = MatchScore{3, 3};
    const std::vector<std::uint32_t> one{CanonicalIndex(b)};
    std::vector<std::uint32_t> three{CanonicalIndex(a), CanonicalIndex(b), CanonicalIndex(c)};
    std::sort(three.begin(), three.end());
    // A single candidate is returned unchanged at every level.
    for (int level = 3; level <= 6; ++level)
        EXPECT_EQ(OptimiseGuaranteeSystem(one, level, Moves(100), 1), one) << "level " << level;
    EXPECT_EQ(OptimiseGuaranteeSystem(three, 6, Moves(100), 1), three);
    EXPECT_EQ(OptimiseGuaranteeSystem(three, 5, Moves(100), 1).size(), 2u);
    // At level 4 the one line a is the whole system, since it is within two Positions of each of
    // the others.
    EXPECT_EQ(OptimiseGuaranteeSystem(three, 4, Moves(100), 1), std::vector<std::uint32_t>{CanonicalIndex(a)});
}

TEST(OptimiseGuaranteeSystem, AStopAtAnyMomentGivesAValidSystem) {
    const std::vector<std::uint32_t> candidates = SameScores(4);
    OptimiseBudget unlimited;
    // Sixty seconds is far beyond the test's duration, so only the stop flag ends these runs.
    unlimited.seconds = 60;
    for (const int level : {5, 3}) {
        const std::size_t documented = DocumentedSize(candidates, level);
        // A flag already set before the call yields exactly the documented reduction's size, which
        // shows the search starts from that reduction.
        std::atomic<bool> stop{true};
        std::vector<std::uint32_t> system = OptimiseGuaranteeSystem(candidates, level, unlimited, 1, {}, &stop);
        ExpectGuarantee(candidates, system, level);
        EXPECT_EQ(system.size(), documented) << "stopped before it began: the documented reduction";
        for (const int afterMs : {0, 3, 40, 300}) {
            stop = false;
            // The delays of 0, 3, 40 and 300 ms stop the search at different stages; the join
            // before the checks ensures the flag write is complete before it is reset for the next
            // delay.
            std::jthread stopper([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
                stop = true;
            });
            system = OptimiseGuaranteeSystem(candidates, level, unlimited, 1, {}, &stop);
            stopper.join();
            ExpectGuarantee(candidates, system, level);
            EXPECT_LE(system.size(), documented);
        }
    }
}

TEST(OptimiseGuaranteeSystem, ProgressReportsShrinkingSizesEndingWithTheResult) {
    const std::vector<std::uint32_t> candidates = SameScores(3);
    OptimiseBudget budget;
    budget.seconds = 0.6;
    std::vector<std::int32_t> sizes;
    std::vector<double> times;
    const std::thread::id caller = std::this_thread::get_id();
    bool onCaller = true;
    // The callback records each size and elapsed time and notes whether it ran on the calling
    // thread.
    const auto system = OptimiseGuaranteeSystem(candidates, 5, budget, 3, [&](std::int32_t size, double seconds) {
        sizes.push_back(size);
        times.push_back(seconds);
        onCaller = onCaller && std::this_thread::get_id() == caller;
    });
    ASSERT_GE(sizes.size(), 3u) << "a few reports a second";
    EXPECT_TRUE(onCaller);
    // 183 is the documented reduction's size for level 5 on the 729-candidate set.
    EXPECT_EQ(sizes.front(), 183) << "the documented reduction first";
    EXPECT_EQ(static_cast<std::size_t>(sizes.back()), system.size());
    // The reversed range is sorted, so the sizes never grow; the times never fall, and the last
    // report comes at or after the 0.6-second budget.
    EXPECT_TRUE(std::is_sorted(sizes.rbegin(), sizes.rend()));
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
    EXPECT_GE(times.back(), 0.6);
}

TEST(OptimiseGuaranteeReduction, WritesTheSystemStoreLikeTheReduction) {
    std::mt19937 random(5);
    const std::vector<std::uint32_t> candidates = RandomCandidates(random);
    auto store = std::make_unique<CandidateStore>();
    auto system = std::make_unique<SystemStore>();
    std::int32_t n = 0;
    for (const std::uint32_t c : candidates) store->Set(++n, CombinationFromCanonical(c));
    // The count returned is the number of lines written at SystemStore indices 1..count; with the
    // same level, moves and seed they must equal the vector form's result.
    const std::int32_t count = OptimiseGuaranteeReduction(*store, n, 4, Moves(500), 1, *system);
    std::vector<std::uint32_t> written;
    for (std::int32_t k = 1; k <= count; ++k) written.push_back(CanonicalIndex(system->At(k)));
    EXPECT_EQ(written, OptimiseGuaranteeSystem(candidates, 4, Moves(500), 1));
}

}  // namespace
}  // namespace kombinator
