/*
 * Tests the results archive, a text file with one round's six scores per line. ReadResultsArchive
 * and ParseResultsArchive accept a line either in the fixed system-line form or as scores apart by
 * any blanks. They report the first bad line with its number, kind and text, and return no
 * outcomes. AppendToResultsArchive reads the archive first. It refuses when any line is bad or the
 * new round equals the last one, and otherwise adds the round, leaving every line ending in CR LF.
 * The Polish helper renames the fault's file so the window's words can be checked for a chosen
 * path.
 */
#include "io/results_archive.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "io/system_line.h"
#include "report/fault_text.h"
#include "support/temp_folder.h"

namespace kombinator {
namespace {

namespace fs = std::filesystem;

// The fault as the window says it, naming the archive as the player sees it.
std::string Polish(Fault fault, const std::string& shownPath) {
    // The fault comes by value, so naming it for display leaves the caller's fault as it was.
    fault.file = shownPath;
    return FaultInPolish(fault);
}

// A fixed number for each n: the product wraps modulo 2^32 before being reduced to a canonical
// index. The tests rely on Round(1) and Round(2) differing.
Combination Round(std::uint32_t n) { return CombinationFromCanonical(n * 2654435761u % CombinationCount); }

class ResultsArchiveFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The file is not created here; the first test asserts it does not exist yet.
        path_ = (dir_ / "archiwum.txt").string();
    }
    void WriteBytes(std::string_view bytes) const {
        std::ofstream(path_, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::string Bytes() const {
        // The whole file as bytes, or an empty string when it cannot be opened.
        std::ifstream in(path_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    test::TempFolder folder_{"archive"};
    const fs::path& dir_ = folder_.Path();
    std::string path_;
};

TEST_F(ResultsArchiveFile, AppendCreatesTheFileAddsRoundsAndRefusesTheSameRoundTwiceInARow) {
    ASSERT_FALSE(fs::exists(path_));
    ArchiveAppendResult r = AppendToResultsArchive(path_, Round(1));
    EXPECT_EQ(r.outcome, ArchiveAppend::Appended);
    EXPECT_EQ(r.rounds, 1);
    EXPECT_EQ(Bytes(), FormatSystemLine(Round(1)) + "\r\n");

    // Equal to the last round: SameRound, the count stays 1 and the bytes are untouched.
    r = AppendToResultsArchive(path_, Round(1));
    EXPECT_EQ(r.outcome, ArchiveAppend::SameRound);
    EXPECT_EQ(r.rounds, 1);
    EXPECT_EQ(Bytes(), FormatSystemLine(Round(1)) + "\r\n");

    EXPECT_EQ(AppendToResultsArchive(path_, Round(2)).outcome, ArchiveAppend::Appended);
    // The same results as an older round, not the last one, are a new round.
    r = AppendToResultsArchive(path_, Round(1));
    EXPECT_EQ(r.outcome, ArchiveAppend::Appended);
    EXPECT_EQ(r.rounds, 3);
    const ResultsArchive archive = ReadResultsArchive(path_);
    ASSERT_TRUE(archive.ok) << FaultInEnglish(archive.fault);
    EXPECT_EQ(archive.outcomes, (std::vector<Combination>{Round(1), Round(2), Round(1)}));
}

TEST_F(ResultsArchiveFile, AppendKeepsThePlayersLinesAsWritten) {
    // Typed in an editor: LF line ends, no end after the last line, extra text after the digits.
    WriteBytes("1-0  2-2  0-3  1-1  3-0  0-0  kolejka 12\n0-0  1-1  2-2  3-3  0-1  1-0");
    ASSERT_EQ(AppendToResultsArchive(path_, Round(7)).outcome, ArchiveAppend::Appended);
    EXPECT_EQ(Bytes(), "1-0  2-2  0-3  1-1  3-0  0-0  kolejka 12\r\n0-0  1-1  2-2  3-3  0-1  1-0\r\n" +
                           FormatSystemLine(Round(7)) + "\r\n");
}

TEST_F(ResultsArchiveFile, ABadLineIsReportedWithItsNumberAndNothingIsAppended) {
    const std::string good = FormatSystemLine(Round(3));
    const struct {
        std::string badLine;
        std::string message;
    } cases[] = {
        {"1-0  2-2  0-3  1-1  3-0  0-", "'' is not a valid integer value"},
        {"1-0  2-x  0-3  1-1  3-0  0-0  ", "'x' is not a valid integer value"},
        {"", "'' is not a valid integer value"},
        {"1-0  2-2  0-3  1-4  3-0  0-0  ", "Liczba bramek w każdej pozycji nie może przekraczać trzech  !"},
    };
    for (const auto& c : cases) {
        const std::string bytes = good + "\r\n" + c.badLine + "\r\n" + good + "\r\n";
        WriteBytes(bytes);
        const ResultsArchive archive = ReadResultsArchive(path_);
        EXPECT_FALSE(archive.ok);
        EXPECT_EQ(archive.fault.line, 2) << c.badLine;
        EXPECT_EQ(FaultInEnglish(archive.fault), "line 2: " + c.message);
        // A bad line voids the whole read; no good line before it is returned.
        EXPECT_TRUE(archive.outcomes.empty());

        const ArchiveAppendResult r = AppendToResultsArchive(path_, Round(4));
        EXPECT_EQ(r.outcome, ArchiveAppend::Failed);
        EXPECT_EQ(r.fault.line, 2);
        EXPECT_EQ(FaultInEnglish(r.fault), "line 2: " + c.message);
        // A failed append leaves the file byte for byte as it was.
        EXPECT_EQ(Bytes(), bytes);
    }
}

TEST(ResultsArchive, ScoresApartByAnyRunOfBlanksAreARound) {
    const Combination round = ParseResultsArchive("1-0  2-2  0-3  1-1  3-0  0-0  ").outcomes.at(0);
    // Single blanks, tabs, leading blanks, extra blanks and trailing words all read as the same
    // round. The first archive line is all 0-0, so the variant is the second outcome.
    for (const std::string line : {"1-0 2-2 0-3 1-1 3-0 0-0", "1-0\t2-2 \t0-3   1-1 3-0 0-0\t", "   1-0 2-2 0-3 1-1 3-0 0-0",
                                   "1-0 2-2 0-3 1-1 3-0 0-0 kolejka 12", "1-0   2-2  0-3  1-1  3-0  0-0"}) {
        const ResultsArchive archive = ParseResultsArchive("0-0  0-0  0-0  0-0  0-0  0-0  \r\n" + line + "\n");
        ASSERT_TRUE(archive.ok) << line << ": " << FaultInEnglish(archive.fault);
        ASSERT_EQ(archive.outcomes.size(), 2u);
        EXPECT_EQ(archive.outcomes[1], round) << line;
    }
}

TEST(ResultsArchive, ALineThatIsNeitherFormKeepsTheSystemLinesMessageAndSaysWhatItIs) {
    const struct {
        std::string line;
        std::string error;  // as the command line prints it, unchanged
        FaultKind fault;
    } cases[] = {
        {"1-0 2-2 0-3 1-1 3-0", "'-' is not a valid integer value", FaultKind::ArchiveNotResults},
        {"1-0 2-2 0-3 1-1 3-0 0-0x", "'-' is not a valid integer value", FaultKind::ArchiveNotResults},
        {"1-0 2-2 0-3 1-1 3-0 0-", "'-' is not a valid integer value", FaultKind::ArchiveNotResults},
        {"10-0 2-2 0-3 1-1 3-0 0-0", "'-' is not a valid integer value", FaultKind::ArchiveNotResults},
        {"1-0 2-2 0:3 1-1 3-0 0-0", "'-' is not a valid integer value", FaultKind::ArchiveNotResults},
        {"1-0,2-2,0-3,1-1,3-0,0-0", "'-' is not a valid integer value", FaultKind::ArchiveNotResults},
        {"1-0 2-2 0-3 1-1 3-0 0-4", "Liczba bramek w każdej pozycji nie może przekraczać trzech  !", FaultKind::ArchiveGoalAbove3},
    };
    for (const auto& c : cases) {
        const ResultsArchive archive = ParseResultsArchive("1-0  2-2  0-3  1-1  3-0  0-0  \r\n" + c.line + "\r\n");
        EXPECT_FALSE(archive.ok) << c.line;
        EXPECT_EQ(archive.fault.line, 2) << c.line;
        EXPECT_EQ(FaultInEnglish(archive.fault), "line 2: " + c.error) << c.line;
        EXPECT_EQ(archive.fault.kind, c.fault) << c.line;
        EXPECT_EQ(archive.fault.values.at(0), c.line);
        // The window's words start with the line and the archive's path, quote the line in „ ”
        // marks and leave out the English runtime text.
        const std::string message = Polish(archive.fault, "/dom/archiwum.txt");
        EXPECT_EQ(message.rfind("Wiersz 2 archiwum /dom/archiwum.txt", 0), 0u) << message;
        EXPECT_NE(message.find("„" + c.line + "”"), std::string::npos) << message;
        EXPECT_EQ(message.find("valid"), std::string::npos) << message;
    }
    // Control characters of a bad line are not shown as they are.
    const ResultsArchive controls = ParseResultsArchive("1-0 \x1b[2J");
    EXPECT_EQ(Polish(controls.fault, "a.txt").find('\x1b'), std::string::npos);
}

TEST_F(ResultsArchiveFile, TheWindowIsToldThatThereIsNoArchiveYetAndHowToAddARound) {
    // Read before anything was written. The Polish message names the path and the append command
    // in „ ” marks.
    const ResultsArchive missing = ReadResultsArchive(path_);
    EXPECT_EQ(missing.fault.kind, FaultKind::ArchiveMissing);
    const std::string message = Polish(missing.fault, path_);
    EXPECT_EQ(message.rfind("Nie ma jeszcze archiwum wyników " + path_, 0), 0u) << message;
    EXPECT_NE(message.find("„Dopisz do archiwum”"), std::string::npos) << message;

    // A folder by that name is there but cannot be read as an archive.
    fs::create_directory(path_);
    // A folder at the path can be neither read nor appended to. Both are reported as
    // ArchiveCannotRead.
    const ResultsArchive folder = ReadResultsArchive(path_);
    EXPECT_EQ(folder.fault.kind, FaultKind::ArchiveCannotRead);
    EXPECT_EQ(Polish(folder.fault, path_), "Nie można odczytać archiwum wyników " + path_ + ".");
    const ArchiveAppendResult append = AppendToResultsArchive(path_, Round(1));
    EXPECT_EQ(append.outcome, ArchiveAppend::Failed);
    EXPECT_EQ(append.fault.kind, FaultKind::ArchiveCannotRead);
    // The folder must go so that WriteBytes below can create the file at the same path.
    fs::remove(path_);

    // An archive that cannot be written with the new round.
    const std::string inMissingFolder = (dir_ / "brak" / "archiwum.txt").string();
    EXPECT_EQ(AppendToResultsArchive(inMissingFolder, Round(5)).fault.kind, FaultKind::ArchiveCannotWrite);
    // A three-score line makes the append fail as not results. The fault's first value holds that
    // line without its CR LF.
    WriteBytes("1-0  2-2  0-3\r\n");
    const ArchiveAppendResult bad = AppendToResultsArchive(path_, Round(5));
    EXPECT_EQ(bad.fault.kind, FaultKind::ArchiveNotResults);
    EXPECT_EQ(bad.fault.values.at(0), "1-0  2-2  0-3");
}

TEST_F(ResultsArchiveFile, AMissingArchiveCannotBeReadAndAnUnwritableOneIsLeftAlone) {
    const ResultsArchive missing = ReadResultsArchive(path_);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(FaultInEnglish(missing.fault), "Cannot open file " + path_);
    EXPECT_EQ(missing.fault.line, 0);

    const std::string inMissingFolder = (dir_ / "brak" / "archiwum.txt").string();
    const ArchiveAppendResult r = AppendToResultsArchive(inMissingFolder, Round(5));
    EXPECT_EQ(r.outcome, ArchiveAppend::Failed);
    EXPECT_FALSE(FaultInEnglish(r.fault).empty());
    // The failed append creates nothing, not even the missing folder.
    EXPECT_FALSE(fs::exists(inMissingFolder));
}

}  // namespace
}  // namespace kombinator
