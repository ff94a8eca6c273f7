// Whole-process runs of the system, simulate, check and coupons commands.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "cli_run.h"
#include "model/combination.h"
#include "engine/filter_run.h"
#include "filters/filter_profile.h"
#include "generator/covering/guarantee_bound.h"
#include "generator/covering/guarantee_reduction.h"
#include "io/system_line.h"
#include "report/fault_text.h"
#include "support/temp_folder.h"

namespace kombinator {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// code starts at -1, so an Outcome never filled in cannot pass for a successful exit.
struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

std::string Slurp(const fs::path& path) { return test::FileBytes(path.string()); }

// getline splits only at LF, so each line of a CR LF file keeps its CR. A final LF does not add an
// empty last line.
Lines SplitLines(const std::string& text) {
    Lines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class SystemsCommands : public ::testing::Test {
protected:

    // Converts the shared runner's result to the local Outcome; the default options of RunCli
    // apply.
    Outcome Run(const std::vector<std::string>& args) const {
        const test::CliOutcome o = test::RunCli(args);
        return {o.exitCode, o.out, o.err};
    }
    // Creates parent folders first, so names like "offsets/PX1.txt" work; binary mode keeps the
    // given line ends.
    std::string Write(const std::string& name, std::string_view bytes) const {
        const fs::path path = dir_ / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    // PX1 100, X1X2 50, PY1 200, Y1Y2 30, PYK 10, PYZ 40, PNR 77; returns their folder.
    std::string WriteOffsets() const {
        // Each value goes into its own file named after the offset and ends with CR LF; the
        // distinct values make each offset easy to recognise in the output.
        const std::pair<const char*, const char*> offsets[] = {{"PX1", "100"}, {"X1X2", "50"}, {"PY1", "200"}, {"Y1Y2", "30"},
                                                              {"PYK", "10"},  {"PYZ", "40"},  {"PNR", "77"}};
        for (auto [name, value] : offsets) Write(std::string("offsets/") + name + ".txt", std::string(value) + "\r\n");
        return PathOf("offsets");
    }

    // Declared before dir_, which binds to its path, and members start in declaration order.
    test::TempFolder folder_{"systems-cli"};
    const fs::path& dir_ = folder_.Path();
};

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

TEST_F(SystemsCommands, SystemWritesTheGuaranteeSystemOfTheProfile) {
    const std::string profile = Write("small.kfp", SmallProfile);
    const ProfileReadResult read = ReadFilterProfile(SmallProfile);
    ASSERT_TRUE(read.ok) << FaultInEnglish(read.fault);
    // Both stores are kept on the heap rather than the stack; the same pair serves as the
    // in-process reference for every level.
    auto candidates = std::make_unique<CandidateStore>();
    auto system = std::make_unique<SystemStore>();
    const FilterRunResult run = FilterRun(read.settings, *candidates);
    ASSERT_EQ(run.CandidateCount, 729);

    // For each level from 6 down to 3 the program's file must match, byte for byte with CR LF
    // ends, the system that GuaranteeSystem builds in-process from the same candidates.
    for (int level = 6; level >= 3; --level) {
        const std::string out = PathOf("gw" + std::to_string(level) + ".txt");
        const Outcome o = Run({"system", profile, "--guarantee", std::to_string(level), "--out", out});
        ASSERT_EQ(o.code, 0) << o.err;
        std::int32_t systemCount = 729;
        const Lines expected = GuaranteeSystem(*candidates, 729, level, *system, systemCount);
        EXPECT_EQ(o.out, "CandidateCount: 729\nSystemCount: " + std::to_string(expected.size()) + "\n");
        std::string file;
        for (const std::string& line : expected) file += line + "\r\n";
        EXPECT_EQ(Slurp(out), file) << level;
        // At gw 6 no line covers another, so all 729 stay; any lower level must drop some.
        if (level == 6) {
            EXPECT_EQ(expected.size(), 729u);
        } else {
            EXPECT_LT(expected.size(), 729u);
        }
    }
}

TEST_F(SystemsCommands, SystemOptimiseKeepsTheGuaranteeWithFewerLines) {
    const std::string profile = Write("small.kfp", SmallProfile);
    auto candidates = std::make_unique<CandidateStore>();
    auto system = std::make_unique<SystemStore>();
    ASSERT_EQ(FilterRun(ReadFilterProfile(SmallProfile).settings, *candidates).CandidateCount, 729);
    for (int level = 5; level >= 3; --level) {
        const std::string out = PathOf("opt" + std::to_string(level) + ".txt");
        const Outcome o =
            Run({"system", profile, "--guarantee", std::to_string(level), "--optimise", "--seconds", "1", "--seed", "7", "--out", out});
        ASSERT_EQ(o.code, 0) << o.err;
        const Lines lines = SplitLines(Slurp(out));
        // A ternary product: the program proves the sphere bound, the literature more; the larger one is
        // printed with its source, and no system can be below it.
        std::vector<std::uint32_t> canonical;
        // Candidates are read from 1 to 729, so the store's index starts at 1.
        for (std::int32_t k = 1; k <= 729; ++k) canonical.push_back(CanonicalIndex(candidates->At(k)));
        // The bounds must rise in order sphereCovering <= computed < published <= written lines,
        // and the larger published one is printed with its source.
        const GuaranteeBound bound = GuaranteeLowerBound(canonical, level);
        EXPECT_LE(bound.sphereCovering, bound.computed);
        ASSERT_GT(bound.published, bound.computed) << level;
        ASSERT_NE(bound.publishedBy, nullptr);
        EXPECT_LE(bound.published, static_cast<std::int32_t>(lines.size()));
        EXPECT_EQ(o.out, "CandidateCount: 729\nSystemCount: " + std::to_string(lines.size()) + "\nLowerBound: " +
                             std::to_string(bound.published) + "\nLowerBoundSource: published (" + bound.publishedBy +
                             ")\n");
        std::int32_t documented = 0;
        GuaranteeSystem(*candidates, 729, level, *system, documented);
        // The optimised system may not have more lines than the plain guarantee system counted
        // into documented.
        EXPECT_LE(static_cast<std::int32_t>(lines.size()), documented) << level;
        std::vector<Combination> members;
        for (const std::string& line : lines) {
            // 30 characters of scores plus the CR that SplitLines leaves on each line.
            ASSERT_EQ(line.size(), 31u) << "a line and its CR";
            const SystemLineDigits d = ReadSystemLineDigits(line);
            ASSERT_TRUE(d.ok) << line;
            Combination c;
            // Digits come in home-away pairs: digits 2p and 2p+1 are position p's score.
            for (int p = 0; p < 6; ++p) c.scores[static_cast<std::size_t>(p)] = {d.digits[2 * static_cast<std::size_t>(p)], d.digits[2 * static_cast<std::size_t>(p) + 1]};
            members.push_back(c);
        }
        // Coverage check: every candidate must agree with some member in at least `level`
        // positions.
        for (std::int32_t k = 1; k <= 729; ++k) {
            const Combination c = candidates->At(k);
            EXPECT_TRUE(std::any_of(members.begin(), members.end(), [&](const Combination& m) { return AgreeCount(c, m) >= level; }))
                << "candidate " << k << " at level " << level;
        }
        // std::includes needs both ranges sorted; kept is sorted here, while all is taken in store
        // order, which this check expects to be ascending.
        std::vector<std::uint32_t> all, kept;
        for (std::int32_t k = 1; k <= 729; ++k) all.push_back(CanonicalIndex(candidates->At(k)));
        for (const Combination& m : members) kept.push_back(CanonicalIndex(m));
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(std::adjacent_find(kept.begin(), kept.end()), kept.end()) << "a line repeats";
        EXPECT_TRUE(std::includes(all.begin(), all.end(), kept.begin(), kept.end())) << "a line is no candidate";
    }
    // Refused settings: optimise at gw 6, zero or fractional seconds, a negative seed, and seconds
    // or seed without --optimise. Each must exit 64 before any file is written.
    const struct {
        std::vector<std::string> options;
    } refused[] = {{{"--guarantee", "6", "--optimise"}},
                   {{"--guarantee", "5", "--optimise", "--seconds", "0"}},
                   {{"--guarantee", "5", "--optimise", "--seconds", "1.5"}},
                   {{"--guarantee", "5", "--optimise", "--seed", "-1"}},
                   {{"--guarantee", "5", "--seconds", "5"}},
                   {{"--guarantee", "5", "--seed", "3"}}};
    for (const auto& r : refused) {
        std::vector<std::string> args{"system", profile, "--out", PathOf("refused.txt")};
        args.insert(args.end(), r.options.begin(), r.options.end());
        const Outcome o = Run(args);
        // The option just before the last names the case in a failure message.
        EXPECT_EQ(o.code, 64) << r.options[r.options.size() - 2];
        EXPECT_NE(o.err, "");
        EXPECT_FALSE(fs::exists(PathOf("refused.txt")));
    }
}

// Where no published bound applies (a match with two scores), the bound printed is the program's own.
TEST_F(SystemsCommands, SystemOptimisePrintsAComputedBoundWhereNoPublishedOneApplies) {
    std::string text = SmallProfile;
    const std::string last = "Scores6Allowed = 1-1 2-2 3-1";
    // Dropping 3-1 leaves position 6 with two scores, 3^5*2 = 486 candidates, a mixed product for
    // which only the computed bound is printed.
    text.replace(text.find(last), last.size(), "Scores6Allowed = 1-1 2-2");
    const std::string profile = Write("mixed.kfp", text);
    const Outcome o = Run({"system", profile, "--guarantee", "4", "--optimise", "--seconds", "1", "--out", PathOf("m.txt")});
    ASSERT_EQ(o.code, 0) << o.err;
    const Lines lines = SplitLines(Slurp(PathOf("m.txt")));
    const std::size_t at = o.out.find("LowerBound: ");
    ASSERT_NE(at, std::string::npos) << o.out;
    // 12 is the length of "LowerBound: "; stoi reads the digits and stops at the newline.
    const int bound = std::stoi(o.out.substr(at + 12));
    EXPECT_GE(bound, 1);
    EXPECT_LE(bound, static_cast<int>(lines.size()));
    // The line after the bound must be its source.
    EXPECT_EQ(o.out.substr(o.out.find('\n', at) + 1), "LowerBoundSource: computed\n");
}

// More candidates than the store holds are no longer refused: tests/cli/large_sets_test.cpp runs them.
TEST_F(SystemsCommands, SystemRefusesAProfileWithoutCandidates) {
    // Used only for the usage check at the end: gw 2 is below the lowest level 3 that the other
    // tests use.
    const std::string wide = Write("wide.kfp", "kombinator-filters 1\nTypeMarks = 111 111 111 111 111 111\n"
                                               "TotalGoals = 0 36\nHomeGoals = 0 36\nAwayGoals = 0 36\n");
    // Only 0-0 in Position 1, but at least one goal in total is wanted of... nothing else: 0 candidates.
    const std::string none = Write("none.kfp", "kombinator-filters 1\nTypeMarks = 111 111 111 111 111 111\n"
                                               "TotalGoals = 0 0\nHomeGoals = 0 36\nAwayGoals = 0 36\n"
                                               "Scores1 = on\nScores1Allowed = 1-0\n");
    // Position 1 allows only 1-0, so every combination has at least one goal, while TotalGoals
    // allows only 0: no candidates. This gives exit 4 with no file written.
    for (const std::string& profile : {none}) {
        const Outcome o = Run({"system", profile, "--guarantee", "5", "--out", PathOf("x.txt")});
        EXPECT_EQ(o.code, 4) << profile;
        EXPECT_EQ(o.out, "");
        EXPECT_NE(o.err, "");
        EXPECT_FALSE(fs::exists(PathOf("x.txt")));
    }
    const Outcome bad = Run({"system", Write("bad.kfp", "not a profile\n"), "--guarantee", "5", "--out", PathOf("x.txt")});
    EXPECT_NE(bad.code, 0);
    EXPECT_NE(bad.err, "");
    // The level is checked as a usage error (64) even on a profile that would give candidates.
    EXPECT_EQ(Run({"system", wide, "--guarantee", "2", "--out", PathOf("x.txt")}).code, 64);
}

const Lines CheckSystem = {
    "1-0  2-2  0-3  1-1  3-0  0-0  ",  // 6 hits
    "0-1  0-0  3-0  0-0  0-3  3-3  ",  // 0
    "1-0  2-2  0-3  1-1  0-3  2-2  ",  // 4
    "1-0  2-2  0-3  1-1  3-0  1-1  ",  // 5
    "1-0  2-2  0-3  0-0  0-3  2-2  ",  // 3
    "1-0  2-2  0-3  1-1  0-3  2-2  ",  // 4
};

std::string CrLf(const Lines& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
}

TEST_F(SystemsCommands, CheckPrintsTheHitsOfEveryClass) {
    const std::string file = Write("check.txt", CrLf(CheckSystem));
    const Outcome o = Run({"check", file, "1-0", "2-2", "0-3", "1-1", "3-0", "0-0"});
    ASSERT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.out,
              "Hits6: 1\nHits5: 1\nHits4: 2\nHits3: 1\n"
              "Lista6: 1\nKupon6: 1.1\nLista5: 4\nKupon5: 1.4\nLista4: 3 6\nKupon4: 1.3 2.1\n"
              "Lista3: 5\nKupon3: 1.5\nSound: yes\n");
    EXPECT_EQ(o.err, "");

    // LF line ends read the same; no six hits, no sound; empty classes end at the colon.
    const std::string lf = Write("lf.txt", "0-1  0-0  3-0  0-0  0-3  3-3  \n");
    // The one line matches no position of the result, so every class is empty and Sound is no:
    // Sound follows a six-hit line.
    const Outcome quiet = Run({"check", lf, "1-0", "2-2", "0-3", "1-1", "3-0", "0-0"});
    ASSERT_EQ(quiet.code, 0);
    EXPECT_EQ(quiet.out, "Hits6: 0\nHits5: 0\nHits4: 0\nHits3: 0\nLista6:\nKupon6:\nLista5:\nKupon5:\n"
                         "Lista4:\nKupon4:\nLista3:\nKupon3:\nSound: no\n");
}

// Five scores, a malformed score or an empty one all give the same exit-3 message. A four-goal
// score gives its own message, an unreadable line gives exit 4 with file and line, and a missing
// file or a folder gives exit 2.
TEST_F(SystemsCommands, CheckFailuresReportAndPrintNothing) {
    const std::string good = Write("good.txt", CrLf(CheckSystem));
    const std::string bad = Write("bad.txt", CrLf({CheckSystem[0], "1-0  2-2  0-3  1-1  3-0  0-", CheckSystem[2]}));
    const std::string offset = Write("PX1.txt", "310\r\n");
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string err;
    } cases[] = {
        {{"check", good, "1-0", "2-2", "0-3", "1-1", "3-0"}, 3, "Wprowadź najpierw wszystkie wyniki !\n"},
        {{"check", good, "1-0", "-2", "0-3", "1-1", "3-0", "0-0"}, 3, "Wprowadź najpierw wszystkie wyniki !\n"},
        {{"check", good, "1-0", "2-2", "0-3", "1-1", "3-0", "0-"}, 3, "Wprowadź najpierw wszystkie wyniki !\n"},
        {{"check", good, "1-0", "2-2", "0-3", "", "3-0", "0-0"}, 3, "Wprowadź najpierw wszystkie wyniki !\n"},
        {{"check", good, "1-0", "2-2", "0-3", "1-4", "3-0", "0-0"}, 3,
         "Liczba bramek w każdej pozycji nie może przekraczać trzech  !\n"},
        {{"check", bad, "1-0", "2-2", "0-3", "1-1", "3-0", "0-0"}, 4,
         bad + ": line 2: not a system line: '1-0  2-2  0-3  1-1  3-0  0-' ('' is not a valid integer value)\n"},
        {{"check", offset, "1-0", "2-2", "0-3", "1-1", "3-0", "0-0"}, 4,
         offset + ": line 1: not a system line: '310' ('' is not a valid integer value)\n"},
        {{"check", PathOf("missing.txt"), "1-0", "2-2", "0-3", "1-1", "3-0", "0-0"}, 2,
         "Cannot open file " + PathOf("missing.txt") + "\n"},
        {{"check", dir_.string(), "1-0", "2-2", "0-3", "1-1", "3-0", "0-0"}, 2, "Cannot open file " + dir_.string() + "\n"},
    };
    // Every failure must leave standard output empty, so nothing is half-printed.
    for (const Case& c : cases) {
        const Outcome o = Run(c.args);
        EXPECT_EQ(o.code, c.code) << c.args[1] << " " << c.args.back();
        EXPECT_EQ(o.err, c.err) << c.args[1] << " " << c.args.back();
        EXPECT_EQ(o.out, "");
    }
    // A single score argument is a usage error (64), unlike the five scores above, which reach the
    // exit-3 check.
    EXPECT_EQ(Run({"check", good, "12-0"}).code, 64);
}

TEST_F(SystemsCommands, SimulateIsRepeatableAndKeepsLinesApart) {
    const std::string profile = Write("small.kfp", SmallProfile);
    const std::string first = PathOf("sim1.txt"), second = PathOf("sim2.txt");
    // The same seed and settings are run twice; the output and file must match.
    const Outcome a = Run({"simulate", profile, "--count", "40", "--distance", "3", "--seconds", "5", "--seed", "123", "--out", first});
    const Outcome b = Run({"simulate", profile, "--count", "40", "--distance", "3", "--seconds", "5", "--seed", "123", "--out", second});
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(Slurp(first), Slurp(second));
    Lines lines = SplitLines(Slurp(first));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(a.out, "SystemCount: " + std::to_string(lines.size()) + "\n");
    // The count is an upper limit; within the time limit fewer lines may be drawn.
    EXPECT_LE(lines.size(), 40u);
    std::vector<std::array<std::uint8_t, 12>> digits;
    for (std::string& line : lines) {
        // Each line must end in CR, which is removed before parsing.
        ASSERT_EQ(line.back(), '\r');
        line.pop_back();
        const SystemLineDigits d = ReadSystemLineDigits(line);
        ASSERT_TRUE(d.ok);
        digits.push_back(d.digits);
    }
    for (std::size_t i = 0; i < digits.size(); ++i)
        for (std::size_t j = i + 1; j < digits.size(); ++j) {
            int same = 0;
            for (int p = 0; p < 6; ++p)
                same += digits[i][2 * p] == digits[j][2 * p] && digits[i][2 * p + 1] == digits[j][2 * p + 1];
            EXPECT_LE(same, 3);
        }

    // Another seed draws another system; the count may be reached.
    const Outcome other = Run({"simulate", profile, "--count", "3", "--distance", "1", "--seconds", "5", "--seed", "7", "--out", second});
    EXPECT_EQ(other.out, "SystemCount: 3\n");

    // A missing count is refused with exit 3 and the generator's message; a blank seconds value
    // gets the time-limit message.
    const Outcome noCount = Run({"simulate", profile, "--distance", "1", "--seconds", "5", "--seed", "7", "--out", second});
    EXPECT_EQ(noCount.code, 3);
    EXPECT_EQ(noCount.err, "Nie ustalona liczba kombinacji w systemie !\n");
    const Outcome noTime = Run({"simulate", profile, "--count", "5", "--seconds", " ", "--distance", "1", "--seed", "7", "--out", second});
    EXPECT_EQ(noTime.err, "Nie ustalony limit czasu pracy generatora !\n");
}

// Seven lines make two coupons of up to five lines: 5 on the first and 2 on the second, which is
// why --to 3 is refused below.
const char* SevenLines =
    "1-0  2-2  0-3  1-1  3-0  0-0  \r\n0-0  0-0  0-0  0-0  0-0  0-0  \r\n1-1  1-1  1-1  1-1  1-1  1-1  \r\n"
    "2-2  2-2  2-2  2-2  2-2  2-2  \r\n3-3  3-3  3-3  3-3  3-3  3-3  \r\n0-1  0-1  0-1  0-1  0-1  0-1  \r\n"
    "3-2  3-2  3-2  3-2  3-2  3-2  \r\n";

TEST_F(SystemsCommands, CouponsPrintEveryTextInDrawingOrder) {
    const std::string offsets = WriteOffsets();
    const std::string system = Write("seven.txt", SevenLines);
    const Outcome o = Run({"coupons", system, "--offsets", offsets, "--from", "1", "--to", "2", "--z", "3"});
    ASSERT_EQ(o.code, 0) << o.err;
    const Lines lines = SplitLines(o.out);
    // Coupon 1: a header, 5 lines * 12 marks = 60, and a closing line. Coupon 2: a header, 2 * 12
    // = 24 marks, and a closing line. The one lone line between them is also counted, giving 88 in
    // all.
    ASSERT_EQ(lines.size(), 1u + 60u + 1u + 1u + 24u + 1u);
    // The header carries 10 and 77, the PYK and PNR values written by WriteOffsets, and ends with
    // the coupon number.
    EXPECT_EQ(lines[0], "page 1 10 77 1");
    EXPECT_EQ(lines[1], "page 1 150 200 ***");  // row 0: 0 away goals of the first line
    EXPECT_EQ(lines[61], "page 1 450 980 $$$");
    EXPECT_EQ(lines[62], "page 2 10 77 2");
    EXPECT_EQ(lines.back(), "page 2 450 980 $$$");

    // The test page needs no system file: only offsets, giving 245 lines.
    const Outcome test = Run({"coupons", "--offsets", offsets, "--test"});
    ASSERT_EQ(test.code, 0) << test.err;
    const Lines page = SplitLines(test.out);
    ASSERT_EQ(page.size(), 245u);
    EXPECT_EQ(page[0], "page 1 10 77 TEST");
    EXPECT_EQ(page[244], "page 1 550 980 $$$");
}

TEST_F(SystemsCommands, CouponsRefuseBeforePrintingAnything) {
    const std::string offsets = WriteOffsets();
    const std::string system = Write("seven.txt", SevenLines);
    const std::string badLine = Write("bad.txt", std::string(SevenLines) + "1-0  2-2  0-3  1-1  3-0  x-0  \r\n");
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string err;
    } cases[] = {
        {{"coupons", system, "--offsets", offsets, "--to", "1"}, 3, "Nie ustalony zakres wydruku !\n"},
        {{"coupons", system, "--offsets", offsets, "--from", "0", "--to", "0"}, 3, "Kupon zerowy nie istnieje !\n"},
        {{"coupons", system, "--offsets", offsets, "--from", "2", "--to", "1"}, 3, "Zakres dolny przewyższa zakres górny !\n"},
        {{"coupons", system, "--offsets", offsets, "--from", "1", "--to", "3"}, 3, "Górny zakres poza dopuszczalnym limitem !\n"},
        {{"coupons", badLine, "--offsets", offsets, "--from", "1", "--to", "2"}, 4,
         badLine + ": line 8: not a system line: '1-0  2-2  0-3  1-1  3-0  x-0  ' ('x' is not a valid integer value)\n"},
        {{"coupons", PathOf("none.txt"), "--offsets", offsets, "--from", "1", "--to", "1"}, 2,
         "Cannot open file " + PathOf("none.txt") + "\n"},
        {{"coupons", system, "--offsets", PathOf("nowhere"), "--from", "1", "--to", "1"}, 2,
         PathOf("nowhere") + "/PX1.txt: File not found\n"},
    };
    // Each refusal happens before printing: no stdout, and the code and message are checked
    // exactly.
    for (const Case& c : cases) {
        const Outcome o = Run(c.args);
        EXPECT_EQ(o.code, c.code) << c.args[1];
        EXPECT_EQ(o.err, c.err) << c.args[1];
        EXPECT_EQ(o.out, "");
    }
    // Only PYK is overwritten; a space inside the number makes the whole text unreadable, and it
    // is shown in the message.
    Write("offsets/PYK.txt", "1 0\r\n");
    const Outcome badOffset = Run({"coupons", "--offsets", offsets, "--test"});
    EXPECT_EQ(badOffset.code, 2);
    EXPECT_EQ(badOffset.err, offsets + "/PYK.txt: '1 0' is not a valid integer value\n");
}

// Every command that reads a system file refuses one that is not a system as the window's
// Otwórz does, naming the file and its first bad line, before it prints anything: a score above
// 3 or an empty line is refused too, not only a line without digits.
TEST_F(SystemsCommands, EveryCommandReadingASystemRefusesAFileThatIsNotOne) {
    const std::string offsets = WriteOffsets();
    const std::string model = Write("model.ksz", "kombinator-chances 1\n"
                                                 "Position1 = goals 1 1\nPosition2 = goals 1 1\nPosition3 = goals 1 1\n"
                                                 "Position4 = goals 1 1\nPosition5 = goals 1 1\nPosition6 = goals 1 1\n");
    const std::string good = "1-0  2-2  0-3  1-1  3-0  0-0  ";
    const struct {
        std::string name, bytes;
        std::string reason;  // after "FILE: "
    } files[] = {
        {"PX1.txt", "310\r\n", "line 1: not a system line: '310' ('' is not a valid integer value)"},
        {"four.txt", good + "\r\n1-0  2-2  0-3  1-1  4-0  0-0  \r\n",
         "line 2: not a system line: '1-0  2-2  0-3  1-1  4-0  0-0  ' (a score above 3 goals)"},
        {"gap.txt", good + "\r\n\r\n" + good + "\r\n", "line 2: not a system line: '' ('' is not a valid integer value)"},
    };
    // Each entry builds one command's arguments for a given system path, so every bad file goes
    // through all four commands.
    const std::function<Lines(const std::string&)> commands[] = {
        [](const std::string& f) { return Lines{"check", f, "1-0", "2-2", "0-3", "1-1", "3-0", "0-0"}; },
        [&](const std::string& f) { return Lines{"coupons", f, "--offsets", offsets, "--from", "1", "--to", "1"}; },
        [](const std::string& f) { return Lines{"analyse", f, "--all", "--guarantee", "4"}; },
        [&](const std::string& f) { return Lines{"chances", f, "--model", model}; },
    };
    for (const auto& file : files) {
        const std::string path = Write(file.name, file.bytes);
        for (const auto& command : commands) {
            const Lines args = command(path);
            const Outcome o = Run(args);
            EXPECT_EQ(o.code, 4) << args[0] << " " << file.name;
            // The message is the path, ": ", then the reason, the same for every command.
            EXPECT_EQ(o.err, path + ": " + file.reason + "\n") << args[0];
            EXPECT_EQ(o.out, "") << args[0] << " " << file.name;
        }
    }
}

}  // namespace
}  // namespace kombinator
