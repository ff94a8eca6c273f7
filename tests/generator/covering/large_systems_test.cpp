// Systems from candidate sets of any size: the full system's limit, the scan over the whole set
// against the straightforward first-fit, the greedy against the optimiser's own and its guarantee.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "covering_test_support.h"
#include "engine/filter_run.h"
#include "generator/covering/large_systems.h"
#include "reference/random_settings.h"
#include "reference/reduction.h"

namespace kombinator {
namespace {

using test::Product;

const std::vector<int> SixScores = {0, 1, 4, 5, 6, 9};  // 0-0, 0-1, 1-0, 1-1, 1-2, 2-1

std::vector<std::uint32_t> SixScoresAMatch() {
    return Product({SixScores, SixScores, SixScores, SixScores, SixScores, SixScores});
}

// The passing set of seeded settings with at least `least` candidates.
CandidateSet FilteredSet(std::uint32_t seed, std::int64_t least, std::int64_t most) {
    auto store = std::make_unique<CandidateStore>();
    CandidateSet set;
    for (;; ++seed) {
        const FilterRunResult run = FilterRun(reference::RandomSettings(seed), *store, &set);
        if (run.valid() && set.Count() >= least && set.Count() <= most) return set;
    }
}

TEST(LargeSystems, FullSystemIsEveryCandidateUpToItsLimit) {
    const std::vector<std::uint32_t> six = SixScoresAMatch();
    EXPECT_EQ(LargeFullSystem(CandidateSet::FromCanonical(six)), six);
    std::vector<std::uint32_t> limit(static_cast<std::size_t>(FullSystemLimit));
    for (std::size_t i = 0; i < limit.size(); ++i) limit[i] = static_cast<std::uint32_t>(3 * i);
    EXPECT_TRUE(LargeFullSystem(CandidateSet::FromCanonical(limit)).has_value());
    limit.push_back(3 * static_cast<std::uint32_t>(FullSystemLimit));
    EXPECT_FALSE(LargeFullSystem(CandidateSet::FromCanonical(limit)).has_value());
    EXPECT_FALSE(LargeFullSystem(CandidateSet::Everything()).has_value());
}

// The documented reduction over a large set is the first-fit scan in canonical order.
TEST(LargeSystems, FirstFitOverTheWholeSetEqualsTheStraightforwardScan) {
    const std::vector<std::uint32_t> six = SixScoresAMatch();
    for (const int level : {4, 3})
        EXPECT_EQ(LargeFirstFit(CandidateSet::FromCanonical(six), level), reference::FirstFit(six, level)) << "gw " << level;
    const CandidateSet filtered = FilteredSet(31, 40000, 400000);
    for (const int level : {4, 3})
        EXPECT_EQ(LargeFirstFit(filtered, level), reference::FirstFit(filtered.Members(), level)) << "gw " << level;
    // The whole space gives the linear code of 16^(6-L) lines.
    EXPECT_EQ(LargeFirstFit(CandidateSet::Everything(), 3).size(), 4096u);
}

TEST(LargeSystems, GreedyKeepsTheOptimisersLinesOnSmallSets) {
    const std::vector<int> f = {0, 1, 4, 5};
    const std::vector<std::uint32_t> four = Product({f, f, f, f, f, f});
    const std::vector<std::uint32_t> filtered = FilteredSet(5, 2000, 20000).Members();
    for (const auto* candidates : {&four, &filtered})
        for (const int level : {5, 4, 3}) {
            const LargeGreedyResult greedy = LargeMaxCoverageGreedy(CandidateSet::FromCanonical(*candidates), level);
            EXPECT_TRUE(greedy.completed);
            EXPECT_EQ(greedy.lines, MaxCoverageGreedy(*candidates, level)) << "gw " << level;
            EXPECT_LE(greedy.lowerBound, static_cast<std::int64_t>(greedy.lines.size()));
        }
}

TEST(LargeSystems, GreedyGuaranteesEveryCandidateEvenWhenStopped) {
    const std::vector<std::uint32_t> six = SixScoresAMatch();
    const CandidateSet set = CandidateSet::FromCanonical(six);
    for (const int level : {4, 3}) {
        const LargeGreedyResult whole = LargeMaxCoverageGreedy(set, level);
        test::ExpectGuarantee(six, whole.lines, level);
        EXPECT_LT(whole.lines.size(), LargeFirstFit(set, level).size()) << "gw " << level;
    }
    // Stopped before the first line and cut short by a deadline already passed: the scan finishes.
    const std::atomic<bool> stop{true};
    const LargeGreedyResult stopped = LargeMaxCoverageGreedy(set, 4, &stop);
    EXPECT_FALSE(stopped.completed);
    test::ExpectGuarantee(six, stopped.lines, 4);
    const LargeGreedyResult late = LargeMaxCoverageGreedy(set, 3, nullptr, std::chrono::steady_clock::now());
    test::ExpectGuarantee(six, late.lines, 3);
    // Stopped from another thread at some moment of the run, wherever it happens to be.
    for (const int afterMs : {1, 20, 150}) {
        std::atomic<bool> flag{false};
        std::thread stopper([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
            flag = true;
        });
        const LargeGreedyResult cut = LargeMaxCoverageGreedy(set, 3, &flag);
        stopper.join();
        test::ExpectGuarantee(six, cut.lines, 3);
    }
}

TEST(LargeSystems, GreedyStoppedBeforeItStartsIsTheScanAndClaimsNoBound) {
    // Seven scores a match (117,649): counting the buckets alone takes a while on broad sets, and a
    // stop meanwhile must end it there, not after the count.
    std::vector<std::uint32_t> seven;
    for (std::uint32_t c = 0; c < (1u << 24); ++c) {
        bool in = true;
        for (int p = 0; p < PositionCount && in; ++p) in = ScoreAt(c, p) < 7;
        if (in) seven.push_back(c);
    }
    const CandidateSet set = CandidateSet::FromCanonical(seven);
    const std::atomic<bool> stop{true};
    const LargeGreedyResult stopped = LargeMaxCoverageGreedy(set, 4, &stop);
    EXPECT_FALSE(stopped.completed);
    EXPECT_EQ(stopped.lowerBound, 0);
    EXPECT_EQ(stopped.lines, LargeFirstFit(set, 4));
}

}  // namespace
}  // namespace kombinator
