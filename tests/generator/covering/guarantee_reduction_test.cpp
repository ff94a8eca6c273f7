/*
 * Tests the guarantee reduction, which keeps candidates from a 1-based CandidateStore as members
 * written to a SystemStore, and GuaranteeSystem, which returns the members as formatted lines. A
 * candidate is kept only when no member kept before it agrees with it in at least `level`
 * positions. The checks are a hand-made case, the level-6 pass-through, byte-for-byte agreement
 * with the reference scan, and a direct check that the members cover every candidate and stay
 * apart. Stores and FillRandom build the inputs in canonical order.
 */
#include "generator/covering/guarantee_reduction.h"

#include <memory>
#include <random>

#include <gtest/gtest.h>

#include "io/system_line.h"
#include "reference/reduction.h"

namespace kombinator {
namespace {

// Builds a Combination from (home, away) pairs given in position order from the first position on;
// positions past the list keep whatever a default-constructed Combination holds.
Combination Make(std::initializer_list<std::pair<int, int>> scores) {
    Combination c;
    int p = 0;
    for (auto [h, a] : scores) c.scores[p++] = MatchScore{static_cast<std::uint8_t>(h), static_cast<std::uint8_t>(a)};
    return c;
}

// Both stores are heap-allocated. Add pre-increments count, so the first candidate lands at index
// 1, which matches the 1-based At(k) reads in the tests.
struct Stores {
    std::unique_ptr<CandidateStore> candidates = std::make_unique<CandidateStore>();
    std::unique_ptr<SystemStore> system = std::make_unique<SystemStore>();
    std::int32_t count = 0;
    void Add(const Combination& c) { candidates->Set(++count, c); }
};

// Candidates in canonical order drawn from a few allowed scores per Position, so that they
// crowd together and the reductions are far from trivial.
void FillRandom(Stores& s, std::mt19937& random, std::int32_t wanted) {
    // Each position gets 2 to 16 distinct score indices, sorted so that the odometer below visits
    // candidates in increasing order; space is the size of their product.
    std::array<std::vector<int>, PositionCount> allowed;
    std::uint64_t space = 1;
    for (auto& scores : allowed) {
        const int size = std::uniform_int_distribution<int>(2, 16)(random);
        std::vector<int> all(16);
        for (int i = 0; i < 16; ++i) all[static_cast<std::size_t>(i)] = i;
        std::shuffle(all.begin(), all.end(), random);
        scores.assign(all.begin(), all.begin() + size);
        std::sort(scores.begin(), scores.end());
        space *= static_cast<std::uint64_t>(size);
    }
    // Each visited candidate is taken with probability 1.1 × wanted / space, capped at 1. For
    // example, wanted 500 over a space of 2·3·4·5·6·7 = 5040 gives about 0.109, or some 550
    // expected per pass.
    const double keep = std::min(1.0, 1.1 * static_cast<double>(wanted) / static_cast<double>(space));
    std::bernoulli_distribution take(keep);
    // Odometer over the allowed indices; the last position turns fastest.
    std::array<std::size_t, PositionCount> digit{};
    s.count = 0;
    while (s.count < wanted) {
        Combination c;
        for (int p = 0; p < PositionCount; ++p) c.scores[p] = ScoreFromIndex(allowed[p][digit[p]]);
        if (take(random)) s.Add(c);
        // Carries into earlier positions; p drops below 0 only after every combination of the
        // product has been visited.
        int p = PositionCount - 1;
        while (p >= 0 && ++digit[p] == allowed[p].size()) digit[p--] = 0;
        // Stopping after the first productive pass matters: a second pass would append candidates
        // already taken, breaking canonical order and repeating them. So s.count can end below
        // wanted when the space runs out, and the tests use s.count rather than wanted.
        if (p < 0) {
            if (s.count > 0) break;  // a whole pass took nothing: go round again
        }
    }
}

// b agrees with a in 5 positions; c agrees with a in 4 and with b in 5. At level 5, b is dropped
// because of a, and c is kept because only the dropped b reaches 5. At levels 4 and 3, c is
// dropped because of a.
TEST(GuaranteeReduction, KeepsACandidateOnlyWhenNoMemberSharesTheLevel) {
    const Combination a = Make({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
    const Combination b = Make({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}});  // differs in Position 6
    const Combination c = Make({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {2, 1}, {1, 0}});  // differs in 5 and 6
    Stores s;
    s.Add(a);
    s.Add(b);
    s.Add(c);
    const std::pair<int, std::vector<Combination>> cases[] = {{5, {a, c}}, {4, {a}}, {3, {a}}};
    for (const auto& [level, expected] : cases) {
        // Each call rewrites the system store from index 1, so earlier levels leave nothing behind
        // for the next check.
        const std::int32_t n = GuaranteeReduction(*s.candidates, s.count, level, *s.system);
        ASSERT_EQ(n, static_cast<std::int32_t>(expected.size())) << level;
        for (std::int32_t k = 1; k <= n; ++k) EXPECT_EQ(s.system->At(k), expected[static_cast<std::size_t>(k - 1)]);
    }
}

// Level 6 returns the lines without touching systemCount, so the -1 survives; levels 3 to 5 set it
// to 1. Each score prints as "h-a" followed by two spaces, the last one included.
TEST(GuaranteeReduction, SingleCandidateGivesItselfAtEveryLevel) {
    Stores s;
    s.Add(Make({{3, 3}, {2, 1}, {0, 3}, {1, 1}, {3, 0}, {0, 2}}));
    for (int level = 6; level >= 3; --level) {
        std::int32_t systemCount = -1;
        const std::vector<std::string> lines = GuaranteeSystem(*s.candidates, 1, level, *s.system, systemCount);
        EXPECT_EQ(lines, std::vector<std::string>{"3-3  2-1  0-3  1-1  3-0  0-2  "}) << level;
        EXPECT_EQ(systemCount, level == 6 ? -1 : 1);
    }
}

// Slot 1 of the system store and the count of 42 are planted beforehand, so a level-6 call that
// wrote to either would show up.
TEST(GuaranteeReduction, LevelSixListsTheCandidatesAndLeavesTheSystemStore) {
    Stores s;
    std::mt19937 random(7);
    FillRandom(s, random, 500);
    s.system->Set(1, Make({{3, 3}, {3, 3}, {3, 3}, {3, 3}, {3, 3}, {3, 3}}));
    std::int32_t systemCount = 42;
    const std::vector<std::string> lines = GuaranteeSystem(*s.candidates, s.count, 6, *s.system, systemCount);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(s.count));
    for (std::int32_t i = 1; i <= s.count; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i - 1)], FormatSystemLine(s.candidates->At(i)));
    EXPECT_EQ(systemCount, 42);
    EXPECT_EQ(s.system->At(1), Make({{3, 3}, {3, 3}, {3, 3}, {3, 3}, {3, 3}, {3, 3}}));
}

// The reference writes into s.system and the fast version into its own store; memcmp then compares
// the first n records of RecordSize bytes each. fastSystem is shared across sizes, levels and both
// runs, so stale records from a longer earlier result would be caught.
TEST(GuaranteeReduction, SameMembersInTheSameOrderAsTheStraightforwardScan) {
    std::mt19937 random(20261209);
    const std::int32_t sizes[] = {1, 2, 3, 17, 250, 1999, 8000, 30000};
    auto fastSystem = std::make_unique<SystemStore>();
    for (const std::int32_t size : sizes) {
        Stores s;
        FillRandom(s, random, size);
        for (int level = 5; level >= 3; --level) {
            const std::int32_t expected = reference::GuaranteeReduction(*s.candidates, s.count, level, *s.system);
            // Twice in a row: nothing of the first run may leak into the second.
            for (int run = 0; run < 2; ++run) {
                const std::int32_t n = GuaranteeReduction(*s.candidates, s.count, level, *fastSystem);
                ASSERT_EQ(n, expected) << "size " << s.count << " level " << level;
                ASSERT_EQ(std::memcmp(fastSystem->Data(), s.system->Data(), RecordSize * static_cast<std::size_t>(n)), 0)
                    << "size " << s.count << " level " << level;
            }
        }
    }
}

// Checks both properties directly: every pair of members agrees in fewer than `level` positions
// (quadratic over the members), and every candidate agrees with some member in at least `level`
// positions.
TEST(GuaranteeReduction, EveryCandidateIsCoveredAndNoTwoMembersShareTheLevel) {
    std::mt19937 random(99);
    for (int level = 5; level >= 3; --level) {
        Stores s;
        FillRandom(s, random, 4000);
        const std::int32_t n = GuaranteeReduction(*s.candidates, s.count, level, *s.system);
        std::vector<Combination> members;
        for (std::int32_t k = 1; k <= n; ++k) members.push_back(s.system->At(k));
        for (std::size_t i = 0; i < members.size(); ++i)
            for (std::size_t j = i + 1; j < members.size(); ++j)
                ASSERT_LT(AgreeCount(members[i], members[j]), level) << "members " << i + 1 << ", " << j + 1;
        for (std::int32_t i = 1; i <= s.count; ++i) {
            const Combination c = s.candidates->At(i);
            bool covered = false;
            for (const Combination& m : members) covered = covered || AgreeCount(c, m) >= level;
            ASSERT_TRUE(covered) << "candidate " << i << " level " << level;
        }
    }
}

}  // namespace
}  // namespace kombinator
