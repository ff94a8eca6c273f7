/*
 * Tests of the guarantee optimiser and its parts. Random and filtered candidate sets are run
 * through OptimiseGuarantee, the line-by-line and orbit searches, and the thread planner. Each
 * system they return is checked from scratch with ExpectGuarantee and compared with the reduction,
 * the greedy and the stored codes. Moves budgets fix the number of moves, so a seed repeats its
 * system. The stop and progress tests instead use time budgets and a stop flag shared with a
 * second thread.
 */
#include "generator/covering/guarantee_optimiser.h"

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "generator/covering/candidate_symmetry.h"
#include "generator/covering/covering_code_library.h"
#include "generator/covering/guarantee_reduction.h"
#include "generator/covering/line_search.h"
#include "generator/covering/orbit_search.h"
#include "generator/covering/thread_plan.h"
#include "covering_test_support.h"

namespace kombinator {
namespace {

using test::Alphabets;
using test::ExpectGuarantee;
using test::Moves;
using test::Product;

// Each of the candidates kept with probability `keep`.
std::vector<std::uint32_t> Thinned(const std::vector<std::uint32_t>& candidates, double keep, std::mt19937& random) {
    // One Bernoulli draw per candidate in order, so the result stays sorted when the input is, and
    // the same generator state gives the same subset; with a low `keep` it may be empty.
    std::vector<std::uint32_t> out;
    std::bernoulli_distribution take(keep);
    for (const std::uint32_t c : candidates)
        if (take(random)) out.push_back(c);
    return out;
}

// A random set built from a product with 1 to 4 distinct scores per Position, thinned to keep 20%
// to 100% of it, so sizes range from one Combination up to 4^6 = 4096.
std::vector<std::uint32_t> RandomCandidates(std::mt19937& random) {
    Alphabets allowed;
    for (auto& scores : allowed) {
        // The scores 0 to 15 match the base 16 that Product packs each Position in; shuffling and
        // taking a prefix gives distinct scores without repeats.
        std::vector<int> all(16);
        for (int i = 0; i < 16; ++i) all[static_cast<std::size_t>(i)] = i;
        std::shuffle(all.begin(), all.end(), random);
        scores.assign(all.begin(), all.begin() + std::uniform_int_distribution<int>(1, 4)(random));
        std::sort(scores.begin(), scores.end());
    }
    std::vector<std::uint32_t> set = Thinned(Product(allowed), std::uniform_real_distribution<double>(0.2, 1.0)(random), random);
    // The thinning can drop every candidate, and ExpectGuarantee asserts a non-empty system. The
    // default Combination keeps at least one candidate, whether or not its scores are among the
    // allowed ones.
    if (set.empty()) set.push_back(CanonicalIndex(Combination{}));
    return set;
}

// The full product of the first q of the five listed scores on every Position, so q = 3 gives 3^6
// = 729 candidates; q above 5 would read past the array.
std::vector<std::uint32_t> SameScores(int q) {
    Alphabets allowed;
    const int scores[] = {4, 0, 1, 5, 9};  // 1-0 0-0 0-1 1-1 2-1
    for (auto& a : allowed) a.assign(scores, scores + q);
    return Product(allowed);
}

// The store is filled from index 1 up, so k ends equal to the number of candidates passed on, and
// the value GuaranteeReduction returns is used as the size of its system.
std::size_t DocumentedSize(const std::vector<std::uint32_t>& candidates, int level) {
    auto store = std::make_unique<CandidateStore>();
    auto system = std::make_unique<SystemStore>();
    std::int32_t k = 0;
    for (const std::uint32_t c : candidates) store->Set(++k, CombinationFromCanonical(c));
    return static_cast<std::size_t>(GuaranteeReduction(*store, k, level, *system));
}

// Each result must keep the guarantee, lie between its own lower bound and both the reduction and
// the greedy, and come back sorted; the round number doubles as the seed.
TEST(OptimiseGuaranteeSystem, RandomSetsKeepTheGuaranteeWithNoMoreLinesThanEitherMethod) {
    std::mt19937 random(20261210);
    for (int round = 0; round < 10; ++round) {
        const std::vector<std::uint32_t> candidates = RandomCandidates(random);
        for (int level = 3; level <= 5; ++level) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", " << candidates.size() << " candidates, level "
                                            << level);
            const OptimisedSystem result =
                OptimiseGuarantee(candidates, level, Moves(1000), static_cast<std::uint64_t>(round));
            const std::vector<std::uint32_t>& system = result.lines;
            ExpectGuarantee(candidates, system, level);
            EXPECT_GE(result.lowerBound, 1);
            EXPECT_LE(static_cast<std::size_t>(result.lowerBound), system.size());
            EXPECT_LE(system.size(), DocumentedSize(candidates, level));
            EXPECT_LE(system.size(), MaxCoverageGreedy(candidates, level).size());
            EXPECT_TRUE(std::is_sorted(system.begin(), system.end()));
        }
    }
}

TEST(OptimiseGuaranteeSystem, OnTheThreeScoreSpaceTheStoredCodesStartBelowTheGreedy) {
    // 729 candidates: the greedy keeps 90 and 22 lines at levels 5 and 4; the stored codes have 73 and 17
    // and start the search, so the answer is never above them (what the search itself finds is checked
    // below, on sets that no stored code fits).
    const std::vector<std::uint32_t> candidates = SameScores(3);
    // The caps 85 and 18 allow for searches that do not reach the stored codes, while the lines
    // after the guarantee check pin the library sizes and require the answer to be no larger than
    // them.
    for (const auto& [level, atMost] : {std::pair{5, 85u}, std::pair{4, 18u}}) {
        const OptimisedSystem result = OptimiseGuarantee(candidates, level, Moves(3000, 1), 7);
        ExpectGuarantee(candidates, result.lines, level);
        EXPECT_LE(result.lines.size(), atMost) << "level " << level;
        EXPECT_EQ(result.librarySize, level == 5 ? 73 : 17);
        EXPECT_LT(static_cast<std::size_t>(result.librarySize), MaxCoverageGreedy(candidates, level).size());
        EXPECT_LE(result.lines.size(), static_cast<std::size_t>(result.librarySize));
    }
}

// Counts the Positions whose score has equal goals on both sides.
int Draws(std::uint32_t c) {
    const Combination x = CombinationFromCanonical(c);
    int draws = 0;
    for (const MatchScore& s : x.scores) draws += s.home == s.away ? 1 : 0;
    return draws;
}

// Total goals of all six scores, used with Draws to cut the six-score product down to a set that
// no stored code fits whole.
int Goals(std::uint32_t c) {
    int goals = 0;
    for (const MatchScore& s : CombinationFromCanonical(c).scores) goals += s.home + s.away;
    return goals;
}

// Filtered sets where no stored code fits whole, so the searches must find their own way below the
// starting systems.
struct FilteredSet {
    const char* name;
    std::vector<std::uint32_t> candidates;
    int level;
};

std::vector<FilteredSet> FilteredSets() {
    const Alphabets five{std::vector<int>{4, 0, 1, 5, 9}, {4, 0, 1, 5, 9}, {4, 0, 1, 5, 9}, {4, 0, 1, 5, 9},
                         {4, 0, 1, 5, 9}, {4, 0, 1, 5, 9}};  // 1-0 0-0 0-1 1-1 2-1
    const Alphabets six{std::vector<int>{4, 0, 5, 9, 8, 1}, {4, 0, 5, 9, 8, 1}, {4, 0, 5, 9, 8, 1}, {4, 0, 5, 9, 8, 1},
                        {4, 0, 5, 9, 8, 1}, {4, 0, 5, 9, 8, 1}};  // 1-0 0-0 1-1 2-1 2-0 0-1
    std::vector<std::uint32_t> fiveDraws, sixGoals;
    for (const std::uint32_t c : Product(five))
        if (Draws(c) >= 1 && Draws(c) <= 3) fiveDraws.push_back(c);
    for (const std::uint32_t c : Product(six))
        if (Draws(c) >= 1 && Draws(c) <= 3 && Goals(c) >= 10 && Goals(c) <= 11) sixGoals.push_back(c);
    return {{"five scores, one to three draws", fiveDraws, 4}, {"six scores, 10 or 11 goals, one to three draws", sixGoals, 4}};
}

TEST(OptimiserSearches, EachEndsBelowTheGreedyAndTheLibraryWhereNoStoredCodeFitsWhole) {
    // Five scores at gw 4: greedy 147, library 119; the plain search ends at 117, the orbits at 117.
    // Six scores at gw 4: greedy 196, library 196; the plain search ends at 192, the orbits at 190.
    for (const FilteredSet& set : FilteredSets()) {
        SCOPED_TRACE(set.name);
        const std::vector<std::uint32_t>& candidates = set.candidates;
        // Two bucket structures, one at the guarantee level and one at 5, are built once and
        // passed to both searches, so both start from the same data.
        const covering::Buckets cover(candidates, set.level), near(candidates, 5);
        const std::vector<std::uint32_t> library = covering::LibrarySeed(candidates, set.level, cover, 1);
        const std::size_t greedy = MaxCoverageGreedy(candidates, set.level).size();
        ASSERT_FALSE(library.empty());
        ASSERT_LE(library.size(), greedy);
        std::vector<std::uint32_t> lines;
        auto expectBelowBoth = [&](const char* search) {
            // The searches return positions in `candidates`; these are replaced in place by the
            // canonical values and sorted before the check. Because the lambda rewrites the shared
            // `lines`, it must be called exactly once after each search.
            for (std::uint32_t& l : lines) l = candidates[l];
            std::sort(lines.begin(), lines.end());
            ExpectGuarantee(candidates, lines, set.level);
            EXPECT_LT(lines.size(), library.size()) << search;
            EXPECT_LT(lines.size(), greedy) << search;
        };
        covering::SearchLimits limits;
        limits.iterations = 1000;
        // The line search starts from the library seed, so ending strictly below it shows that the
        // search removed lines itself.
        lines = covering::LineSearch(cover, near, candidates.size(), library, 3, limits);
        expectBelowBoth("line by line");
        const std::vector<covering::CandidateGroup> groups = covering::SymmetryGroups(candidates, set.level, 1);
        // Both filtered sets are expected to give exactly one symmetry group, whose orbits the
        // orbit search then works on.
        ASSERT_EQ(groups.size(), 1u);
        covering::OrbitSearchLimits orbitLimits;
        orbitLimits.iterations = 1000;
        lines = covering::OrbitSearch(cover, near, covering::OrbitsOf(candidates.size(), groups[0]), 3, orbitLimits);
        expectBelowBoth("on orbits");
    }
}

TEST(OptimiseGuarantee, TheAnswerIsNoLargerThanTheBestUnionOfOrbitsAndBelowItsStart) {
    // Four scores, one to three draws, gw 4: greedy 56, library 51; the orbits find 44 in 1,000 moves,
    // more than the line-by-line search finds from the start in as many.
    std::vector<std::uint32_t> candidates;
    for (const std::uint32_t c : Product(Alphabets{std::vector<int>{4, 0, 1, 5}, {4, 0, 1, 5}, {4, 0, 1, 5},
                                                   {4, 0, 1, 5}, {4, 0, 1, 5}, {4, 0, 1, 5}}))
        if (Draws(c) >= 1 && Draws(c) <= 3) candidates.push_back(c);
    const OptimisedSystem result = OptimiseGuarantee(candidates, 4, Moves(1000), 3);
    ExpectGuarantee(candidates, result.lines, 4);
    // A positive orbitSize shows the orbit search ran; the answer may not exceed it and must be
    // strictly below the library start and the greedy.
    ASSERT_GT(result.orbitSize, 0);
    EXPECT_LE(result.lines.size(), static_cast<std::size_t>(result.orbitSize));
    EXPECT_LT(result.lines.size(), static_cast<std::size_t>(result.librarySize));
    EXPECT_LT(result.lines.size(), MaxCoverageGreedy(candidates, 4).size());
}

// Moves(3000) uses two threads, so this also checks that the threads' shared work does not make
// the outcome depend on timing.
TEST(OptimiseGuaranteeSystem, SameSeedAndMovesGiveTheSameSystem) {
    const std::vector<std::uint32_t> candidates = SameScores(3);
    const auto first = OptimiseGuarantee(candidates, 5, Moves(3000), 42).lines;
    EXPECT_EQ(OptimiseGuarantee(candidates, 5, Moves(3000), 42).lines, first);
}

// a is the default Combination, b differs from it at Position 6 and c at Positions 5 and 6. That
// makes a and b agree in 5 scores, and a and c and also b and c agree in 4. Level 6 therefore
// keeps all three, level 5 needs c plus one of a and b, and at level 4 a alone covers the other
// two.
TEST(OptimiseGuaranteeSystem, SmallAndTrivialSets) {
    const Combination a{};
    Combination b = a;
    b.at(6) = MatchScore{2, 1};
    Combination c = a;
    c.at(5) = MatchScore{1, 1};
    c.at(6) = MatchScore{3, 3};
    const std::vector<std::uint32_t> one{CanonicalIndex(b)};
    std::vector<std::uint32_t> three{CanonicalIndex(a), CanonicalIndex(b), CanonicalIndex(c)};
    std::sort(three.begin(), three.end());
    for (int level = 3; level <= 6; ++level)
        EXPECT_EQ(OptimiseGuarantee(one, level, Moves(100), 1).lines, one) << "level " << level;
    EXPECT_EQ(OptimiseGuarantee(three, 6, Moves(100), 1).lines, three);
    EXPECT_EQ(OptimiseGuarantee(three, 5, Moves(100), 1).lines.size(), 2u);
    EXPECT_EQ(OptimiseGuarantee(three, 4, Moves(100), 1).lines, std::vector<std::uint32_t>{CanonicalIndex(a)});
}

// The 60-second budget means only the stop flag ends these runs. Set before the call, the flag
// makes the optimiser return the reduction unchanged; stops at 0 to 300 ms must still give a valid
// system no larger than that.
TEST(OptimiseGuaranteeSystem, AStopAtAnyMomentGivesAValidSystem) {
    const std::vector<std::uint32_t> candidates = SameScores(4);
    OptimiseBudget unlimited;
    unlimited.seconds = 60;
    for (const int level : {5, 3}) {
        const std::size_t documented = DocumentedSize(candidates, level);
        std::atomic<bool> stop{true};
        std::vector<std::uint32_t> system = OptimiseGuarantee(candidates, level, unlimited, 1, {}, &stop).lines;
        ExpectGuarantee(candidates, system, level);
        EXPECT_EQ(system.size(), documented) << "stopped before it began: the documented reduction";
        for (const int afterMs : {0, 3, 40, 300}) {
            stop = false;
            // The stop thread is joined before the checks, so each pass starts with the flag
            // cleared and no earlier thread still running.
            std::jthread stopper([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
                stop = true;
            });
            system = OptimiseGuarantee(candidates, level, unlimited, 1, {}, &stop).lines;
            stopper.join();
            ExpectGuarantee(candidates, system, level);
            EXPECT_LE(system.size(), documented);
        }
    }
}

// The callback must run on the calling thread, and its sizes must never grow. The first size is
// the reduction's 183 lines for the 729 candidates at level 5, and the last is the returned
// system. Times may not fall, and the last is at least the 0.6-second budget.
TEST(OptimiseGuaranteeSystem, ProgressReportsShrinkingSizesEndingWithTheResult) {
    const std::vector<std::uint32_t> candidates = SameScores(3);
    OptimiseBudget budget;
    budget.seconds = 0.6;
    std::vector<std::int32_t> sizes;
    std::vector<double> times;
    const std::thread::id caller = std::this_thread::get_id();
    bool onCaller = true;
    const auto system = OptimiseGuarantee(candidates, 5, budget, 3, [&](std::int32_t size, double seconds) {
        sizes.push_back(size);
        times.push_back(seconds);
        onCaller = onCaller && std::this_thread::get_id() == caller;
    }).lines;
    ASSERT_GE(sizes.size(), 3u) << "a few reports a second";
    EXPECT_TRUE(onCaller);
    EXPECT_EQ(sizes.front(), 183) << "the documented reduction first";
    EXPECT_EQ(static_cast<std::size_t>(sizes.back()), system.size());
    EXPECT_TRUE(std::is_sorted(sizes.rbegin(), sizes.rend()));
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
    EXPECT_GE(times.back(), 0.6);
}

// Each case lists the groups and the start of every thread. Group 0 goes to every thread, and the
// other groups alternate between threads 0 and 1. A code that fits whole leaves thread 1 on a
// plain line search from the smallest start, and threads without groups alternate between the two
// starts.
TEST(ThreadPlan, OrbitsFirstOneThreadKeepsToAFittingCodeAndTheTimeSlicesGrowToTheShare) {
    using covering::SearchStart;
    const struct {
        int threads;
        std::size_t groups;
        bool codeFits;
        std::vector<std::vector<std::size_t>> groupsOf;  // of each thread
        std::vector<SearchStart> startOf;
    } cases[] = {
        {1, 6, false, {{0, 1, 2, 3, 4, 5}}, {SearchStart::Smallest}},
        {1, 6, true, {{0, 1, 2, 3, 4, 5}}, {SearchStart::Smallest}},
        {2, 6, false, {{0, 1, 3, 5}, {0, 2, 4}}, {SearchStart::Smallest, SearchStart::Greedy}},
        // A code that fits whole: one thread searches line by line from it.
        {2, 6, true, {{0, 1, 2, 3, 4, 5}, {}}, {SearchStart::Smallest, SearchStart::Smallest}},
        // No symmetry: line by line, from the start and from the greedy's system.
        {2, 0, false, {{}, {}}, {SearchStart::Smallest, SearchStart::Greedy}},
        {4, 2, false, {{0, 1}, {0}, {}, {}},
         {SearchStart::Smallest, SearchStart::Greedy, SearchStart::Smallest, SearchStart::Greedy}},
        {3, 1, true, {{0}, {}, {}}, {SearchStart::Smallest, SearchStart::Smallest, SearchStart::Greedy}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.threads << " threads, " << c.groups << " groups, code fits " << c.codeFits);
        const covering::ThreadPlan plan = covering::PlanThreads(c.threads, c.groups, c.codeFits);
        ASSERT_EQ(plan.threads.size(), static_cast<std::size_t>(c.threads));
        for (std::size_t t = 0; t < plan.threads.size(); ++t) {
            EXPECT_EQ(plan.threads[t].groups, c.groupsOf[t]) << "thread " << t;
            EXPECT_EQ(plan.threads[t].start, c.startOf[t]) << "thread " << t;
            // Only thread 0, and only when it searches groups, keeps a smaller start.
            EXPECT_EQ(plan.threads[t].keepsSmallerStart, t == 0 && !c.groupsOf[t].empty()) << "thread " << t;
        }
        // The orbit searches get 0.4 of the time with one thread and 0.7 with more. Within that
        // share, the first of four groups ends at 0.6 of it, later groups end later, and the last
        // group, or a lone one, ends with the share.
        EXPECT_DOUBLE_EQ(plan.orbitShare, c.threads == 1 ? 0.4 : 0.7);
        // The first group has three fifths of the orbits' time, the last ends with it.
        EXPECT_DOUBLE_EQ(plan.GroupEnd(0, 4), 0.6 * plan.orbitShare);
        EXPECT_DOUBLE_EQ(plan.GroupEnd(3, 4), plan.orbitShare);
        EXPECT_DOUBLE_EQ(plan.GroupEnd(0, 1), plan.orbitShare);
        EXPECT_LT(plan.GroupEnd(1, 4), plan.GroupEnd(2, 4));
    }
}

}  // namespace
}  // namespace kombinator
