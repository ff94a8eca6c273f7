// kombinator-cli as a whole process: the dispatcher and the count command.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli_run.h"
#include "support/temp_folder.h"

namespace kombinator::test {
namespace {

namespace fs = std::filesystem;

const std::string Profiles = std::string(KOMBINATOR_TEST_DATA) + "/profiles/";
const std::string Examples = std::string(KOMBINATOR_EXAMPLES) + "/";

// Each test gets its own TempFolder named "count"; PathOf gives a file name inside it and Write
// stores bytes there in binary mode, so "\r\n" stays as given.
class CountCommand : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    void Write(const std::string& path, const std::string& bytes) const {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    test::TempFolder folder_{"count"};
    const fs::path& dir_ = folder_.Path();
};

// The 64 Combinations whose every Position is 0-0 or 1-1, in canonical order, as system lines.
std::string SixtyFourDrawLines() {
    std::string text;
    for (int n = 0; n < 64; ++n) {
        // Bit 5 - p of n picks 1-1 for Position p + 1, so Position 1 changes slowest as n rises,
        // written in the same CRLF system-line form count saves.
        for (int p = 0; p < 6; ++p) text += (n >> (5 - p) & 1) ? "1-1  " : "0-0  ";
        text += "\r\n";
    }
    return text;
}

TEST_F(CountCommand, PrintsTheCountAndSavesTheCandidatesAsSystemLines) {
    const std::string file = PathOf("draws.txt");
    // The option is given once as two arguments after the profile and once as --candidates=FILE
    // before it; both forms must give the same result.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"count", Examples + "two-draws-per-position.kfp", "--candidates", file},
          std::vector<std::string>{"count", "--candidates=" + file, Examples + "two-draws-per-position.kfp"}}) {
        // Removing the file means the second pass cannot pass on the bytes the first one left.
        fs::remove(file);
        const CliOutcome r = RunCli(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, "CandidateCount: 64\n");
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(FileBytes(file), SixtyFourDrawLines());
    }
}

// --out is the name that says what count does with the file; --candidates, its older name, stays.
TEST_F(CountCommand, OutSavesTheSameFileAsCandidates) {
    const std::string profile = Examples + "home-favourites.kfp";
    const std::string viaOut = PathOf("out.txt"), viaCandidates = PathOf("candidates.txt");
    // Both runs add --funnel, so the whole printed text, not just the count line, must be the same
    // for --out and --candidates.
    const CliOutcome a = RunCli({"count", profile, "--out", viaOut, "--funnel"});
    const CliOutcome b = RunCli({"count", profile, "--candidates", viaCandidates, "--funnel"});
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(b.exitCode, 0) << b.err;
    EXPECT_EQ(a.out, b.out);
    // rfind with position 0 is a starts-with check: the output must begin with the count line.
    EXPECT_EQ(a.out.rfind("CandidateCount: 3466\n", 0), 0u) << a.out;
    // Each saved line is 32 bytes: six scores of five characters ("d-d  ") plus CRLF.
    EXPECT_EQ(FileBytes(viaOut).size(), 3466u * 32u);
    EXPECT_EQ(FileBytes(viaOut), FileBytes(viaCandidates));

    // What count --out writes is what analyse --candidates reads.
    const CliOutcome analysed = RunCli({"analyse", viaOut, "--candidates", viaOut, "--guarantee", "6"});
    EXPECT_EQ(analysed.exitCode, 0) << analysed.err;
    EXPECT_NE(analysed.out.find("Outcomes: 3466\n"), std::string::npos) << analysed.out;
}

TEST_F(CountCommand, OutIsRefusedLikeCandidates) {
    const std::string profile = Examples + "two-draws-per-position.kfp";
    const std::string copy = PathOf("copy.kfp"), kept = PathOf("kept.txt");
    fs::copy_file(profile, copy);
    Write(kept, "an older system\r\n");
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string err;  // the start of standard error
    };
    // The cases cover both options at once, an output that would overwrite the profile, a missing
    // value, a repeated --out, a rejected profile and an output folder that does not exist.
    const Case cases[] = {
        {{"count", profile, "--out", kept, "--candidates", PathOf("b.txt")}, 64,
         "kombinator-cli count: give --out FILE or --candidates FILE, not both"},
        {{"count", copy, "--out", copy}, 64, "kombinator-cli count: the candidates file would replace the profile"},
        {{"count", profile, "--out"}, 64, "kombinator-cli count: "},
        {{"count", profile, "--out", kept, "--out", PathOf("b.txt")}, 64, "kombinator-cli count: "},
        {{"count", Profiles + "incomplete-ri.kfp", "--out", kept}, 3, "Panel - Typy ogólne: Nie ustalone szablony RI !"},
        {{"count", profile, "--out", PathOf("no-such-folder/c.txt")}, 1,
         "Cannot create file " + PathOf("no-such-folder/c.txt")},
    };
    for (const Case& c : cases) {
        const CliOutcome r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.err;
        // Only the start of standard error is fixed, because the text after it is free to change.
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
        EXPECT_EQ(r.out, "") << c.err;
    }
    // None of the refused runs may change the copied profile or the older file, or create b.txt.
    EXPECT_EQ(FileBytes(copy), FileBytes(profile));
    EXPECT_EQ(FileBytes(kept), "an older system\r\n");
    EXPECT_FALSE(fs::exists(PathOf("b.txt")));
}

TEST_F(CountCommand, CountsAboveTheStoreKeepTheFirst30000InCanonicalOrder) {
    const std::string file = PathOf("many.txt");
    const CliOutcome r = RunCli({"count", Profiles + "over-capacity.kfp", "--candidates", file});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.out.rfind("CandidateCount: ", 0), 0u);
    // substr(16) skips the 16 characters of "CandidateCount: ", leaving the full count, which must
    // exceed what is saved.
    EXPECT_GT(std::stol(r.out.substr(16)), 30000);
    const std::string bytes = FileBytes(file);
    // Only 30000 lines of 32 bytes are saved, whatever the printed count.
    ASSERT_EQ(bytes.size(), 30000u * 32u);
    std::string previous;
    for (std::size_t at = 0; at < bytes.size(); at += 32) {
        const std::string line = bytes.substr(at, 30);
        ASSERT_EQ(bytes.substr(at + 30, 2), "\r\n");
        int home = 0, away = 0;
        for (int p = 0; p < 6; ++p) {
            home += line[5 * p] - '0';
            away += line[5 * p + 2] - '0';
            // Each score is a digit, '-', a digit and two spaces, so the digits stand at fixed
            // columns.
            ASSERT_EQ(line.substr(5 * p + 1, 1) + line.substr(5 * p + 3, 2), "-  ") << line;
        }
        // Start-up goal ranges: home and away goals 7 to 9 each.
        ASSERT_TRUE(home >= 7 && home <= 9 && away >= 7 && away <= 9) << line;
        ASSERT_LT(previous, line);  // digits stand at fixed places, so text order is canonical order
        previous = line;
    }
    // The first saved line is fixed, which pins down where the canonical order starts.
    EXPECT_EQ(bytes.substr(0, 30), "0-0  0-0  0-0  1-1  3-3  3-3  ");
}

TEST_F(CountCommand, NoCandidatesGiveAnEmptyFile) {
    const std::string file = PathOf("none.txt");
    Write(file, "an older system\r\n");
    const CliOutcome r = RunCli({"count", Profiles + "none-pass.kfp", "--candidates", file});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "CandidateCount: 0\n");
    // A profile that nothing passes still replaces the older file, leaving it empty, and exits 0.
    EXPECT_EQ(FileBytes(file), "");
}

TEST_F(CountCommand, ExamplesGiveTheirCounts) {
    const std::pair<const char*, const char*> cases[] = {
        {"two-draws-per-position.kfp", "64"},
        {"home-favourites.kfp", "3466"},
        {"weekend-coupon.kfp", "15981"},
    };
    for (const auto& [name, count] : cases) {
        const CliOutcome r = RunCli({"count", Examples + name});
        EXPECT_EQ(r.exitCode, 0) << name << ": " << r.err;
        EXPECT_EQ(r.out, "CandidateCount: " + std::string(count) + "\n") << name;
    }
}

// Failures leave the candidates file alone and print nothing on standard output.
TEST_F(CountCommand, RefusedRunsReportOnStandardErrorWithTheirExitCode) {
    const std::string file = PathOf("kept.txt");
    const std::string missing = PathOf("missing.kfp");
    const std::string folder = dir_.string();
    struct Case {
        std::string profile;
        int exitCode;
        std::string err;
    };
    // Rejected profiles exit with 3 and print the panel message; an unknown key, a missing file
    // and a folder given as the profile exit with 2.
    const Case cases[] = {
        {Profiles + "header-only.kfp", 3, "Panel - Typy ogólne: W każdej pozycji minimum jeden typ podstawowy !\n"},
        {Profiles + "incomplete-ri.kfp", 3, "Panel - Typy ogólne: Nie ustalone szablony RI !\n"},
        {Profiles + "unknown-key.kfp", 2, Profiles + "unknown-key.kfp: line 3: unknown key 'Colour'\n"},
        {missing, 2, "Cannot open file " + missing + "\n"},
        {folder, 2, "Cannot open file " + folder + "\n"},
    };
    for (const Case& c : cases) {
        // The kept file is rewritten before each case, so every case shows on its own that it left
        // the file alone.
        Write(file, "an older system\r\n");
        const CliOutcome r = RunCli({"count", c.profile, "--candidates", file});
        EXPECT_EQ(r.exitCode, c.exitCode) << c.profile;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "") << c.profile;
        EXPECT_EQ(FileBytes(file), "an older system\r\n") << c.profile;
    }
}

TEST_F(CountCommand, AnUnwritableCandidatesFileIsAFailure) {
    // The parent folder does not exist, so the file cannot be created and the run exits with 1 and
    // prints nothing on standard output.
    const std::string file = PathOf("no-such-folder/c.txt");
    const CliOutcome r = RunCli({"count", Examples + "two-draws-per-position.kfp", "--candidates", file});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Cannot create file " + file + "\n");
    EXPECT_EQ(r.out, "");
}

TEST_F(CountCommand, BadArgumentsPrintAShortUsage) {
    const std::string profile = Examples + "two-draws-per-position.kfp";
    const std::string copy = PathOf("copy.kfp");
    fs::copy_file(profile, copy);
    // Each case is an argument error: no command, an unknown command or option, a missing profile
    // or value, a repeated option, or an output that would replace the profile; all must exit with
    // 64 and print the usage.
    const std::vector<std::string> cases[] = {
        {},
        {"bogus"},
        {"--bogus"},
        {"count"},
        {"count", profile, profile},
        {"count", profile, "--candidates"},
        {"count", profile, "--candidates="},
        {"count", profile, "--frobnicate"},
        {"count", profile, "--candidates", PathOf("a"), "--candidates", PathOf("b")},
        {"count", copy, "--candidates", copy},  // would destroy the profile
    };
    for (const std::vector<std::string>& args : cases) {
        const CliOutcome r = RunCli(args);
        // Only the first argument is shown in failure messages, which keeps long temporary paths
        // out of them.
        const std::string shown = args.empty() ? "(none)" : args[0] + (args.size() > 1 ? " ..." : "");
        EXPECT_EQ(r.exitCode, 64) << shown;
        EXPECT_NE(r.err.find("usage: kombinator-cli "), std::string::npos) << shown << ": " << r.err;
        EXPECT_EQ(r.out, "") << shown;
    }
    EXPECT_EQ(FileBytes(copy), FileBytes(profile));
    // The repeated --candidates case must fail before any file is written.
    EXPECT_FALSE(fs::exists(PathOf("a")));
}

TEST_F(CountCommand, HelpExplainsTheCommands) {
    const CliOutcome all = RunCli({"--help"});
    EXPECT_EQ(all.exitCode, 0);
    EXPECT_EQ(all.err, "");
    for (const char* synopsis : {"count PROFILE [--out FILE]", "system PROFILE", "simulate PROFILE",
                                 "check SYSTEMFILE", "coupons SYSTEMFILE"}) {
        EXPECT_NE(all.out.find(synopsis), std::string::npos) << synopsis;
        // The command name is the synopsis up to its first space, and that command's own --help
        // must print the same synopsis after "usage: kombinator-cli ".
        const std::string name = std::string(synopsis).substr(0, std::string(synopsis).find(' '));
        const CliOutcome one = RunCli({name, "--help"});
        EXPECT_EQ(one.exitCode, 0) << name;
        EXPECT_NE(one.out.find("usage: kombinator-cli " + std::string(synopsis)), std::string::npos) << one.out;
    }
    // count's help must also describe the line it prints and name both forms of the output option.
    const CliOutcome one = RunCli({"count", "--help"});
    EXPECT_EQ(one.exitCode, 0);
    EXPECT_NE(one.out.find("CandidateCount: N"), std::string::npos) << one.out;
    EXPECT_NE(one.out.find("--out FILE"), std::string::npos);
    EXPECT_NE(one.out.find("--candidates FILE"), std::string::npos);
}

}  // namespace
}  // namespace kombinator::test
