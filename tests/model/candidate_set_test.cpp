// The set of every candidate: membership, counts, rank and select against a plain scan.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "model/candidate_set.h"

namespace kombinator {
namespace {

// Sets that stress the running counts: empty and full rows and words, the two ends of the space.
std::vector<std::uint32_t> Sample(std::uint32_t seed) {
    std::mt19937 random(seed);
    // Every sample holds these fixed members on either side of 64, of 4096 and of the top of the
    // 2^24 space, so every sample has at least seven members.
    std::vector<std::uint32_t> members = {0, 63, 64, 4095, 4096, 16777215, 16777214};
    // Between 1 and 60 rows are added, each chosen by its upper 12 bits: first * 4096 + s with s
    // in 0..4095 covers exactly one row.
    const int rows = 1 + static_cast<int>(random() % 60);
    for (int r = 0; r < rows; ++r) {
        const std::uint32_t first = random() % 4096;
        const int density = static_cast<int>(random() % 4);
        if (density == 3) {
            for (std::uint32_t s = 0; s < 4096; ++s) members.push_back(first * 4096 + s);  // a full row
            continue;
        }
        // Density 0, 1 and 2 draw 1, 40 and 1500 random columns, and repeats are possible. Density
        // 3 fills the row.
        const int n = density == 0 ? 1 : (density == 1 ? 40 : 1500);
        for (int i = 0; i < n; ++i) members.push_back(first * 4096 + random() % 4096);
    }
    // Sorting and removing repeats makes entry k the member of rank k, which the Select and Rank
    // checks depend on.
    std::sort(members.begin(), members.end());
    members.erase(std::unique(members.begin(), members.end()), members.end());
    return members;
}

TEST(CandidateSet, RankSelectAndListingAgreeWithAScan) {
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        const std::vector<std::uint32_t> members = Sample(seed);
        const CandidateSet set = CandidateSet::FromCanonical(members);
        ASSERT_EQ(set.Count(), static_cast<std::int64_t>(members.size())) << "seed " << seed;
        EXPECT_EQ(set.Members(), members) << "seed " << seed;
        for (std::size_t k = 0; k < members.size(); ++k) {
            // On every member, Select(k) and Rank must be inverses of each other.
            ASSERT_EQ(set.Select(static_cast<std::int64_t>(k)), members[k]) << "seed " << seed << " rank " << k;
            ASSERT_EQ(set.Rank(members[k]), static_cast<std::int64_t>(k)) << "seed " << seed;
        }
        // Rank of non-members: the members below them, by a scan.
        std::mt19937 random(seed);
        for (int i = 0; i < 2000; ++i) {
            // c ranges over the whole space, so it can hit or miss. lower_bound counts the members
            // strictly below c, and that equals Rank(c) in both cases.
            const std::uint32_t c = random() % 16777216;
            const auto below = std::lower_bound(members.begin(), members.end(), c) - members.begin();
            ASSERT_EQ(set.Rank(c), below) << "seed " << seed << " canonical " << c;
            ASSERT_EQ(set.Contains(c), std::binary_search(members.begin(), members.end(), c));
        }
        // Taking five is in range because every sample has at least seven members.
        EXPECT_EQ(set.FirstMembers(5), std::vector<std::uint32_t>(members.begin(), members.begin() + 5));
    }
}

TEST(CandidateSet, EmptyAndWholeSpace) {
    const CandidateSet none;
    EXPECT_EQ(none.Count(), 0);
    // An empty set ranks any canonical at 0.
    EXPECT_EQ(none.Rank(12345), 0);
    EXPECT_TRUE(none.Members().empty());

    const CandidateSet all = CandidateSet::Everything();
    EXPECT_EQ(all.Count(), CombinationCount);
    // Over the whole space, Rank and Select are both the identity.
    for (const std::uint32_t c : {0u, 1u, 4095u, 4096u, 8388607u, 16777215u}) {
        EXPECT_EQ(all.Rank(c), c);
        EXPECT_EQ(all.Select(c), c);
    }
    // One past the last canonical ranks at the full count.
    EXPECT_EQ(all.Rank(16777216u), CombinationCount);

    CandidateSet copy = all;
    EXPECT_TRUE(copy == all);
    // ClearRow(0) drops canonicals 0 to 4095. After BuildCounts the count falls by 4096 and the
    // first member becomes 4096.
    copy.ClearRow(0);
    copy.BuildCounts();
    EXPECT_EQ(copy.Count(), CombinationCount - 4096);
    EXPECT_EQ(copy.Select(0), 4096u);
    EXPECT_FALSE(copy == all);
}

}  // namespace
}  // namespace kombinator
