// kombinator-cli analyse as a whole process, its figures counted here line against line.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include <gtest/gtest.h>

#include "cli_run.h"
#include "model/combination.h"
#include "io/system_line.h"
#include "support/temp_folder.h"

namespace kombinator::test {
namespace {

namespace fs = std::filesystem;

// Both directories come from build-time macros; the trailing slash lets each test append a bare
// file name.
const std::string Examples = std::string(KOMBINATOR_EXAMPLES) + "/";
const std::string Profiles = std::string(KOMBINATOR_TEST_DATA) + "/profiles/";

// Each test gets its own TempFolder named "analyse", and PathOf, WriteLines and WriteText all
// resolve names inside it.
class AnalyseCommand : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    // Lines are written with FormatSystemLine and a CRLF ending, the same bytes the holes file is
    // later compared against, so what the test writes has the form the program itself writes.
    std::string WriteLines(const std::string& name, const std::vector<Combination>& lines) const {
        std::string text;
        for (const Combination& c : lines) text += FormatSystemLine(c) + "\r\n";
        return WriteText(name, text);
    }
    std::string WriteText(const std::string& name, const std::string& text) const {
        // Binary mode keeps the "\r\n" endings byte for byte; the temporary stream is closed at
        // the end of the statement, before RunCli reads the file.
        std::ofstream(PathOf(name), std::ios::binary) << text;
        return PathOf(name);
    }
    test::TempFolder folder_{"analyse"};
    // dir_ refers into folder_, so folder_ must stay declared above it, because members are
    // initialised in declaration order.
    const fs::path& dir_ = folder_.Path();
};

// The printed figures of a system against outcomes, counted pair by pair.
std::string Expected(const std::vector<Combination>& system, const std::vector<Combination>& outcomes, int level,
                     std::vector<Combination>* holes) {
    // byBest[k] counts outcomes whose best agreement with any one system line is exactly k, for k
    // from 0 to 6.
    std::array<long long, 7> byBest{};
    for (const Combination& o : outcomes) {
        int best = 0;
        for (const Combination& line : system) best = std::max(best, AgreeCount(o, line));
        ++byBest[static_cast<std::size_t>(best)];
        // Holes are gathered in the order the outcomes are given, which is the order the program
        // is expected to write them.
        if (holes && best < level) holes->push_back(o);
    }
    // The guarantee is the lowest bucket that holds any outcome: if byBest[0..2] are zero and
    // byBest[3] is 7, the loop stops at 3.
    int guarantee = 0;
    while (guarantee < 6 && byBest[static_cast<std::size_t>(guarantee)] == 0 && !outcomes.empty()) ++guarantee;
    // With no outcomes every bucket is zero and the loop would run on to 6, so the guarantee is
    // reset to 0.
    if (outcomes.empty()) guarantee = 0;
    std::string text = "Lines: " + std::to_string(system.size()) + "\nOutcomes: " + std::to_string(outcomes.size()) + "\n";
    for (int k = 6; k >= 3; --k) text += "Best" + std::to_string(k) + ": " + std::to_string(byBest[static_cast<std::size_t>(k)]) + "\n";
    text += "Best0-2: " + std::to_string(byBest[0] + byBest[1] + byBest[2]) + "\nGuarantee: " + std::to_string(guarantee) + "\n";
    // Level 0 means no --guarantee was given, so no Holes line; at level 5 the holes are the
    // outcomes whose best is 0 to 4.
    if (level > 0) {
        long long h = 0;
        for (int k = 0; k < level; ++k) h += byBest[static_cast<std::size_t>(k)];
        text += "Holes: " + std::to_string(h) + "\n";
    }
    return text;
}

// The 64 Combinations of "two-draws-per-position.kfp": every Position 0-0 or 1-1, canonical order.
std::vector<Combination> DrawCombinations() {
    std::vector<Combination> v;
    for (int n = 0; n < 64; ++n) {
        Combination c;
        // Bit 5 - p of n picks the score of Position p + 1: n = 1 gives five 0-0 and a final 1-1,
        // so Position 1 changes slowest as n rises.
        for (int p = 0; p < 6; ++p) c.scores[static_cast<std::size_t>(p)] = (n >> (5 - p) & 1) ? MatchScore{1, 1} : MatchScore{0, 0};
        v.push_back(c);
    }
    return v;
}

TEST_F(AnalyseCommand, FiguresAndHolesMatchThePairByPairCount) {
    // A fixed seed makes the random system the same on every run, so a failure can be repeated.
    std::mt19937 rng(9);
    const std::vector<Combination> draws = DrawCombinations();
    std::vector<Combination> system;
    for (int i = 0; i < 5; ++i) {
        // Each line starts as one of the draw outcomes, and then one Position gets any of the 16
        // scores, so lines agree with the outcomes to different degrees.
        Combination c = draws[rng() % 64];
        c.scores[rng() % 6] = ScoreFromIndex(static_cast<int>(rng() % 16));
        system.push_back(c);
    }
    const std::string systemFile = WriteLines("system.txt", system);
    const std::string candidates = WriteLines("candidates.txt", draws);
    const std::string profile = Examples + "two-draws-per-position.kfp";

    std::vector<Combination> holes;
    const std::string expected = Expected(system, draws, 5, &holes);
    // The same 64 outcomes are given once as a candidates file and once through the profile, and
    // both sources must print the same figures.
    for (const std::vector<std::string>& source :
         {std::vector<std::string>{"--candidates", candidates}, std::vector<std::string>{"--profile", profile}}) {
        std::vector<std::string> args = {"analyse", systemFile};
        args.insert(args.end(), source.begin(), source.end());
        const CliOutcome plain = RunCli(args);
        EXPECT_EQ(plain.exitCode, 0) << plain.err;
        // This run has no --guarantee, so the expected text is built with level 0 and has no Holes
        // line.
        EXPECT_EQ(plain.out, Expected(system, draws, 0, nullptr));

        // Removing the file left by the previous pass makes the byte check below see only this
        // run's output.
        fs::remove(PathOf("holes.txt"));
        args.insert(args.end(), {"--guarantee", "5", "--holes", PathOf("holes.txt")});
        const CliOutcome withHoles = RunCli(args);
        EXPECT_EQ(withHoles.exitCode, 0) << withHoles.err;
        EXPECT_EQ(withHoles.out, expected);
        EXPECT_EQ(withHoles.err, "");
        std::string holeText;
        for (const Combination& c : holes) holeText += FormatSystemLine(c) + "\r\n";
        EXPECT_EQ(FileBytes(PathOf("holes.txt")), holeText);
    }
}

// One line against all 16,777,216: C(6, k) * 15^(6 - k) outcomes share exactly k scores with it.
TEST_F(AnalyseCommand, AllCombinationsAgainstOneLine) {
    const std::string systemFile = WriteText("one.txt", "1-0  2-2  0-3  1-1  3-0  0-0  \r\n");
    // Every Position takes 16 scores, so 16^6 outcomes: 6 * 15 = 90 share five scores, 15 * 225 =
    // 3375 share four, 20 * 3375 = 67500 share three, and the 16706250 left are both Best0-2 and
    // the holes below level 3.
    const CliOutcome r = RunCli({"analyse", systemFile, "--all", "--guarantee", "3"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "Lines: 1\nOutcomes: 16777216\nBest6: 1\nBest5: 90\nBest4: 3375\nBest3: 67500\nBest0-2: 16706250\n"
              "Guarantee: 0\nHoles: 16706250\n");
}

TEST_F(AnalyseCommand, BadInputReportsAndPrintsNothing) {
    const std::string system = WriteLines("system.txt", {DrawCombinations()[3]});
    const std::string candidates = WriteLines("candidates.txt", DrawCombinations());
    const std::string badLine = WriteText("bad-line.txt", "0-0  0-0  0-0  0-0  0-0  0-0  \r\n0-0  x-0  0-0  0-0  0-0  0-0  \r\n");
    const std::string notCombination = WriteText("five-goals.txt", "0-0  0-0  0-0  0-0  0-0  0-5  \r\n");
    const std::string missing = PathOf("missing.txt");
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string errPart;
    };
    // Exit code 64 goes with argument errors, 2 with files that cannot be opened or read, 3 with
    // the rejected profile, 4 with a bad system line and 1 with a holes file that cannot be
    // created.
    const Case cases[] = {
        {{"analyse", system}, 64, "exactly one of"},
        {{"analyse", system, "--all", "--candidates", candidates}, 64, "exactly one of"},
        {{"analyse", system, "--all", "--holes", PathOf("h.txt")}, 64, "--holes needs --guarantee"},
        {{"analyse", system, "--all", "--guarantee", "2"}, 64, "--guarantee must be"},
        {{"analyse", system, "--all", "--guarantee", "5", "--holes", system}, 64, "replace an input"},
        {{"analyse", system, "--all", "--fast"}, 64, "unknown option"},
        {{"analyse", "--all"}, 64, "SYSTEMFILE"},
        {{"analyse", missing, "--all"}, 2, "Cannot open file"},
        {{"analyse", system, "--candidates", missing}, 2, "Cannot open file"},
        {{"analyse", system, "--candidates", notCombination}, 2, "line 1: not a Combination"},
        {{"analyse", system, "--profile", Profiles + "unknown-key.kfp"}, 2, "unknown-key.kfp"},
        {{"analyse", system, "--profile", Profiles + "incomplete-ri.kfp"}, 3, ""},
        {{"analyse", badLine, "--candidates", candidates}, 4,
         badLine + ": line 2: not a system line: '0-0  x-0  0-0  0-0  0-0  0-0  ' ('x' is not a valid integer value)\n"},
        {{"analyse", system, "--candidates", candidates, "--guarantee", "4", "--holes", PathOf("no/such/dir/h.txt")},
         1, "Cannot create file"},
    };
    for (const Case& c : cases) {
        const CliOutcome r = RunCli(c.args);
        std::string joined;
        // The joined arguments are printed on failure to name the case that failed.
        for (const std::string& a : c.args) joined += a + " ";
        EXPECT_EQ(r.exitCode, c.exitCode) << joined << r.err;
        EXPECT_EQ(r.out, "") << joined;
        // An empty errPart is always found, so for that case only the check below, that something
        // was reported, applies.
        EXPECT_NE(r.err.find(c.errPart), std::string::npos) << joined << r.err;
        EXPECT_FALSE(r.err.empty()) << joined;
    }
}

}  // namespace
}  // namespace kombinator::test
