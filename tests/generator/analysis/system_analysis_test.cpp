// The system analysis against the straightforward all-pairs comparison.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <set>

#include "engine/filter_run.h"
#include "generator/covering/guarantee_reduction.h"
#include "generator/analysis/result_check.h"
#include "generator/analysis/system_analysis.h"
#include "io/system_file.h"
#include "io/system_line.h"
#include "model/stores.h"
#include "reference/system_analysis.h"
#include "scenarios.h"
#include "support/temp_folder.h"

namespace kombinator {
namespace {

// Sorts and drops duplicates, which gives the outcome list in the canonical order the all-pairs
// reference is fed. AnalyseSystem itself gets the raw list, repeats included.
std::vector<std::uint32_t> Sorted(std::vector<std::uint32_t> v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

// Turns canonical indices into AnalysisLines through their Combinations, keeping the input's order
// and any repeats.
std::vector<AnalysisLine> LinesOf(const std::vector<std::uint32_t>& canonical) {
    std::vector<AnalysisLine> lines;
    for (std::uint32_t c : canonical) lines.push_back(AnalysisLineOf(CombinationFromCanonical(c)));
    return lines;
}

// `near` changes a few Positions of a given Combination, so high hit counts occur as well as low ones.
std::uint32_t Near(std::mt19937& rng, std::uint32_t c, int changes) {
    // Each round picks one of the six 4-bit fields and writes a random score there. Two rounds may
    // pick the same field, so `changes` is only an upper bound on the Positions that differ.
    for (int i = 0; i < changes; ++i) {
        const auto p = static_cast<unsigned>(rng() % 6);
        c = (c & ~(15u << (4 * p))) | (static_cast<std::uint32_t>(rng() % 16) << (4 * p));
    }
    return c;
}

// One random trial: a system of `lines` random Combinations and `outcomes` outcomes, each one
// built near some system line.
struct RandomCase {
    const char* name;
    int lines;
    int outcomes;
    int firstHalves;  // outcomes are drawn over this many first halves: few give dense sets
    int changes;      // outcomes are lines changed in up to this many Positions
};

// Checks the fast analysis field by field against the reference. The counts by best hits and the
// guarantee come from one reference run at level 0, then the holes and the hole count at each
// level 1 to 6 come from one reference run per level. `what` names the case in failure messages.
void ExpectSameAsAllPairs(const std::vector<AnalysisLine>& lines, const std::vector<std::uint32_t>& outcomes,
                          const std::string& what) {
    const std::vector<std::uint32_t> canonical = Sorted(outcomes);
    // The fast side sees the unsorted list with repeats, so the comparisons also check that it
    // removes repeats and orders the outcomes itself.
    const SystemAnalysis fast = AnalyseSystem(lines, OutcomeSource::FromList(outcomes));
    const reference::AllPairsAnalysis slow = reference::AnalyseAllPairs(lines, canonical, 0);
    ASSERT_TRUE(fast.ok()) << what;
    EXPECT_EQ(fast.lines, static_cast<std::int32_t>(lines.size())) << what;
    EXPECT_EQ(fast.outcomes, slow.outcomes) << what;
    EXPECT_EQ(fast.byBest, slow.byBest) << what;
    EXPECT_EQ(fast.guarantee, slow.guarantee) << what;
    for (int level = 1; level <= 6; ++level) {
        const reference::AllPairsAnalysis holes = reference::AnalyseAllPairs(lines, canonical, level);
        EXPECT_EQ(fast.Holes(level), holes.holes) << what << " level " << level;
        EXPECT_EQ(fast.HoleCount(level), static_cast<std::int64_t>(holes.holes.size())) << what << " level " << level;
    }
}

TEST(AnalyseSystem, MatchesAllPairsOnRandomSystemsAndOutcomes) {
    const RandomCase cases[] = {
        {"sparse outcomes, far lines", 40, 300, 4096, 6},
        {"sparse outcomes, near lines", 300, 500, 4096, 2},
        {"dense first halves, near lines", 200, 3000, 6, 3},
        {"dense first halves, few lines", 3, 2000, 3, 6},
        {"many lines", 2000, 1500, 20, 4},
    };
    // A fixed seed, so a failing case repeats exactly.
    std::mt19937 rng(11);
    for (const RandomCase& c : cases) {
        std::vector<std::uint32_t> system;
        for (int i = 0; i < c.lines; ++i) system.push_back(rng() % CombinationCount);
        std::vector<std::uint32_t> halves;
        for (int i = 0; i < c.firstHalves; ++i) halves.push_back(rng() % HalfCount);
        std::vector<std::uint32_t> outcomes;
        for (int i = 0; i < c.outcomes; ++i) {
            const std::uint32_t base = Near(rng, system[rng() % system.size()], c.changes);
            // Keeps the low 12 bits (the second half) of a near line and swaps the upper 12 bits
            // for one of the pool's first halves. With a pool of 6 or 3 first halves, the 3000 or
            // 2000 outcomes crowd into a few first halves.
            outcomes.push_back((halves[rng() % halves.size()] << 12) | (base & 4095u));
        }
        ExpectSameAsAllPairs(LinesOf(system), outcomes, c.name);
    }
}

TEST(AnalyseSystem, EdgeSystemsAndOutcomeSets) {
    std::mt19937 rng(5);
    std::vector<std::uint32_t> some;
    for (int i = 0; i < 400; ++i) some.push_back(rng() % CombinationCount);
    const std::vector<AnalysisLine> lines = LinesOf(some);

    // The empty system puts every outcome at zero hits, while one line, and the lines themselves
    // as outcomes, test the other end.
    ExpectSameAsAllPairs({}, some, "empty system");
    ExpectSameAsAllPairs({lines[0]}, some, "one line");
    ExpectSameAsAllPairs(lines, some, "outcomes are the lines");

    // With no lines, all 400 outcomes fall in byBest[0] and no hit level is guaranteed.
    const SystemAnalysis empty = AnalyseSystem({}, OutcomeSource::FromList(some));
    EXPECT_EQ(empty.byBest[0], 400);
    EXPECT_EQ(empty.guarantee, 0);
    // When every outcome is a line, each outcome has six hits, so the guarantee reaches 6 and
    // level 6 has no holes.
    const SystemAnalysis same = AnalyseSystem(lines, OutcomeSource::FromList(some));
    EXPECT_EQ(same.Best(6), 400);
    EXPECT_EQ(same.guarantee, 6);
    EXPECT_TRUE(same.Holes(6).empty());
    // An empty outcome list gives zero outcomes and a guarantee of 0, not 6.
    const SystemAnalysis none = AnalyseSystem(lines, OutcomeSource::FromList({}));
    EXPECT_EQ(none.outcomes, 0);
    EXPECT_EQ(none.guarantee, 0);
}

TEST(AnalyseSystem, RepeatedOutcomeCountsOnce) {
    // Outcomes 7, 7, 5, 7 are two distinct Combinations. 5 is the line itself (six hits) and 7
    // differs from it only in the last Position (five hits), so Best(6) and Best(5) are 1 each and
    // only 7 falls short of six.
    const SystemAnalysis a = AnalyseSystem(LinesOf({5}), OutcomeSource::FromList({7, 7, 5, 7}));
    EXPECT_EQ(a.outcomes, 2);
    EXPECT_EQ(a.Best(6), 1);
    EXPECT_EQ(a.Best(5), 1);
    EXPECT_EQ(a.Holes(6), std::vector<std::uint32_t>{7});
}

// Against all 16,777,216 outcomes one line has C(6, k) * 15^(6 - k) outcomes of best k.
TEST(AnalyseSystem, OneLineAgainstEveryCombinationGivesTheBinomialCounts) {
    // 0x123456 holds a different score in each Position. The expected array runs from k = 0 (15^6
    // = 11390625) to k = 6 (just the line).
    const SystemAnalysis a = AnalyseSystem(LinesOf({0x123456}), OutcomeSource::Everything());
    const std::array<std::int64_t, 7> expected = {11390625, 4556250, 759375, 67500, 3375, 90, 1};
    EXPECT_EQ(a.byBest, expected);
    EXPECT_EQ(a.outcomes, CombinationCount);
    EXPECT_EQ(a.guarantee, 0);
    // Holes at level 5 are the outcomes below five hits: every outcome except the 6 x 15 = 90
    // five-hit ones and the line itself, hence 91 fewer.
    EXPECT_EQ(a.HoleCount(5), CombinationCount - 91);
}

// Every first half of the whole space, answered with sets, against the line-by-line count.
TEST(SystemCoverage, WholeFirstHalvesMatchAllPairs) {
    std::mt19937 rng(3);
    // A HalfSet with every second half set, so each call covers all 4096 outcomes of one first
    // half.
    HalfSet all;
    all.Fill();
    for (int lineCount : {1, 30, 700}) {
        std::vector<std::uint32_t> system;
        for (int i = 0; i < lineCount; ++i) system.push_back(rng() % CombinationCount);
        const std::vector<AnalysisLine> lines = LinesOf(system);
        // Built once per system and asked for each first half and hole level below.
        const SystemCoverage coverage(lines);
        // The first halves of some lines, so the top levels are met, and random ones.
        std::vector<int> firsts = {static_cast<int>(system[0] >> 12), static_cast<int>(rng() % HalfCount), 0, 4095};
        for (int first : firsts) {
            for (int holeLevel : {3, 5}) {
                std::array<std::int64_t, 7> byBest{};
                std::vector<std::uint32_t> holes;
                // byBest and holes start empty on each call. The result is checked against the
                // reference run over the first half's 4096 outcomes in canonical order, which is
                // also the order the holes must come back in.
                coverage.CountFirstHalf(first, all, byBest, &holes, holeLevel);
                std::vector<std::uint32_t> outcomes;
                // s fills the low 12 bits, so these outcomes run in ascending canonical order.
                for (std::uint32_t s = 0; s < HalfCount; ++s) outcomes.push_back(static_cast<std::uint32_t>(first) << 12 | s);
                const reference::AllPairsAnalysis slow = reference::AnalyseAllPairs(lines, outcomes, holeLevel);
                EXPECT_EQ(byBest, slow.byBest) << lineCount << " lines, first half " << first;
                EXPECT_EQ(holes, slow.holes) << lineCount << " lines, first half " << first << " level " << holeLevel;
            }
        }
    }
}

// The passing Combinations of filters, all of them, streamed: the same figures as the list of them.
TEST(AnalyseSystem, PassingSourceCountsEveryPassingCombination) {
    const FilterSettings settings = bench::NarrowScenario();
    std::vector<std::uint32_t> passing;
    // Collects every passing Combination in canonical order: each first half comes with the set of
    // its passing second halves.
    ForEachPassingSet(settings, [&](int first, const HalfSet& seconds) {
        for (int h = 0; h < HalfCount; ++h)
            if (seconds.Test(h)) passing.push_back(static_cast<std::uint32_t>(first) << 12 | static_cast<std::uint32_t>(h));
        return true;
    });
    ASSERT_FALSE(passing.empty());
    std::vector<std::uint32_t> system;
    // Every 97th passing Combination becomes a line, so the lines are themselves outcomes and the
    // top hit counts are reached.
    for (std::size_t i = 0; i < passing.size(); i += 97) system.push_back(passing[i]);
    const std::vector<AnalysisLine> lines = LinesOf(system);
    // The passing source derives the same Combinations from the filter settings rather than from a
    // list.
    const SystemAnalysis streamed = AnalyseSystem(lines, OutcomeSource::Passing(settings));
    const reference::AllPairsAnalysis slow = reference::AnalyseAllPairs(lines, passing, 4);
    EXPECT_EQ(streamed.outcomes, static_cast<std::int64_t>(passing.size()));
    EXPECT_EQ(streamed.byBest, slow.byBest);
    EXPECT_EQ(streamed.Holes(4), slow.holes);

    FilterSettings refused = settings;
    // Marks every option of TypeMarks[1] NotAllowed, which the validation refuses. The analysis
    // must then carry the validator's own message and report itself not ok.
    refused.TypeMarks[1] = {NotAllowed, NotAllowed, NotAllowed};
    const SystemAnalysis a = AnalyseSystem(lines, OutcomeSource::Passing(refused));
    EXPECT_EQ(a.message, ValidateFilterSettings(refused));
    EXPECT_FALSE(a.message.empty());
    EXPECT_FALSE(a.ok());
}

TEST(AnalyseSystem, ReducedSystemGuaranteesItsLevelOnItsCandidates) {
    auto candidates = std::make_unique<CandidateStore>();
    auto store = std::make_unique<SystemStore>();
    // The candidate count is capped at StoreCapacity, and the store is read from index 1 up to
    // count.
    const std::int32_t count = std::min(FilterRun(bench::AllBasicScenario(), *candidates).CandidateCount, StoreCapacity);
    std::vector<std::uint32_t> outcomes;
    for (std::int32_t k = 1; k <= count; ++k) outcomes.push_back(CanonicalIndex(candidates->At(k)));
    for (int level : {5, 4, 3}) {
        std::int32_t systemCount = 0;
        // GuaranteeSystem writes its lines into store and their number into systemCount, for each
        // level in turn, reusing the same store.
        GuaranteeSystem(*candidates, count, level, *store, systemCount);
        // The system lines go to canonical form and then to AnalysisLines, and the candidates
        // themselves serve as the outcomes.
        const SystemAnalysis a = AnalyseSystem(AnalysisLines(CanonicalLines(*store, systemCount)), OutcomeSource::FromList(outcomes));
        EXPECT_EQ(a.lines, systemCount);
        EXPECT_EQ(a.outcomes, count);
        // The reduction may reach more than the asked level but never less, and no candidate may
        // be a hole at that level.
        EXPECT_GE(a.guarantee, level) << "gw " << level;
        EXPECT_EQ(a.HoleCount(level), 0);
        // The members themselves score six.
        EXPECT_GE(a.Best(6), systemCount);
    }
}

TEST(AnalysisLines, HoldTheScoresOfEachLineInItsOrder) {
    // 0-0 at Positions 1..5 and 0-1 at 6: five hits on the outcome of all 0-0.
    const Combination c{{{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 1}}}};
    // The score index is 4 x home + away: 3-2 is 14, 1-0 is 4, 0-3 is 3, 2-2 is 10, 3-3 is 15 and
    // 1-1 is 5, which are the values expected below.
    const Combination d{{{{3, 2}, {1, 0}, {0, 3}, {2, 2}, {3, 3}, {1, 1}}}};
    const std::vector<AnalysisLine> lines = AnalysisLines(std::vector<CanonicalLine>{CanonicalIndex(c), CanonicalIndex(d)});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], AnalysisLineOf(c));
    EXPECT_EQ(lines[1], (AnalysisLine{14, 4, 3, 10, 15, 5}));
    // c agrees with outcome 0 (all 0-0) in five Positions, so that one outcome counts at five
    // hits.
    const SystemAnalysis a = AnalyseSystem({lines[0]}, OutcomeSource::FromList({0}));
    EXPECT_EQ(a.Best(5), 1);
}

TEST(ReadOutcomeLines, AcceptsOnlyCombinations) {
    // Trailing spaces are accepted. Five 0-0 and a 0-1 is canonical 1, and six 3-3 is the last
    // index, CombinationCount - 1.
    const OutcomesRead good = ReadOutcomeLines({"0-0  0-0  0-0  0-0  0-0  0-1  ", "3-3  3-3  3-3  3-3  3-3  3-3"});
    ASSERT_TRUE(good.ok);
    EXPECT_EQ(good.canonical, (std::vector<std::uint32_t>{1, CombinationCount - 1}));
    for (const std::string line : {"0-0  0-0  0-0  0-0  0-0  0-4  ", "0-0  0-0", ""}) {
        const OutcomesRead r = ReadOutcomeLines({"0-0  0-0  0-0  0-0  0-0  0-1  ", line});
        EXPECT_FALSE(r.ok) << line;
        EXPECT_EQ(r.error.rfind("line 2: ", 0), 0u) << r.error;
        EXPECT_TRUE(r.canonical.empty());
    }
}

TEST(AnalyseSystem, StopFlagEndsTheWorkAndMarksItPartial) {
    std::atomic<bool> stop{false};
    int progress = 0;
    AnalysisControl control;
    control.stop = &stop;
    // The callback raises the stop flag once 100 is reported. Progress still at 100 afterwards
    // shows that no later report arrived.
    control.progress = [&](int done) {
        progress = done;
        if (done == 100) stop = true;
    };
    const SystemAnalysis a = AnalyseSystem(LinesOf({1, 2, 3}), OutcomeSource::Everything(), control);
    EXPECT_TRUE(a.stopped);
    EXPECT_FALSE(a.ok());
    EXPECT_EQ(progress, 100);
    // A stopped analysis yields no holes.
    EXPECT_TRUE(a.Holes(3).empty());
}

// The hole file is a system file of the holes in canonical order; a stop writes nothing and leaves
// the file that was there.
TEST(WriteHolesFile, WritesTheHolesAsSystemLinesAndNothingWhenStopped) {
    const test::TempFolder folder("holes");
    const std::filesystem::path& dir = folder.Path();
    const std::string path = (dir / "holes.txt").string();
    // 5 is the line itself. The other four outcomes, spread over first halves up to the last index
    // 16777215, are the holes at level 6.
    const std::vector<std::uint32_t> outcomes = {5, 77, 4096 * 9 + 3, 4096 * 300 + 1000, 16777215};
    const SystemAnalysis a = AnalyseSystem(LinesOf({5}), OutcomeSource::FromList(outcomes));
    // Writes the level-6 holes, each formatted as a system line, in canonical order.
    ASSERT_TRUE(WriteHolesFile(path, a, 6).ok());
    std::vector<std::string> written = ReadSystemFile(path).value();
    std::vector<std::string> expected;
    for (std::uint32_t c : a.Holes(6)) expected.push_back(FormatSystemLine(CombinationFromCanonical(c)));
    EXPECT_EQ(expected.size(), 4u);
    EXPECT_EQ(written, expected);

    // The stop flag is raised before the call, so writing must end at once with
    // FaultKind::Stopped.
    std::atomic<bool> stop{true};
    AnalysisControl control;
    control.stop = &stop;
    const Result<void> stopped = WriteHolesFile(path, a, 3, control);
    EXPECT_FALSE(stopped.ok());
    EXPECT_EQ(stopped.fault().kind, FaultKind::Stopped);
    // The file from the first write must still be there unchanged.
    EXPECT_EQ(ReadSystemFile(path).value(), expected);

    // The folder does not exist, so the file cannot be created.
    const Result<void> unwritable = WriteHolesFile((dir / "missing" / "holes.txt").string(), a, 6);
    EXPECT_EQ(unwritable.fault().kind, FaultKind::CannotCreateFile);
}

}  // namespace
}  // namespace kombinator
