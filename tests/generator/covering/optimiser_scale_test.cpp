// The optimiser on sets far above the store's 30,000: products of six and seven scores a match, a
// filtered set and the whole space. Guarantees are checked line against candidate where that is quick
// and by bitmaps rebuilt from the lines on the whole space; stops at any moment leave a valid system.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "covering_test_support.h"
#include "engine/filter_run.h"
#include "generator/base/coverage_bitmaps.h"
#include "generator/covering/covering_code_library.h"
#include "generator/covering/guarantee_optimiser.h"
#include "generator/covering/large_systems.h"
#include "reference/random_settings.h"

namespace kombinator {
namespace {

using test::Alphabets;
using test::ExpectGuarantee;
using test::Product;

std::vector<std::uint32_t> ScoresAMatch(const std::vector<int>& scores) {
    Alphabets allowed;
    for (auto& a : allowed) a = scores;
    return Product(allowed);
}

// 0-0, 0-1, 1-0, 1-1, 1-2, 2-1 (46,656 candidates); with 2-2 seven (117,649).
const std::vector<int> SixScores = {0, 1, 4, 5, 6, 9};
const std::vector<int> SevenScores = {0, 1, 4, 5, 6, 9, 10};

// The passing set of the first seeded settings from `seed` on with a count in least..most.
std::vector<std::uint32_t> FilteredSet(std::uint32_t seed, std::int64_t least, std::int64_t most) {
    auto store = std::make_unique<CandidateStore>();
    CandidateSet set;
    for (;; ++seed) {
        const FilterRunResult run = FilterRun(reference::RandomSettings(seed), *store, &set);
        if (run.valid() && set.Count() >= least && set.Count() <= most) return set.Members();
    }
}

// The lines are distinct candidates and every candidate of `set` has a line with `level` exact scores,
// looked up in bitmaps rebuilt from the lines alone.
void ExpectGuaranteeByBitmaps(const CandidateSet& set, const std::vector<std::uint32_t>& lines, int level) {
    ASSERT_FALSE(lines.empty());
    ASSERT_TRUE(std::is_sorted(lines.begin(), lines.end()));
    ASSERT_EQ(std::adjacent_find(lines.begin(), lines.end()), lines.end()) << "a line repeats";
    CoverageBitmaps coverage(level);
    for (const std::uint32_t c : lines) {
        ASSERT_TRUE(set.Contains(c)) << "line " << c << " is no candidate";
        coverage.Add(c);
    }
    std::int64_t missed = 0;
    set.ForEach([&](std::uint32_t c) {
        missed += coverage.Covers(c) ? 0 : 1;
        return true;
    });
    EXPECT_EQ(missed, 0) << "candidates without a line of " << level << " exact scores";
}

OptimiseBudget Seconds(double seconds) {
    OptimiseBudget budget;
    budget.seconds = seconds;
    return budget;
}

TEST(OptimiserAtScale, ProductsAndAFilteredSetKeepTheGuaranteeLineAgainstCandidate) {
    const std::vector<std::uint32_t> six = ScoresAMatch(SixScores);
    const std::vector<std::uint32_t> seven = ScoresAMatch(SevenScores);
    const std::vector<std::uint32_t> filtered = FilteredSet(101, 40000, 120000);
    const struct {
        const char* name;
        const std::vector<std::uint32_t>& candidates;
        int level;
        std::size_t most;  // the library's code where one fits whole, else the greedy's size
    } cases[] = {
        {"six scores gw 4", six, 4, 216},
        {"seven scores gw 4", seven, 4, 343},
        {"filtered gw 4", filtered, 4, 0},
        {"filtered gw 3", filtered, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<std::uint32_t>> reported;
        // A few hundred moves; the limit only ends a bound still climbing.
        OptimiseBudget budget = Seconds(10);
        budget.iterations = 300;
        const OptimisedSystem system = OptimiseGuarantee(c.candidates, c.level, budget, 1, {}, nullptr,
                                                         [&](std::span<const std::uint32_t> lines) {
                                                             reported.emplace_back(lines.begin(), lines.end());
                                                         });
        ExpectGuarantee(c.candidates, system.lines, c.level);
        const std::size_t most =
            c.most > 0 ? c.most
                       : LargeMaxCoverageGreedy(CandidateSet::FromCanonical(c.candidates), c.level).lines.size();
        EXPECT_LE(system.lines.size(), most);
        EXPECT_LE(system.lowerBound, static_cast<std::int32_t>(system.lines.size()));
        // Something to show at once: the documented scan first, then smaller valid systems only.
        ASSERT_FALSE(reported.empty());
        EXPECT_EQ(reported.front(), LargeFirstFit(CandidateSet::FromCanonical(c.candidates), c.level));
        for (std::size_t k = 1; k < reported.size(); ++k) {
            EXPECT_LT(reported[k].size(), reported[k - 1].size());
            ExpectGuarantee(c.candidates, reported[k], c.level);
        }
        if (c.most > 0) {
            ASSERT_GE(reported.size(), 2u);
            EXPECT_EQ(reported[1].size(), c.most) << "the library's code second";
        }
    }
}

TEST(OptimiserAtScale, TheWholeSpaceGetsTheLibrarysCodeAndAnyLevelAValidSystem) {
    const CandidateSet whole = CandidateSet::Everything();
    const std::vector<std::uint32_t> all = whole.Members();
    std::array<std::uint16_t, PositionCount> everyScore{};
    everyScore.fill(0xFFFF);
    for (const int level : {3, 4}) {
        const OptimisedSystem system = OptimiseGuarantee(all, level, Seconds(60), 1);
        EXPECT_EQ(system.lines, covering::ProductCode(everyScore, level)) << "gw " << level;
        EXPECT_EQ(system.lines.size(), level == 3 ? 896u : 10752u);
        ExpectGuaranteeByBitmaps(whole, system.lines, level);
    }
    // No code at gw 5: the greedy until the deadline, the scan finishing it, never above the scan's 1,048,576.
    const OptimisedSystem five = OptimiseGuarantee(all, 5, Seconds(1), 1);
    EXPECT_LE(five.lines.size(), 1048576u);
    ExpectGuaranteeByBitmaps(whole, five.lines, 5);
    EXPECT_GE(five.lowerBound, 16777216 / 91);  // no line covers more than 1 + 6 x 15 Combinations
}

TEST(OptimiserAtScale, AStopAtAnyMomentOfALargeRunGivesAValidSystem) {
    const std::vector<std::uint32_t> filtered = FilteredSet(7, 60000, 250000);
    ASSERT_GT(filtered.size(), 60000u);
    const CandidateSet set = CandidateSet::FromCanonical(filtered);
    for (const int level : {5, 3}) {
        const std::size_t documented = LargeFirstFit(set, level).size();
        for (const int afterMs : {0, 30, 400, 2000}) {
            SCOPED_TRACE("gw " + std::to_string(level) + " stopped after " + std::to_string(afterMs) + " ms");
            std::atomic<bool> stop{false};
            std::jthread stopper([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
                stop = true;
            });
            const OptimisedSystem system = OptimiseGuarantee(filtered, level, Seconds(60), 1, {}, &stop);
            stopper.join();
            ExpectGuaranteeByBitmaps(set, system.lines, level);
            EXPECT_LE(system.lines.size(), documented);
        }
    }
    // The whole space at gw 5 stopped in its greedy.
    const CandidateSet whole = CandidateSet::Everything();
    std::atomic<bool> stop{false};
    std::jthread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        stop = true;
    });
    const OptimisedSystem five = OptimiseGuarantee(whole.Members(), 5, Seconds(60), 1, {}, &stop);
    stopper.join();
    ExpectGuaranteeByBitmaps(whole, five.lines, 5);
}

}  // namespace
}  // namespace kombinator
