// Whole-process runs on more candidates than the store's 30,000: every system, the simulation, the
// analysis and the saved candidates work on the whole set.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "cli_run.h"
#include "generator/base/coverage_bitmaps.h"
#include "generator/covering/covering_code_library.h"
#include "io/system_line.h"
#include "model/combination.h"
#include "support/temp_folder.h"

namespace kombinator {
namespace {

namespace fs = std::filesystem;
using test::CliOutcome;
using test::FileBytes;
using test::RunCli;

// Six scores a match: 46,656 candidates.
const char* SixScores =
    "kombinator-filters 1\nTypeMarks = 111 111 111 111 111 111\nTotalGoals = 0 36\nHomeGoals = 0 36\nAwayGoals = 0 36\n"
    "Scores1 = on\nScores1Allowed = 1-0 0-0 0-1 1-1 2-1 1-2\nScores2 = on\nScores2Allowed = 1-0 0-0 0-1 1-1 2-1 1-2\n"
    "Scores3 = on\nScores3Allowed = 1-0 0-0 0-1 1-1 2-1 1-2\nScores4 = on\nScores4Allowed = 1-0 0-0 0-1 1-1 2-1 1-2\n"
    "Scores5 = on\nScores5Allowed = 1-0 0-0 0-1 1-1 2-1 1-2\nScores6 = on\nScores6Allowed = 1-0 0-0 0-1 1-1 2-1 1-2\n";
// No score filters at all, so every one of the 16,777,216 combinations is a candidate, as the scan
// test's CandidateCount shows.
const char* Whole = "kombinator-filters 1\nTypeMarks = 111 111 111 111 111 111\nTotalGoals = 0 36\nHomeGoals = 0 36\nAwayGoals = 0 36\n";
// The six allowed scores numbered 4*home+away, the numbering Canonical uses: 1-0 is 4, 0-0 is 0,
// 0-1 is 1, 1-1 is 5, 2-1 is 9 and 1-2 is 6.
const std::uint16_t SixScoreMask = (1u << 4) | (1u << 0) | (1u << 1) | (1u << 5) | (1u << 9) | (1u << 6);

// Shifts the mask right by each position's score and tests the low bit. One score outside the six
// rejects the whole combination.
bool IsSixScores(std::uint32_t c) {
    for (int p = 0; p < 6; ++p)
        if (!(SixScoreMask >> ScoreAt(c, p) & 1u)) return false;
    return true;
}

// The canonical indices of a system file's lines.
std::vector<std::uint32_t> Canonical(const std::string& bytes) {
    // Only columns 5p and 5p+2 are read, so a trailing CR left by getline does not matter.
    std::vector<std::uint32_t> out;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        std::uint32_t c = 0;
        // Base 16 with position 1 most significant, each score as 4*home+away. For example "1-0
        // 2-2 ..." starts with 4, then 4*16+10 = 74 after two positions, and 16^6 gives 16,777,216
        // indices.
        for (int p = 0; p < 6; ++p) c = c * 16 + static_cast<std::uint32_t>(4 * (line[5 * p] - '0') + (line[5 * p + 2] - '0'));
        out.push_back(c);
    }
    return out;
}

// Lines are six-score candidates, none twice, and every one of the 46,656 has a line with `level` exact scores.
void ExpectSixScoresGuarantee(const std::vector<std::uint32_t>& lines, int level) {
    // The set size equals the line count only when no line repeats.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(std::set<std::uint32_t>(lines.begin(), lines.end()).size(), lines.size());
    // Every line must be a six-score candidate before it is added to the bitmaps.
    CoverageBitmaps coverage(level);
    for (const std::uint32_t c : lines) {
        ASSERT_TRUE(IsSixScores(c)) << c;
        coverage.Add(c);
    }
    // Scans the whole canonical space and checks only six-score combinations, which must number
    // 6^6 = 46,656; each of them must be covered.
    std::int32_t candidates = 0;
    for (std::uint32_t c = 0; c < static_cast<std::uint32_t>(CombinationCount); ++c) {
        if (!IsSixScores(c)) continue;
        ++candidates;
        ASSERT_TRUE(coverage.Covers(c)) << "candidate " << c;
    }
    EXPECT_EQ(candidates, 46656);
}

// SetUp rewrites both profiles before every test, so no test depends on files left by another.
class LargeSets : public ::testing::Test {
protected:
    void SetUp() override {
        six_ = Write("six.kfp", SixScores);
        whole_ = Write("whole.kfp", Whole);
    }
    std::string Write(const std::string& name, std::string_view bytes) const {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    test::TempFolder folder_{"large-cli"};
    const fs::path& dir_ = folder_.Path();
    std::string six_, whole_;
};

TEST_F(LargeSets, SystemMakesEveryKindFromTheWholeSet) {
    // At gw 6 a line covers only itself, so the system is every candidate: SystemCount equals
    // CandidateCount.
    const CliOutcome full = RunCli({"system", six_, "--guarantee", "6", "--out", PathOf("g6.txt")});
    ASSERT_EQ(full.exitCode, 0) << full.err;
    EXPECT_EQ(full.out, "CandidateCount: 46656\nSystemCount: 46656\n");
    const std::vector<std::uint32_t> all = Canonical(FileBytes(PathOf("g6.txt")));
    ASSERT_EQ(all.size(), 46656u);
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));

    // The plain gw 4 system is checked for coverage and uniqueness, and its line count is kept as
    // the mark the optimiser must beat.
    const CliOutcome scan = RunCli({"system", six_, "--guarantee", "4", "--out", PathOf("g4.txt")});
    ASSERT_EQ(scan.exitCode, 0) << scan.err;
    const std::vector<std::uint32_t> scanned = Canonical(FileBytes(PathOf("g4.txt")));
    ExpectSixScoresGuarantee(scanned, 4);
    EXPECT_TRUE(std::is_sorted(scanned.begin(), scanned.end()));  // appended in canonical order

    // With the optimiser the line count must drop below the scan's while the same guarantee is
    // kept, and a lower bound with its source is printed.
    const CliOutcome optimised =
        RunCli({"system", six_, "--guarantee", "4", "--optimise", "--seconds", "2", "--out", PathOf("o4.txt")});
    ASSERT_EQ(optimised.exitCode, 0) << optimised.err;
    const std::vector<std::uint32_t> fewer = Canonical(FileBytes(PathOf("o4.txt")));
    ExpectSixScoresGuarantee(fewer, 4);
    EXPECT_LT(fewer.size(), scanned.size());
    EXPECT_NE(optimised.out.find("LowerBound: "), std::string::npos) << optimised.out;
    // Six scores a match at gw 4: the published 133 is above the program's sphere bound 115.
    EXPECT_NE(optimised.out.find("\nLowerBound: 133\nLowerBoundSource: published (Haas, Halupczok and Schlage-Puchta "
                                 "2009)\n"),
              std::string::npos)
        << optimised.out;
}

TEST_F(LargeSets, TheWholeSpaceGivesTheScanAndRefusesAFullSystem) {
    // At gw 3 on the whole space 16^3 = 4096 lines are printed.
    const CliOutcome scan = RunCli({"system", whole_, "--guarantee", "3", "--out", PathOf("w3.txt")});
    ASSERT_EQ(scan.exitCode, 0) << scan.err;
    EXPECT_EQ(scan.out, "CandidateCount: 16777216\nSystemCount: 4096\n");

    // Removed first so that the check after the run shows the refused run created no file, rather
    // than finding one left earlier.
    fs::remove(PathOf("w6.txt"));
    // A full gw 6 system would need all 16,777,216 lines; it is refused with exit 4, and the
    // message names the limit 1000000.
    const CliOutcome full = RunCli({"system", whole_, "--guarantee", "6", "--out", PathOf("w6.txt")});
    EXPECT_EQ(full.exitCode, 4);
    EXPECT_EQ(full.out, "");
    EXPECT_NE(full.err.find("1000000"), std::string::npos) << full.err;
    EXPECT_FALSE(fs::exists(PathOf("w6.txt")));
}

// The library's code fits the whole space: the answer at once, each of its lines checked by bitmaps.
TEST_F(LargeSets, OptimiseOnTheWholeSpaceAnswersWithTheLibrarysCode) {
    // All 16 bits set: every score 0-0 to 3-3 allowed in each position, which is the whole space.
    std::array<std::uint16_t, 6> everyScore{};
    everyScore.fill(0xFFFF);
    for (const int level : {3, 4}) {
        SCOPED_TRACE("gw " + std::to_string(level));
        const std::string out = PathOf("wo" + std::to_string(level) + ".txt");
        const CliOutcome o = RunCli({"system", whole_, "--guarantee", std::to_string(level), "--optimise", "--seconds", "60", "--out", out});
        ASSERT_EQ(o.exitCode, 0) << o.err;
        const std::vector<std::uint32_t> lines = Canonical(FileBytes(out));
        // The written lines must equal the library's product code for this level, element for
        // element and in the same order.
        EXPECT_EQ(lines, covering::ProductCode(everyScore, level));
        EXPECT_EQ(lines.size(), level == 3 ? 896u : 10752u);
        // The published bounds of the whole space, above its sphere bounds 237 and 4,841.
        EXPECT_EQ(o.out, "CandidateCount: 16777216\nSystemCount: " + std::to_string(lines.size()) +
                             (level == 3 ? "\nLowerBound: 344\n" : "\nLowerBound: 4848\n") +
                             "LowerBoundSource: published (Kéri's tables of covering codes)\n");
        CoverageBitmaps coverage(level);
        for (const std::uint32_t c : lines) coverage.Add(c);
        std::uint32_t missed = 0;
        // Checks all 16,777,216 combinations one by one; any uncovered one is counted and fails
        // the test.
        for (std::uint32_t c = 0; c < static_cast<std::uint32_t>(CombinationCount); ++c) missed += coverage.Covers(c) ? 0 : 1;
        EXPECT_EQ(missed, 0u);
    }
}

TEST_F(LargeSets, SimulationDrawsFromEveryCandidate) {
    const std::vector<std::string> args = {"simulate", six_, "--count", "200", "--distance", "2", "--seconds", "3",
                                           "--seed", "77", "--out"};
    // Two runs that differ only in the output file; with the same seed the files must match byte
    // for byte.
    std::vector<std::string> first = args, second = args;
    first.push_back(PathOf("s1.txt"));
    second.push_back(PathOf("s2.txt"));
    const CliOutcome a = RunCli(first);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    EXPECT_EQ(a.out, "SystemCount: 200\n");
    ASSERT_EQ(RunCli(second).exitCode, 0);
    EXPECT_EQ(FileBytes(PathOf("s1.txt")), FileBytes(PathOf("s2.txt")));
    const std::vector<std::uint32_t> lines = Canonical(FileBytes(PathOf("s1.txt")));
    ASSERT_EQ(lines.size(), 200u);
    // The 30,000th six-score candidate in canonical order; draws beyond it show the whole set is used.
    std::uint32_t thirtyThousandth = 0;
    // n counts only six-score combinations, since && skips the increment for the others; c is kept
    // when n reaches 30000.
    for (std::uint32_t c = 0, n = 0; n < 30000; ++c)
        if (IsSixScores(c) && ++n == 30000) thirtyThousandth = c;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](std::uint32_t c) { return c > thirtyThousandth; }));
    // With distance 2, any two drawn lines may agree in at most 4 of their 6 positions; every pair
    // is checked.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_TRUE(IsSixScores(lines[i]));
        for (std::size_t j = 0; j < i; ++j)
            ASSERT_LE(AgreeCount(CombinationFromCanonical(lines[i]), CombinationFromCanonical(lines[j])), 4);
    }
}

TEST_F(LargeSets, CountSavesEveryCandidateOnlyWithAll) {
    // Without --all the file holds 30,000 lines of 32 bytes each: 30 characters of scores plus CR
    // LF.
    ASSERT_EQ(RunCli({"count", six_, "--out", PathOf("first.txt")}).exitCode, 0);
    EXPECT_EQ(FileBytes(PathOf("first.txt")).size(), 30000u * 32u);
    const CliOutcome all = RunCli({"count", six_, "--out", PathOf("all.txt"), "--all"});
    ASSERT_EQ(all.exitCode, 0) << all.err;
    EXPECT_EQ(all.out, "CandidateCount: 46656\n");
    const std::string bytes = FileBytes(PathOf("all.txt"));
    ASSERT_EQ(bytes.size(), 46656u * 32u);
    // Saving with --all must not change the first 30,000 lines; it only adds the rest.
    EXPECT_EQ(bytes.substr(0, 30000 * 32), FileBytes(PathOf("first.txt")));
    const std::vector<std::uint32_t> lines = Canonical(bytes);
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()) && std::all_of(lines.begin(), lines.end(), IsSixScores));
    // --all without an output file is a usage error (64).
    EXPECT_EQ(RunCli({"count", six_, "--all"}).exitCode, 64);
}

TEST_F(LargeSets, AnalysisOfAProfileCountsEveryCandidate) {
    // The analysed system is the gw 3 system of the six-score profile; the analysis must see all
    // 46,656 outcomes and report guarantee 3.
    ASSERT_EQ(RunCli({"system", six_, "--guarantee", "3", "--out", PathOf("g3.txt")}).exitCode, 0);
    const CliOutcome analysed = RunCli({"analyse", PathOf("g3.txt"), "--profile", six_});
    ASSERT_EQ(analysed.exitCode, 0) << analysed.err;
    EXPECT_NE(analysed.out.find("Outcomes: 46656\n"), std::string::npos) << analysed.out;
    EXPECT_NE(analysed.out.find("Guarantee: 3"), std::string::npos) << analysed.out;
}

}  // namespace
}  // namespace kombinator
