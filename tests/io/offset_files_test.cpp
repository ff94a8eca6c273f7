/*
 * Tests the print-offset files, one small text file per offset in a folder, named through
 * PrintOffsetFileName. SavePrintSettings writes each value as decimal text followed by CR LF.
 * LoadPrintSettings reads all of them or stops at the first fault. ReadPrintOffsetFiles reads each
 * file on its own and keeps its edit text, and ReadPrintSettings parses the window's edit texts in
 * order. PrintOffsetText sets where a file's text ends for the readers. A fixture gives each test
 * a fresh temporary folder and helpers that write or read one file by index.
 */
#include "io/offset_files.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "report/fault_text.h"
#include "support/temp_folder.h"

namespace kombinator {
namespace {

namespace fs = std::filesystem;
using EditTexts = std::array<std::string, PrintOffsetCount>;

class OffsetFiles : public ::testing::Test {
protected:
    // Binary mode, with the length taken from the string_view, so CR LF, byte 26 and an embedded
    // NUL reach the file exactly as given.
    void Write(int i, std::string_view bytes) const {
        std::ofstream((dir_ / PrintOffsetFileName(i)).string(), std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::string Read(int i) const {
        std::ifstream in((dir_ / PrintOffsetFileName(i)).string(), std::ios::binary);
        // Returns the whole file as bytes, or an empty string when the file cannot be opened.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    test::TempFolder folder_{"offsets"};
    // A reference into folder_, which must stay declared first: members are built in declaration
    // order, so swapping the two would bind dir_ to a folder not yet made.
    const fs::path& dir_ = folder_.Path();
};

// Field order is file order: index 0 holds 120, index 1 holds 50, index 2 holds 300 and index 6
// holds 100, as the first test reads them back.
const PrintSettings Sample{120, 50, 300, 40, 15, 60, 100};

TEST_F(OffsetFiles, SavedOffsetsAreDecimalWithCrLfAndLoadBack) {
    ASSERT_TRUE(SavePrintSettings(dir_.string(), Sample).ok());
    EXPECT_EQ(Read(0), "120\r\n");
    EXPECT_EQ(Read(1), "50\r\n");
    EXPECT_EQ(Read(6), "100\r\n");
    const Result<PrintSettings> load = LoadPrintSettings(dir_.string());
    ASSERT_TRUE(load.ok()) << FaultInEnglish(load.fault());
    EXPECT_EQ(*load, Sample);
    // The edit text is the file's text without its CR LF: "300\r\n" shows as "300".
    EXPECT_EQ(ReadPrintOffsetFiles(dir_.string())[2].editText, "300");
}

TEST(OffsetText, EndsAtTheFirstCrOrByte26) {
    // A CR or byte 26 ends the text and anything after it is dropped; a LF does not end it. So
    // "\r75" gives "" and "7\n5\r" keeps its inner LF.
    const std::pair<std::string, std::string> cases[] = {
        {"75\r\n", "75"}, {"75", "75"}, {"75\x1a" "99", "75"}, {"75\n", "75\n"}, {"\r75", ""}, {"7\n5\r", "7\n5"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(PrintOffsetText(bytes), text);
}

TEST_F(OffsetFiles, LoadingStopsAtTheFirstFaultAndLeavesTheLaterOffsetsUnset) {
    // Only the third file varies. A leading blank, a sign and text after the CR LF are accepted. A
    // trailing blank, a LF, an empty text, a value one past the int32 range and an embedded NUL
    // are refused. The NUL case builds both strings with explicit lengths (3 and 34) so the NUL
    // and the 5 after it stay in.
    struct Case {
        std::string pyl;  // the content of PY1.txt, the third file
        bool ok;
        std::string error;
        std::int32_t value;
    } cases[] = {
        {" 75\r\n", true, "", 75},
        {"-75\r\nrest", true, "", -75},
        {"+0", true, "", 0},
        {"75 \r\n", false, "'75 ' is not a valid integer value", 0},
        {"75\n", false, "'75\n' is not a valid integer value", 0},
        {"", false, "'' is not a valid integer value", 0},
        {"2147483648\r\n", false, "'2147483648' is not a valid integer value", 0},
        {std::string("7\0" "5", 3), false, std::string("'7\0" "5' is not a valid integer value", 34), 0},
    };
    for (const Case& c : cases) {
        // Every file is rewritten on each pass, so one case's content never carries into the next;
        // all files but index 2 hold a valid "10\r\n".
        for (int i = 0; i < PrintOffsetCount; ++i) Write(i, i == 2 ? c.pyl : "10\r\n");
        const Result<PrintSettings> load = LoadPrintSettings(dir_.string());
        EXPECT_EQ(load.ok(), c.ok) << c.pyl;
        if (c.ok) {
            EXPECT_EQ(load->PY1, c.value);
        } else {
            EXPECT_EQ(FaultInEnglish(load.fault()), c.error) << c.pyl;
            // The fault names the third file, the first that failed.
            EXPECT_EQ(load.fault().file, (dir_ / "PY1.txt").string());
            // The failing file's text still reaches its edit.
            EXPECT_EQ(ReadPrintOffsetFiles(dir_.string())[2].editText, PrintOffsetText(c.pyl));
        }
    }
}

TEST_F(OffsetFiles, MissingOrUnreadableFileStopsLoading) {
    for (int i = 0; i < PrintOffsetCount; ++i) Write(i, "10\r\n");
    // With the file removed, the fault is "File not found" and names that file. The files before
    // it loaded, so it is the first to fail.
    fs::remove(dir_ / "Y1Y2.txt");
    Result<PrintSettings> load = LoadPrintSettings(dir_.string());
    EXPECT_FALSE(load.ok());
    EXPECT_EQ(FaultInEnglish(load.fault()), "File not found");
    EXPECT_EQ(load.fault().file, (dir_ / "Y1Y2.txt").string());

    // A folder in the file's place turns "not found" into an I/O error. Only the "I/O error "
    // prefix is compared, since a code follows it.
    fs::create_directory(dir_ / "Y1Y2.txt");
    load = LoadPrintSettings(dir_.string());
    EXPECT_FALSE(load.ok());
    EXPECT_EQ(FaultInEnglish(load.fault()).rfind("I/O error ", 0), 0u) << FaultInEnglish(load.fault());
    EXPECT_EQ(load.fault().file, (dir_ / "Y1Y2.txt").string());

    // In a folder that does not exist, the first file is already missing.
    EXPECT_EQ(FaultInEnglish(LoadPrintSettings((dir_ / "none").string()).fault()), "File not found");
}

// At start-up each file is read on its own: a broken or missing one costs only its own offset
// and is named with the runtime's report, in both languages the same words.
TEST_F(OffsetFiles, EachFileIsReadOnItsOwn) {
    // Each file gets its own value, 10 + i, so a mixed-up index shows. Then index 0 gets a scores
    // line, index 2 is removed and index 6 becomes a folder.
    for (int i = 0; i < PrintOffsetCount; ++i) Write(i, std::to_string(10 + i) + "\r\n");
    Write(0, "0-0  1-0  2-0  3-0  0-1  1-1  \r\n");
    fs::remove(dir_ / "PY1.txt");
    fs::remove(dir_ / "PNR.txt");
    fs::create_directory(dir_ / "PNR.txt");
    const auto offsets = ReadPrintOffsetFiles(dir_.string());
    // The untouched files keep both their value and their edit text, whatever happened to the
    // files around them.
    for (int i : {1, 3, 4, 5}) {
        const PrintOffsetRead& offset = offsets[static_cast<std::size_t>(i)];
        EXPECT_FALSE(offset.fault) << i;
        EXPECT_EQ(offset.value, 10 + i);
        EXPECT_EQ(offset.editText, std::to_string(10 + i));
    }
    const struct {
        int i;
        FaultKind kind;
        std::optional<std::string> editText;
        std::string report;
    } faulty[] = {
        {0, FaultKind::NotAnInteger, "0-0  1-0  2-0  3-0  0-1  1-1  ", "'0-0  1-0  2-0  3-0  0-1  1-1  ' is not a valid integer value"},
        {2, FaultKind::FileNotFound, std::nullopt, "File not found"},
        {6, FaultKind::IoError, std::nullopt, "I/O error 21"},
    };
    for (const auto& f : faulty) {
        // A file that could not be read has no edit text at all (nullopt). A file that was read
        // but is no integer keeps its text for the edit. No faulty file gets a value.
        const PrintOffsetRead& offset = offsets[static_cast<std::size_t>(f.i)];
        EXPECT_EQ(offset.fault.kind, f.kind) << f.i;
        EXPECT_EQ(offset.fault.file, (dir_ / PrintOffsetFileName(f.i)).string());
        EXPECT_FALSE(offset.value.has_value());
        EXPECT_EQ(offset.editText, f.editText);
        EXPECT_EQ(FaultInEnglish(offset.fault), f.report);
        EXPECT_EQ(FaultInPolish(offset.fault), f.report);
    }
    // The command line's all-or-nothing read stops at the first of them, naming it.
    const Result<PrintSettings> load = LoadPrintSettings(dir_.string());
    // Index 0 is the first fault in order, so the later missing file and folder are never reached.
    EXPECT_EQ(load.fault().kind, FaultKind::NotAnInteger);
    EXPECT_EQ(load.fault().file, (dir_ / "PX1.txt").string());
}

TEST_F(OffsetFiles, HugeFileReadsOnlyItsFirstLine) {
    std::string huge = "42\r\n";
    // 100 MiB of filler after the first line. Loading still gives 42, because only the text before
    // the first CR counts.
    huge.append(100u << 20, 'x');
    for (int i = 0; i < PrintOffsetCount; ++i) Write(i, i == 0 ? huge : "1\r\n");
    const Result<PrintSettings> load = LoadPrintSettings(dir_.string());
    ASSERT_TRUE(load.ok()) << FaultInEnglish(load.fault());
    EXPECT_EQ(load->PX1, 42);
}

TEST(ReadPrintSettings, FirstEmptyEditIsReportedInOrder) {
    // Blanks around a number are accepted: " 50 " reads as 50.
    const EditTexts all = {"120", " 50 ", "300", "40", "15", "60", "0"};
    const Result<PrintSettings> ok = ReadPrintSettings(all);
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(*ok, (PrintSettings{120, 50, 300, 40, 15, 60, 0}));

    // Edit i is made blank and every later edit is made "x". The fault still names edit i through
    // PrintOffsetNames, so edits are checked in order and the first blank is reported before any
    // later non-number. For i = 0 the words are "Nie ustalona pozycja wydruku: PX1 !".
    for (int i = 0; i < PrintOffsetCount; ++i) {
        EditTexts texts = all;
        texts[static_cast<std::size_t>(i)] = "    ";
        for (int later = i + 1; later < PrintOffsetCount; ++later) texts[static_cast<std::size_t>(later)] = "x";
        const Result<PrintSettings> read = ReadPrintSettings(texts);
        EXPECT_FALSE(read.ok());
        EXPECT_EQ(FaultInPolish(read.fault()), "Nie ustalona pozycja wydruku: " + std::string(PrintOffsetNames[static_cast<std::size_t>(i)]) + " !");
    }

    EditTexts blanksBetween = all;
    // Here a non-number comes before a blank edit and is the one reported, trimmed to '1 2'.
    blanksBetween[1] = " 1 2 ";
    blanksBetween[2] = "";
    EXPECT_EQ(FaultInPolish(ReadPrintSettings(blanksBetween).fault()), "'1 2' is not a valid integer value");
}

TEST_F(OffsetFiles, FailedSaveStopsAtThatFile) {
    for (int i = 0; i < PrintOffsetCount; ++i) Write(i, "1\r\n");
    // The file after index 3 is made a folder. Index 3 already holds the new 40 and index 5 keeps
    // its old 1, so saving goes in index order and stops at the first failure without undoing
    // earlier files.
    fs::remove(dir_ / "PYK.txt");
    fs::create_directory(dir_ / "PYK.txt");
    const Result<void> saved = SavePrintSettings(dir_.string(), Sample);
    EXPECT_FALSE(saved.ok());
    EXPECT_NE(FaultInEnglish(saved.fault()).find("PYK.txt"), std::string::npos);
    EXPECT_EQ(Read(3), "40\r\n");  // written before the fault
    EXPECT_EQ(Read(5), "1\r\n");   // not reached
}

TEST(BlanksNeeded, FiveLinesToACouponRoundedUp) {
    // Five lines fit on a blank, rounded up: 6 lines need 2, 11 need 3, 30000 need 6000, and 0
    // need none.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {30000, 6000}};
    for (auto [lines, blanks] : cases) EXPECT_EQ(BlanksNeeded(lines), blanks) << lines;
}

}  // namespace
}  // namespace kombinator
