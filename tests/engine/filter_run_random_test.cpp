// The fast FilterRun against the literal chain on seeded random settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>

#include "engine/filter_run.h"
#include "reference/filter_chain.h"
#include "reference/random_settings.h"

namespace kombinator {
namespace {

#ifdef KOMBINATOR_SANITIZED
// Each shard runs this many seeds, and the candidate-set test below derives its own count from
// this number.
constexpr int SeedsPerShard = 2;  // the literal chain is slow under the sanitizers
#else
constexpr int SeedsPerShard = 50;
#endif

// The parameter is a shard index, so the seed range can be split across several test instances.
class FilterRunMatchesReference : public ::testing::TestWithParam<int> {};

TEST_P(FilterRunMatchesReference, CountRecordsAndMessage) {
    // Both stores are reused across every seed in the shard. Each run must therefore leave the
    // same records as the chain, whatever an earlier seed left behind.
    auto fast = std::make_unique<CandidateStore>();
    auto slow = std::make_unique<CandidateStore>();
    for (int i = 0; i < SeedsPerShard; ++i) {
        // Shard 1 uses seeds 1000 to 1049 and shard 6 uses 6000 to 6049, so the shards never share
        // a seed.
        const std::uint32_t seed = static_cast<std::uint32_t>(1000 * GetParam() + i);
        const FilterSettings s = reference::RandomSettings(seed);
        const FilterRunResult a = FilterRun(s, *fast);
        const FilterRunResult b = reference::FilterRunReference(s, *slow);
        ASSERT_EQ(a.message, b.message) << "seed " << seed;
        ASSERT_EQ(a.CandidateCount, b.CandidateCount) << "seed " << seed;
        // Only the records a run can hold are compared: for counts above StoreCapacity, just the
        // first StoreCapacity.
        const int stored = std::min(a.CandidateCount, StoreCapacity);
        for (int k = 1; k <= stored; ++k)
            ASSERT_EQ(fast->Record(k), slow->Record(k)) << "seed " << seed << " record " << k;
    }
}

// Range(1, 7) gives the six shards 1 to 6.
INSTANTIATE_TEST_SUITE_P(Seeds, FilterRunMatchesReference, ::testing::Range(1, 7));

// The stream gives every passing Combination, past the store's 30,000, once and in canonical order.
TEST(ForEachPassingSet, StreamsExactlyThePassingCombinationsInOrder) {
    auto store = std::make_unique<CandidateStore>();
    for (std::uint32_t seed = 7000; seed < 7000 + SeedsPerShard; ++seed) {
        const FilterSettings s = reference::RandomSettings(seed);
        const FilterRunResult run = FilterRun(s, *store);
        const std::function<bool(const Combination&)> chainPasses = reference::ChainReference(s);
        std::int64_t streamed = 0, previous = -1;
        bool ordered = true, passing = true, emptySet = false;
        // The visitor gets a first half and a set of second halves. Each set bit h stands for the
        // canonical index first * HalfCount + h.
        const std::string message = ForEachPassingSet(s, [&](int first, const HalfSet& seconds) {
            emptySet = emptySet || seconds.Count() == 0;
            for (int h = 0; h < HalfCount; ++h) {
                if (!seconds.Test(h)) continue;
                const std::int64_t canonical = std::int64_t{first} * HalfCount + h;
                // A strictly rising index proves both the canonical order and that no Combination
                // is streamed twice.
                ordered = ordered && canonical > previous;
                previous = canonical;
                const Combination c = CombinationFromCanonical(static_cast<std::uint32_t>(canonical));
                // The store is 1-based, so the streamed item with index n must equal record n + 1,
                // for as long as the store holds records.
                if (streamed < StoreCapacity && streamed < run.CandidateCount)
                    passing = passing && store->At(static_cast<std::int32_t>(streamed + 1)) == c;
                // Every passing Combination is checked against the chain when there are few; a sample otherwise.
                if (run.CandidateCount < 300000 || canonical % 97 == 0) passing = passing && chainPasses(c);
                ++streamed;
            }
            // Returning true asks for the next set. The test below checks that false stops the
            // stream.
            return true;
        });
        ASSERT_EQ(message, run.message) << "seed " << seed;
        // The count must include the Combinations past StoreCapacity, which reach the caller only
        // through the stream.
        EXPECT_EQ(streamed, run.CandidateCount) << "seed " << seed;
        EXPECT_TRUE(ordered && passing && !emptySet) << "seed " << seed;
    }
}

TEST(ForEachPassingSet, StopsWhenTheVisitorSaysSo) {
    // Only basic types in every Position and cell: settings that pass validation with no other
    // filter switched on.
    FilterSettings s;
    for (int p = 1; p <= 6; ++p)
        for (int c = 0; c < 3; ++c) s.TypeMarks[p][c] = BasicType;
    int visits = 0;
    // ++visits < 3 holds on visits 1 and 2 and fails on 3, so the stream must stop after exactly
    // three calls and still return no message.
    EXPECT_EQ(ForEachPassingSet(s, [&](int, const HalfSet&) { return ++visits < 3; }), "");
    EXPECT_EQ(visits, 3);
}

// The whole candidate set beside the store: exactly the Combinations the literal chain passes, on
// seeded settings (large sets included), and empty when the settings are refused.
TEST(FilterRunCandidateSet, EqualsTheChainsPassingSet) {
    auto store = std::make_unique<CandidateStore>();
    CandidateSet all;
    int checked = 0;
    // The loop runs until enough valid runs are checked: 50 / 10 + 2 = 7 normally and 2 / 10 + 2 =
    // 2 under the sanitizers. Refused settings do not count.
    for (std::uint32_t seed = 9100; checked < SeedsPerShard / 10 + 2; ++seed) {
        const FilterSettings s = reference::RandomSettings(seed, seed % 2 == 0);
        // The set is given a member before each run, so a run that keeps old contents fails the
        // count or membership checks.
        all.Insert(12345);  // a stale member the run must clear
        const FilterRunResult run = FilterRun(s, *store, &all);
        if (!run.valid()) {
            EXPECT_EQ(all.Count(), 0) << "seed " << seed;
            continue;
        }
        ++checked;
        ASSERT_EQ(all.Count(), run.CandidateCount) << "seed " << seed;
        const std::function<bool(const Combination&)> chainPasses = reference::ChainReference(s);
        // Every canonical index is compared against the chain, so the set must hold exactly the
        // passing Combinations and nothing else.
        for (std::uint32_t c = 0; c < static_cast<std::uint32_t>(CombinationCount); ++c)
            ASSERT_EQ(all.Contains(c), chainPasses(CombinationFromCanonical(c))) << "seed " << seed << " canonical " << c;
        const std::int32_t stored = std::min(run.CandidateCount, StoreCapacity);
        // Select is 0-based and the store is 1-based, so set member k - 1 is record k. The stride
        // of 997 samples the stored range.
        for (std::int32_t k = 1; k <= stored; k += 997)
            ASSERT_EQ(all.Select(k - 1), CanonicalIndex(store->At(k))) << "seed " << seed;
    }
}

}  // namespace
}  // namespace kombinator
