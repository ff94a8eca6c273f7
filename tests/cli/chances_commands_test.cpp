// kombinator-cli chances, count --model and system --budget as whole processes, their figures
// summed here outcome by outcome.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "cli_run.h"
#include "io/system_line.h"
#include "model/chances_model.h"
#include "support/temp_folder.h"

namespace kombinator::test {
namespace {

namespace fs = std::filesystem;

// The model in the file format the CLI reads; ReadModel builds the same numbers in memory, so the
// two must be changed together.
const char* Model =
    "kombinator-chances 1\n"
    "Position1 = goals 1.45 0.95\n"
    "Position2 = odds 2.10 3.40 3.60\n"
    "Position3 = table 10 8 5 2 12 9 4 1 7 6 3 1 2 2 1 1\n"
    "Position4 = goals 1 1\n"
    "Position5 = goals 0.5 2\n"
    "Position6 = odds 1.5 4 6\n";

// Three scores allowed in each Position: 729 candidates.
const char* SmallProfile =
    "kombinator-filters 1\n"
    "TypeMarks = 111 111 111 111 111 111\n"
    "TotalGoals = 0 36\nHomeGoals = 0 36\nAwayGoals = 0 36\n"
    "Scores1 = on\nScores1Allowed = 1-0 2-2 0-3\n"
    "Scores2 = on\nScores2Allowed = 0-0 1-1 2-1\n"
    "Scores3 = on\nScores3Allowed = 3-0 0-1 1-2\n"
    "Scores4 = on\nScores4Allowed = 1-0 2-0 3-3\n"
    "Scores5 = on\nScores5Allowed = 0-0 0-2 2-3\n"
    "Scores6 = on\nScores6Allowed = 1-1 2-2 3-1\n";

class ChancesCommands : public ::testing::Test {
protected:
    // The CLI gets the model file, while the expected sums use chances_ built from the in-memory
    // copy, so they do not depend on the program's model reader.
    void SetUp() override {
        model_ = Write("m.ksz", Model);
        chances_ = ModelChances(ReadModel());
    }
    std::string Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return PathOf(name);
    }
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    static ChancesModel ReadModel() {
        ChancesModel m;
        // Rows shorter than 16 are filled with zeros by aggregate initialisation, so all 16
        // numbers can be copied for each Position.
        const double numbers[6][16] = {{1.45, 0.95}, {2.10, 3.40, 3.60}, {10, 8, 5, 2, 12, 9, 4, 1, 7, 6, 3, 1, 2, 2, 1, 1},
                                       {1, 1},       {0.5, 2},           {1.5, 4, 6}};
        const ChanceForm forms[6] = {ChanceForm::Goals, ChanceForm::Odds, ChanceForm::Table,
                                     ChanceForm::Goals, ChanceForm::Goals, ChanceForm::Odds};
        for (std::size_t p = 0; p < 6; ++p) {
            m.positions[p].form = forms[p];
            std::copy(numbers[p], numbers[p] + 16, m.positions[p].numbers.begin());
        }
        return m;
    }
    // Chance is the probability of one whole outcome under the test model, the unit every expected
    // sum below is built from.
    double Chance(const Combination& c) const { return CombinationChance(chances_, c); }

    test::TempFolder folder_{"chances-cli"};
    const fs::path& dir_ = folder_.Path();
    std::string model_;
    PositionChances chances_{};
};

// Each line is split at its first ": " into key and value; lines without it are skipped, and a
// repeated key keeps its last value.
std::map<std::string, std::string> Fields(const std::string& out) {
    std::map<std::string, std::string> fields;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        const std::size_t colon = line.find(": ");
        if (colon != std::string::npos) fields[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return fields;
}

// System lines are read by fixed columns, the home digit of Position p at 5p and the away digit at
// 5p + 2; the trailing '\r' left by getline is never read.
std::vector<Combination> ReadLines(const std::string& path) {
    std::vector<Combination> lines;
    std::istringstream in(FileBytes(path));
    for (std::string line; std::getline(in, line);) {
        Combination c;
        for (int p = 0; p < 6; ++p)
            c.scores[static_cast<std::size_t>(p)] = {static_cast<std::uint8_t>(line[static_cast<std::size_t>(5 * p)] - '0'),
                                                     static_cast<std::uint8_t>(line[static_cast<std::size_t>(5 * p + 2)] - '0')};
        lines.push_back(c);
    }
    return lines;
}

// Twelve significant digits at least: the printed text reads back within 1e-12 of the sum.
void ExpectChance(const std::string& printed, double expected, const std::string& what) {
    // Stopping here on an empty field keeps std::stod, which throws on empty text, from running.
    ASSERT_FALSE(printed.empty()) << what;
    // The tolerance is relative, 1e-12 of the expected value, but never below 1e-15: for 0.5 it is
    // 5e-13, for 1e-6 it is 1e-15.
    EXPECT_NEAR(std::stod(printed), expected, 1e-12 * std::max(expected, 1e-3)) << what << ": " << printed;
}

TEST_F(ChancesCommands, ChancesOfASystemAreSummedOverEveryOutcome) {
    const std::vector<Combination> system = {CombinationFromCanonical(0x1A2B3C), CombinationFromCanonical(0x4D5E6F),
                                             CombinationFromCanonical(0x1A2000)};
    std::string text;
    for (const Combination& c : system) text += FormatSystemLine(c) + "\r\n";
    const CliOutcome r = RunCli({"chances", Write("s.txt", text), "--model", model_});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // atLeast[k] sums the chances of outcomes that agree with some line in k or more Positions, so
    // each outcome adds its chance to atLeast[0] through atLeast[best].
    std::array<double, 7> atLeast{};
    for (std::uint32_t o = 0; o < static_cast<std::uint32_t>(CombinationCount); ++o) {
        const Combination c = CombinationFromCanonical(o);
        int best = 0;
        for (const Combination& line : system) best = std::max(best, AgreeCount(c, line));
        const double p = Chance(c);
        for (int k = 0; k <= best; ++k) atLeast[static_cast<std::size_t>(k)] += p;
    }
    // "Lines: 3\n" and "Chance6: " are 9 characters each, so the output must begin with the line
    // count and then Chance6.
    EXPECT_EQ(r.out.substr(0, 18), "Lines: 3\nChance6: ");
    auto fields = Fields(r.out);
    // Only Chance6 down to Chance3 are checked against the sums.
    for (int k = 6; k >= 3; --k) ExpectChance(fields["Chance" + std::to_string(k)], atLeast[static_cast<std::size_t>(k)], "Chance" + std::to_string(k));
}

TEST_F(ChancesCommands, CountWithAModelPrintsTheChanceThatTheOutcomePasses) {
    const std::string profile = Write("p.kfp", SmallProfile);
    const CliOutcome r = RunCli({"count", profile, "--model", model_, "--out", PathOf("c.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    double sum = 0;
    // The printed Chance must equal the summed chances of the saved candidates, that is, the
    // chance that the outcome passes the filters.
    for (const Combination& c : ReadLines(PathOf("c.txt"))) sum += Chance(c);
    // Three allowed scores in each of six Positions give 3^6 = 729 candidates.
    EXPECT_EQ(Fields(r.out)["CandidateCount"], "729");
    ExpectChance(Fields(r.out)["Chance"], sum, "count");
}

TEST_F(ChancesCommands, BudgetSystemIsAtMostNCandidatesAndNoWorseThanTheLikeliest) {
    const std::string profile = Write("p.kfp", SmallProfile);
    // Run without --model, count only saves the candidate list that the budget results are checked
    // against.
    ASSERT_EQ(RunCli({"count", profile, "--out", PathOf("c.txt")}).exitCode, 0);
    std::vector<Combination> candidates = ReadLines(PathOf("c.txt"));
    // stable_sort keeps equal chances in file order, so the first 20 after sorting are one fixed
    // set.
    std::stable_sort(candidates.begin(), candidates.end(), [&](const Combination& a, const Combination& b) { return Chance(a) > Chance(b); });
    // Level 6: the 20 most probable, and their chances added.
    const CliOutcome six = RunCli({"system", profile, "--budget", "20", "--level", "6", "--model", model_, "--out", PathOf("six.txt")});
    ASSERT_EQ(six.exitCode, 0) << six.err;
    std::vector<Combination> top(candidates.begin(), candidates.begin() + 20);
    // The system file comes out in canonical order, so the expected lines are put in
    // CanonicalIndex order before the comparison.
    std::sort(top.begin(), top.end(), [](const Combination& a, const Combination& b) { return CanonicalIndex(a) < CanonicalIndex(b); });
    EXPECT_EQ(ReadLines(PathOf("six.txt")), top);
    double sum = 0;
    for (const Combination& c : top) sum += Chance(c);
    EXPECT_EQ(Fields(six.out)["SystemCount"], "20");
    ExpectChance(Fields(six.out)["Chance"], sum, "level 6");

    // Level 4: its chance is what the chances command says of its file, and at least the top 20's.
    std::string topText;
    for (const Combination& c : top) topText += FormatSystemLine(c) + "\r\n";
    // The floor is the Chance4 that the chances command gives for the top-20 lines; the level-4
    // system must reach at least that.
    const double floor = std::stod(Fields(RunCli({"chances", Write("top.txt", topText), "--model", model_}).out)["Chance4"]);
    const CliOutcome four = RunCli({"system", profile, "--budget", "20", "--level", "4", "--model", model_, "--seconds", "1", "--out", PathOf("four.txt")});
    ASSERT_EQ(four.exitCode, 0) << four.err;
    const std::vector<Combination> lines = ReadLines(PathOf("four.txt"));
    EXPECT_LE(lines.size(), 20u);
    EXPECT_EQ(Fields(four.out)["SystemCount"], std::to_string(lines.size()));
    // Every line of the level-4 system must be one of the profile's candidates.
    for (const Combination& c : lines) EXPECT_NE(std::find(candidates.begin(), candidates.end(), c), candidates.end());
    const auto again = Fields(RunCli({"chances", PathOf("four.txt"), "--model", model_}).out);
    // The Chance printed by system must agree with what the chances command computes from the same
    // file.
    ExpectChance(Fields(four.out)["Chance"], std::stod(again.at("Chance4")), "level 4");
    // The 1e-13 slack absorbs rounding in the two printed numbers.
    EXPECT_GE(std::stod(Fields(four.out)["Chance"]), floor - 1e-13);
}

TEST_F(ChancesCommands, BadModelsAndArgumentsChangeNothing) {
    const std::string profile = Write("p.kfp", SmallProfile);
    const std::string system = Write("s.txt", "1-0  2-2  0-3  1-1  3-0  0-0  \r\n");
    // badLine gives goals only one number, and missing defines only Positions 1 and 2, so the
    // reader must report Position 3.
    const std::string badLine = Write("bad.ksz", "kombinator-chances 1\nPosition1 = goals 1.45\n");
    const std::string missing = Write("missing.ksz", "kombinator-chances 1\nPosition1 = goals 1 1\nPosition2 = goals 1 1\n");
    const struct {
        std::vector<std::string> args;
        int code;
        std::string err;
    } cases[] = {
        {{"chances", system, "--model", badLine}, 2, badLine + ": line 2: Position1: goals takes 2 numbers (expected home and away goals), found 1\n"},
        {{"chances", system, "--model", missing}, 2, missing + ": Position 3 missing\n"},
        {{"chances", system, "--model", PathOf("none.ksz")}, 2, "Cannot open file " + PathOf("none.ksz") + "\n"},
        {{"chances", PathOf("none.txt"), "--model", model_}, 2, "Cannot open file " + PathOf("none.txt") + "\n"},
        {{"count", profile, "--model", missing, "--out", PathOf("out.txt")}, 2, missing + ": Position 3 missing\n"},
        {{"system", profile, "--budget", "5", "--level", "4", "--model", badLine, "--out", PathOf("out.txt")}, 2, ""},
        {{"chances", system}, 64, ""},
        {{"system", profile, "--budget", "0", "--level", "4", "--model", model_, "--out", PathOf("out.txt")}, 64, ""},
        {{"system", profile, "--budget", "30001", "--level", "4", "--model", model_, "--out", PathOf("out.txt")}, 64, ""},
        {{"system", profile, "--budget", "5", "--level", "2", "--model", model_, "--out", PathOf("out.txt")}, 64, ""},
        {{"system", profile, "--budget", "5", "--level", "4", "--out", PathOf("out.txt")}, 64, ""},
        {{"system", profile, "--budget", "5", "--level", "4", "--guarantee", "4", "--model", model_, "--out", PathOf("out.txt")}, 64, ""},
        {{"system", profile, "--guarantee", "4", "--level", "4", "--out", PathOf("out.txt")}, 64, ""},
        {{"system", profile, "--budget", "5", "--level", "4", "--model", model_, "--out", model_}, 64, ""},
    };
    // An empty err means only the exit code and the outputs are checked.
    for (const auto& c : cases) {
        const CliOutcome r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, c.code) << c.args[0] << " " << c.args.back();
        if (!c.err.empty()) {
            EXPECT_EQ(r.err, c.err);
        }
        EXPECT_EQ(r.out, "") << c.args[0];
        // No case may create out.txt; since all cases share that path, a file left by one case
        // would also fail every later one.
        EXPECT_FALSE(fs::exists(PathOf("out.txt")));
    }
    // The model file must be byte for byte unchanged, including in the case where --out names it.
    EXPECT_EQ(FileBytes(model_), Model);
}

}  // namespace
}  // namespace kombinator::test
