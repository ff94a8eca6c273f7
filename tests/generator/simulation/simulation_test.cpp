/*
 * Tests the Simulation generator, which draws candidates with its own linear congruential
 * generator seeded from a supplied function and keeps a draw unless it agrees with an already kept
 * line in more than MaxEqualPositions Positions. Start first validates the text of the line target
 * and the time limit, then resets the run. Drive plays the command-line rhythm: one DrawTick per
 * tick and one CountdownTick per 100 draws, until a DrawTick reports finished or the countdown
 * ends the run. Reference scans recompute the draw sequence, the kept lines and AnyCandidateLeft
 * the long way and compare them with the class.
 */
#include "generator/simulation/simulation.h"

#include <algorithm>
#include <memory>
#include <random>

#include <gtest/gtest.h>

#include "io/system_line.h"

namespace kombinator {
namespace {

TEST(SimulationRandom, NextRandomFollowsTheLinearCongruence) {
    std::uint32_t seed = 0;
    const std::pair<std::uint32_t, std::uint32_t> fromZero[] = {{10, 0}, {10, 0}, {30000, 25831}, {1, 0}, {7, 1}};
    // NextRandom advances seed in place and returns a value below n; the fixed outputs and final
    // seed pin down the generator exactly.
    for (auto [n, value] : fromZero) EXPECT_EQ(NextRandom(seed, n), value);
    EXPECT_EQ(seed, 1172187917u);

    // The seed is the milliseconds since midnight: 12*3600000 + 34*60000 + 56*1000 + 789 =
    // 45296789.
    seed = SeedFromTime(12, 34, 56, 789);
    EXPECT_EQ(seed, 45296789u);
    const std::pair<std::uint32_t, std::uint32_t> fromNoon[] = {{16, 7}, {16, 4}, {100, 35}};
    for (auto [n, value] : fromNoon) EXPECT_EQ(NextRandom(seed, n), value);
    EXPECT_EQ(seed, 1524927712u);
    // 86400000 is the number of milliseconds in a day.
    EXPECT_LT(UtcMillisecondsSinceMidnight(), 86400000u);
}

TEST(SimulationRandom, DrawnScoreIsShownWithBlanksAroundTheHyphen) {
    EXPECT_EQ(DrawnScoreText(MatchScore{3, 0}), "3 - 0");
}

struct Candidates {
    std::unique_ptr<CandidateStore> store = std::make_unique<CandidateStore>();
    std::unique_ptr<SystemStore> system = std::make_unique<SystemStore>();
    std::int32_t count = 0;
};

// `count` distinct candidates in canonical order, crowded into few scores so that rejections happen.
Candidates MakeCandidates(std::int32_t count, std::uint32_t seed, std::uint32_t maxStep = 40) {
    Candidates c;
    std::mt19937 random(seed);
    auto n = static_cast<std::uint32_t>(random() % 5000);
    while (c.count < count) {
        n += 1 + static_cast<std::uint32_t>(random() % maxStep);
        c.store->Set(++c.count, CombinationFromCanonical(n % static_cast<std::uint32_t>(CombinationCount)));
    }
    return c;
}

struct DrivenRun {
    std::vector<std::string> lines;
    // 1-based store indices of every draw except the one that reports finished.
    std::vector<std::int32_t> drawn;
    std::int64_t drawTicks = 0;
    // Stays -1 if no countdown tick happened before the run stopped.
    std::int32_t lastCountdown = -1;
    bool endedByDraw = false;
};

// One draw per tick and one countdown tick per 100 draws, as the command line drives it.
DrivenRun Drive(Simulation& sim) {
    DrivenRun run;
    while (sim.Running()) {
        const Simulation::DrawResult d = sim.DrawTick();
        ++run.drawTicks;
        if (d.finished) {
            run.endedByDraw = true;
            break;
        }
        run.drawn.push_back(d.drawn);
        if (d.accepted) run.lines.push_back(d.line);
        if (run.drawTicks % 100 == 0) run.lastCountdown = sim.CountdownTick().secondsLeft;
    }
    return run;
}

// The count is validated before the time limit: a count of 0 returns NotStarted without reading
// the limit, and spaces around a number are accepted while one inside it is not.
TEST(Simulation, StartChecksTheCountThenTheTimeLimit) {
    Candidates c = MakeCandidates(10, 1);
    using O = Simulation::StartOutcome;
    struct Case {
        const char* count;
        const char* seconds;
        O outcome;
        std::string message;
    } cases[] = {
        {"", "5", O::Refused, "Nie ustalona liczba kombinacji w systemie !"},
        {"    ", "", O::Refused, "Nie ustalona liczba kombinacji w systemie !"},
        {"x", "", O::Refused, "'x' is not a valid integer value"},
        {"0", "", O::NotStarted, ""},  // the time limit is not looked at
        {"12", "", O::Refused, "Nie ustalony limit czasu pracy generatora !"},
        {"12", "1 0", O::Refused, "'1 0' is not a valid integer value"},
        {"12", "0", O::NotStarted, ""},
        {" 12 ", " 5", O::Started, ""},
    };
    for (const Case& k : cases) {
        // A fresh Simulation for each case, so a Started case cannot leak into the next.
        Simulation sim([] { return 1u; });
        const Simulation::StartResult r = sim.Start(k.count, k.seconds, 0, *c.store, c.count, *c.system);
        EXPECT_EQ(r.outcome, k.outcome) << k.count << "/" << k.seconds;
        EXPECT_EQ(r.message, k.message) << k.count << "/" << k.seconds;
        EXPECT_EQ(sim.Running(), k.outcome == O::Started);
    }
}

TEST(Simulation, SameAcceptedLinesAsTheStraightforwardScan) {
    Candidates c = MakeCandidates(3000, 5);
    for (int distance = 0; distance < 4; ++distance) {
        // Each distance gets its own seed, so the four runs draw different sequences.
        const std::uint32_t seed = 1000u + static_cast<std::uint32_t>(distance);
        Simulation sim([seed] { return seed; });
        ASSERT_EQ(sim.Start("9999", "20", distance, *c.store, c.count, *c.system).outcome, Simulation::StartOutcome::Started);
        // The allowed agreement is 5 minus the distance, so distances 0 to 3 allow 5 down to 2
        // equal Positions.
        EXPECT_EQ(sim.MaxEqualPositions(), 5 - distance);
        const DrivenRun run = Drive(sim);

        // The documented draw sequence and acceptance test, done the long way.
        std::uint32_t random = seed;
        std::vector<Combination> kept;
        std::vector<std::string> expected;
        for (const std::int32_t drawn : run.drawn) {
            // The reference generator starts from the same seed, and its value plus 1 is the
            // 1-based store index.
            const std::int32_t i = static_cast<std::int32_t>(NextRandom(random, static_cast<std::uint32_t>(c.count))) + 1;
            ASSERT_EQ(drawn, i);
            const Combination d = c.store->At(i);
            bool reject = false;
            // A draw is rejected if it agrees with any kept line in more than the allowed number
            // of Positions.
            for (const Combination& k : kept) reject = reject || AgreeCount(d, k) > 5 - distance;
            if (!reject) {
                kept.push_back(d);
                expected.push_back(FormatSystemLine(d));
            }
        }
        EXPECT_EQ(run.lines, expected) << "distance " << distance;
        ASSERT_FALSE(run.lines.empty());
        EXPECT_EQ(run.lines.front(), FormatSystemLine(c.store->At(run.drawn.front())));  // the first draw is kept
        // The SystemStore holds the accepted lines at 1..SystemCount in acceptance order.
        EXPECT_EQ(sim.SystemCount(), static_cast<std::int32_t>(run.lines.size()));
        for (std::int32_t k = 1; k <= sim.SystemCount(); ++k)
            EXPECT_EQ(FormatSystemLine(c.system->At(k)), run.lines[static_cast<std::size_t>(k - 1)]);
    }
}

TEST(Simulation, EndsAtTheTargetOnTheNextDrawTick) {
    // A step of up to 8000 spreads the candidates widely enough that 25 lines pairwise differing
    // at four or more Positions can be found.
    Candidates c = MakeCandidates(2000, 9, 8000);
    Simulation sim([] { return 777u; });
    sim.Start("25", "100", 3, *c.store, c.count, *c.system);
    const DrivenRun run = Drive(sim);
    // The target of 25 lines is reached on one tick, and the run ends on the following DrawTick,
    // which reports finished.
    EXPECT_TRUE(run.endedByDraw);
    EXPECT_EQ(run.lines.size(), 25u);
    // Any two lines differ in at least four Positions.
    for (std::int32_t a = 1; a <= sim.SystemCount(); ++a)
        for (std::int32_t b = a + 1; b <= sim.SystemCount(); ++b) EXPECT_LE(AgreeCount(c.system->At(a), c.system->At(b)), 2);
    // A single candidate with target 1: accepted on the first tick, the run ends on the second.
    Candidates one = MakeCandidates(1, 3);
    sim.Start("1", "5", 0, *one.store, 1, *one.system);
    const DrivenRun single = Drive(sim);
    EXPECT_EQ(single.drawTicks, 2);
    EXPECT_EQ(single.lines.size(), 1u);
    // A stopped run ticks no more.
    EXPECT_FALSE(sim.DrawTick().finished);
    EXPECT_FALSE(sim.CountdownTick().finished);
}

TEST(Simulation, UnreachableTargetRunsUntilTheTickAfterTheCountdownShowsZero) {
    Candidates one = MakeCandidates(1, 3);
    for (std::int32_t seconds : {1, 3}) {
        Simulation sim([] { return 42u; });
        // Target 2 with a single candidate can never be met, so only the countdown ends the run.
        sim.Start("2", std::to_string(seconds), 0, *one.store, 1, *one.system);
        EXPECT_EQ(sim.SecondsLeft(), seconds);
        std::vector<std::int32_t> shown;
        std::int64_t draws = 0;
        std::size_t accepted = 0;
        while (sim.Running()) {
            accepted += sim.DrawTick().accepted ? 1 : 0;
            if (++draws % 100 == 0) {
                const Simulation::CountdownResult t = sim.CountdownTick();
                shown.push_back(t.secondsLeft);
                if (t.finished) shown.push_back(-1);
            }
        }
        // T-1, ..., 0, then the ending tick.
        std::vector<std::int32_t> expected;
        // For 3 seconds: 2, 1, 0, then 0 again on the tick that finishes (marked -1); that is four
        // countdown ticks after 400 draws.
        for (std::int32_t s = seconds - 1; s >= 0; --s) expected.push_back(s);
        expected.push_back(0);
        expected.push_back(-1);
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(draws, 100 * (seconds + 1));
        EXPECT_EQ(accepted, 1u);  // every later draw is the same candidate
    }
}

// Whether a candidate could still be kept, against the straightforward scan of every candidate
// over the kept lines, along a run that keeps nearly everything and one that runs out.
TEST(Simulation, AnyCandidateLeftMatchesTheStraightforwardScan) {
    Simulation sim([] { return 11u; });
    // Before any Start there is no run, so nothing is left to draw.
    EXPECT_FALSE(sim.AnyCandidateLeft());
    Candidates c = MakeCandidates(300, 7);
    for (int distance : {0, 3}) {
        sim.Start("9999", "50", distance, *c.store, c.count, *c.system);
        EXPECT_TRUE(sim.AnyCandidateLeft());
        bool ranOut = false;
        // 500 draws cannot keep all 300 candidates at distance one; distance four runs out early.
        const int ticks = distance == 0 ? 500 : 5000;
        for (int tick = 1; tick <= ticks && !ranOut; ++tick) {
            sim.DrawTick();
            // The brute-force check runs only every 50 ticks, because it scans every candidate
            // against every kept line.
            if (tick % 50 != 0) continue;
            bool left = false;
            for (std::int32_t i = 1; i <= c.count && !left; ++i) {
                bool kept = true;
                for (std::int32_t k = 1; k <= sim.SystemCount() && kept; ++k)
                    kept = AgreeCount(c.store->At(i), c.system->At(k)) <= 5 - distance;
                left = kept;
            }
            ASSERT_EQ(sim.AnyCandidateLeft(), left) << "distance " << distance << ", tick " << tick;
            ranOut = !left;
        }
        // Only the distance-3 run may exhaust its candidates.
        EXPECT_EQ(ranOut, distance == 3);
    }
}

TEST(Simulation, RestartForgetsThePreviousRun) {
    Candidates c = MakeCandidates(500, 4);
    Simulation sim([] { return 5u; });
    sim.Start("9999", "3", 1, *c.store, c.count, *c.system);
    const DrivenRun first = Drive(sim);
    // A second Start with the same seed and settings must reproduce the first run, so Start clears
    // the kept lines and the count.
    sim.Start("9999", "3", 1, *c.store, c.count, *c.system);
    const DrivenRun second = Drive(sim);
    EXPECT_EQ(first.lines, second.lines);
    EXPECT_GT(first.lines.size(), 1u);
}

// Drawing from the whole set by rank draws exactly what the store gives when the store holds every
// candidate, and reaches candidates past the store's 30,000 when there are more.
TEST(Simulation, DrawsFromASetOfAnySizeByRank) {
    const Candidates c = MakeCandidates(5000, 41);
    std::vector<std::uint32_t> canonical;
    for (std::int32_t k = 1; k <= c.count; ++k) canonical.push_back(CanonicalIndex(c.store->At(k)));
    // A CandidateSet over the same canonical indices must draw by rank exactly as the store does
    // by index.
    const CandidateSet set = CandidateSet::FromCanonical(canonical);
    Simulation fromStore([] { return 4242u; }), fromSet([] { return 4242u; });
    ASSERT_EQ(fromStore.Start("300", "2", 1, *c.store, c.count, *c.system).outcome, Simulation::StartOutcome::Started);
    auto system = std::make_unique<SystemStore>();
    ASSERT_EQ(fromSet.Start("300", "2", 1, set, *system).outcome, Simulation::StartOutcome::Started);
    const DrivenRun a = Drive(fromStore), b = Drive(fromSet);
    EXPECT_EQ(a.drawn, b.drawn);
    EXPECT_EQ(a.lines, b.lines);
    EXPECT_EQ(fromStore.AnyCandidateLeft(), fromSet.AnyCandidateLeft());

    std::vector<std::uint32_t> many;
    // 200000 multiples of 83, more than the store holds, so the draws by rank go past
    // StoreCapacity.
    for (std::uint32_t n = 0; n < 200000; ++n) many.push_back(n * 83);
    const CandidateSet large = CandidateSet::FromCanonical(many);
    Simulation sim([] { return 99u; });
    ASSERT_EQ(sim.Start("300", "20", 0, large, *system).outcome, Simulation::StartOutcome::Started);
    const DrivenRun run = Drive(sim);
    ASSERT_EQ(run.lines.size(), 300u);
    EXPECT_TRUE(std::any_of(run.drawn.begin(), run.drawn.end(), [](std::int32_t k) { return k > StoreCapacity; }));
    // Every stored line's canonical index is a multiple of 83, so each line came from the set.
    for (std::size_t k = 0; k < run.lines.size(); ++k)
        EXPECT_EQ(CanonicalIndex(system->At(static_cast<std::int32_t>(k + 1))) % 83, 0u);
}

}  // namespace
}  // namespace kombinator
