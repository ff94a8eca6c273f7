// kombinator-cli value as a whole process: its lines, its figures against the core's, its faults.
#include <cmath>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "cli_run.h"
#include "generator/value/value.h"
#include "io/chances_file.h"
#include "io/prize_file.h"
#include "io/system_file.h"
#include "support/temp_folder.h"

namespace kombinator::test {
namespace {

const std::string Model =
    "kombinator-chances 1\n"
    "Position1 = goals 1.6 0.9\nPosition2 = goals 1.1 1.2\nPosition3 = odds 1.8 3.5 4.5\n"
    "Position4 = goals 0.8 1.5\nPosition5 = goals 1.3 1.3\nPosition6 = goals 1.9 1.0\n"
    "Public1 = signs 60 25 15\nPublic4 = goals 30 40 20 10 35 40 18 7\n";
// Every row ends in two spaces and CRLF, so the CLI parser must accept both. The second and third
// rows are the same, which is why SelfSharing must come out above zero.
const std::string System = "1-0  2-2  0-3  1-1  3-0  0-0  \r\n1-0  1-1  2-1  0-0  1-0  2-1  \r\n1-0  1-1  2-1  0-0  1-0  2-1  \r\n";

class ValueCommand : public ::testing::Test {
protected:
    // The file is written in binary mode so the CRLF endings reach the CLI unchanged. The
    // temporary stream is flushed and closed at the end of its statement, before the path is
    // returned.
    std::string Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder_.Path() / name, std::ios::binary) << bytes;
        return folder_.PathOf(name);
    }
    // KOMBINATOR_EXAMPLES is a build-time macro naming the folder of shipped example files.
    std::string Examples(const std::string& name) const { return std::string(KOMBINATOR_EXAMPLES) + "/" + name; }
    TempFolder folder_{"value-cli"};
};

// getline drops each '\n', so output ending in a newline gives no empty last element, and the
// count check below sees exactly the printed rows.
std::vector<std::string> Lines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A printed figure: plain decimals (no exponent), at least 9 significant digits, the core's value.
void ExpectFigure(const std::string& printed, double expected, const std::string& what) {
    // Counting starts at the first nonzero digit, so leading zeros are not significant:
    // "0.000123456789" has 9. For an expected 0 the digit check is skipped and the relative
    // tolerance below becomes 0, so the printed text must parse to exactly 0.
    EXPECT_EQ(printed.find_first_of("eE"), std::string::npos) << what << ": " << printed;
    if (expected != 0) {
        const std::size_t first = printed.find_first_of("123456789");
        ASSERT_NE(first, std::string::npos) << what;
        std::size_t digits = 0;
        for (std::size_t i = first; i < printed.size(); ++i) digits += std::isdigit(static_cast<unsigned char>(printed[i])) ? 1 : 0;
        EXPECT_GE(digits, 9u) << what << ": " << printed;
    }
    EXPECT_NEAR(std::stod(printed), expected, 1e-9 * std::abs(expected)) << what << ": " << printed;
}

TEST_F(ValueCommand, PrintsTheSystemsFiguresAndALinePerLine) {
    const std::string model = Write("m.ksz", Model), system = Write("s.txt", System);
    const std::string prizes = Examples("exact-score-pool.knw");
    // The CLI runs as a whole process. Its figures are then recomputed in-process through the core
    // calls below and compared with what it printed.
    const CliOutcome r = RunCli({"value", system, "--model", model, "--prizes", prizes, "--lines"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const ChancesModel m = ReadChancesFile(model).model;
    const PrizeRules rules = ReadPrizeFile(prizes).value();
    // The same three rows without trailing spaces or CRLF, so the CLI's parsing must give the same
    // lines as the core parser.
    std::vector<AnalysisLine> lines = AnalysisLines(*ParseSystemLines({"1-0  2-2  0-3  1-1  3-0  0-0", "1-0  1-1  2-1  0-0  1-0  2-1",
                                                                       "1-0  1-1  2-1  0-0  1-0  2-1"}));
    const SystemValue v = AnalyseValue(lines, ModelChances(m), PublicChances(m), rules);
    const std::vector<std::string> out = Lines(r.out);
    // 17 = one "Lines" row, eight figure rows, five class rows (6 down to 2) and three line rows.
    ASSERT_EQ(out.size(), 17u) << r.out;
    const std::pair<std::string, double> expected[] = {
        {"Cost", v.cost},           {"ExpectedReturn", v.expectedReturn}, {"ReturnToCost", v.ReturnToCost()},
        {"ChanceOfProfit", v.chanceOfProfit}, {"SelfSharing", v.selfSharing}, {"Return50", v.quantiles[0]},
        {"Return90", v.quantiles[1]}, {"Return99", v.quantiles[2]},
    };
    EXPECT_EQ(out[0], "Lines: 3");
    // out[0] is the "Lines: 3" row, so figure i sits on row i + 1, with its name and ": " before
    // the number.
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const std::string head = expected[i].first + ": ";
        ASSERT_EQ(out[i + 1].substr(0, head.size()), head);
        ExpectFigure(out[i + 1].substr(head.size()), expected[i].second, expected[i].first);
    }
    EXPECT_GT(v.selfSharing, 0);  // two lines the same
    // Class rows run from 6 down to 2 on rows 9 to 13: k = 6 gives row 9 and k = 2 gives row 13.
    // Each row has seven tokens, "ClassK:", "Chance", value, "Return", value, "CoWinners", value,
    // and the labels joined must read as below.
    for (int k = 6; k >= 2; --k) {
        std::istringstream row(out[static_cast<std::size_t>(9 + 6 - k)]);
        std::string head, chance, c, ret, rv, co, cv;
        row >> head >> chance >> c >> ret >> rv >> co >> cv;
        EXPECT_EQ(head + chance + ret + co, "Class" + std::to_string(k) + ":ChanceReturnCoWinners");
        // v.classes is indexed by the class number itself, not by row position.
        const ClassValue& cl = v.classes[static_cast<std::size_t>(k)];
        ExpectFigure(c, cl.chance, head);
        ExpectFigure(rv, cl.expected, head);
        ExpectFigure(cv, cl.coWinners, head);
    }
    // The line rows: the scores as written, then the figures of each line alone.
    EXPECT_EQ(out[14].substr(0, 46), "Line1: 1-0  2-2  0-3  1-1  3-0  0-0 Chance6 0.");
    // The second line is scored on its own with the same chances and rules, to check the per-line
    // figures on row 15.
    const LineValue second = AnalyseLineValue(lines[1], 3, ModelChances(m), PublicChances(m), rules);
    const std::string& row = out[15];
    // " Return " is 8 characters long, so the number is the text between its end and " Ratio6".
    ExpectFigure(row.substr(row.find(" Return ") + 8, row.find(" Ratio6") - row.find(" Return ") - 8), second.expectedReturn, "line 2");
    ExpectFigure(row.substr(row.find(" CoWinners6 ") + 12), second.coWinners6, "line 2");
    EXPECT_EQ(out[15].substr(out[15].find(" Chance6")), out[16].substr(out[16].find(" Chance6")));
}

TEST_F(ValueCommand, RefusesBadInputWithTheExitCodesOfEveryCommand) {
    const std::string model = Write("m.ksz", Model), system = Write("s.txt", System);
    const std::string prizes = Examples("exact-score-pool.knw");
    const std::string badPrizes = Write("bad.knw", "kombinator-prizes 1\nPrice = 2\nLinesSold = 100\nShare6 = 70\nShare5 = 40\n");
    // A valid prizes file that only sets Merge = on. It is refused with its own exit code 3 rather
    // than as a file fault.
    const std::string merged = Write("merge.knw", "kombinator-prizes 1\nPrice = 2\nLinesSold = 100\nShare6 = 50\nMerge = on\n");
    const std::string badModel = Write("bad.ksz", Model + "Public2 = signs 0 0 0\n");
    const std::string badSystem = Write("bad.txt", "1-0  2-2  0-3  1-1  3-0  0-0  \nhello\n");
    const struct {
        std::vector<std::string> args;
        int exit;
        std::string error;
    } cases[] = {
        {{"value", system, "--model", model}, 64, "kombinator-cli value: missing --prizes FILE"},
        {{"value", system, "--prizes", prizes}, 64, "kombinator-cli value: missing --model FILE"},
        {{"value", system, "--model", model, "--prizes", badPrizes}, 2,
         badPrizes + ": line 5: Share5: the shares add up to 110 per cent, above 100"},
        {{"value", system, "--model", badModel, "--prizes", prizes}, 2, badModel + ": line 10: Public2: all shares are zero"},
        {{"value", system, "--model", model, "--prizes", merged}, 3,
         merged + ": Merge = on: the value figures do not count merged classes; set Merge = off"},
        {{"value", badSystem, "--model", model, "--prizes", prizes}, 4, badSystem + ": line 2: not a system line"},
        {{"value", system, "--model", model, "--prizes", folder_.PathOf("none.knw")}, 2,
         "Cannot open file " + folder_.PathOf("none.knw")},
    };
    // Only the start of stderr is compared, so text after the message does not matter. stdout must
    // stay empty on every failure.
    for (const auto& c : cases) {
        const CliOutcome r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, c.exit) << c.error;
        EXPECT_EQ(r.err.substr(0, c.error.size()), c.error);
        EXPECT_EQ(r.out, "") << c.error;
    }
    // The help text must list the value command's usage.
    const CliOutcome help = RunCli({"--help"});
    EXPECT_NE(help.out.find("value SYSTEMFILE --model FILE --prizes FILE [--lines]"), std::string::npos);
}

}  // namespace
}  // namespace kombinator::test
