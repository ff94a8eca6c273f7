/*
 * Tests the system file, whose lines are formatted combinations ending in CR LF, so each
 * 30-character line takes 32 bytes. WriteSystemFile, ReadSystemFile and SplitSystemText handle raw
 * text lines. Splitting happens at CR, LF or CR LF, and the text ends at the first NUL.
 * LoadSystemFile accepts a file only when every line parses as a system line, and otherwise
 * reports the first that does not, with the file, the line number and its text. A fixture gives
 * each test a temporary folder and a helper that writes raw bytes.
 */
#include "io/system_file.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "io/system_line.h"
#include "report/fault_text.h"
#include "support/temp_folder.h"

namespace kombinator {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class SystemFile : public ::testing::Test {
protected:
    std::string PathOf(const char* name) const { return (dir_ / name).string(); }
    void WriteBytes(const std::string& path, std::string_view bytes) const {
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    test::TempFolder folder_{"system-file"};
    const fs::path& dir_ = folder_.Path();
};

TEST_F(SystemFile, SavedSystemIs32BytesALineAndReadsBackTheSame) {
    Lines lines;
    // 1000 distinct-enough lines from a fixed stride, so the file should be 32000 bytes and its
    // first 64 bytes the first two lines with their CR LF.
    for (std::uint32_t n = 0; n < 1000; ++n) lines.push_back(FormatSystemLine(CombinationFromCanonical(n * 16777u)));
    const std::string path = PathOf("system.txt");
    ASSERT_TRUE(WriteSystemFile(path, lines).ok());
    EXPECT_EQ(fs::file_size(path), 32u * lines.size());
    const Result<std::string> bytes = ReadWholeFile(path);
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(bytes->substr(0, 64), lines[0] + "\r\n" + lines[1] + "\r\n");
    const Result<Lines> read = ReadSystemFile(path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(*read, lines);
}

TEST(SystemText, LineEndsAndTheNulByte) {
    struct Case {
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},                       // a last line without an end
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},           // an empty line is kept
        {"\r\n", {""}},
        {"\n\r", {"", ""}},                           // LF then CR are two line ends
        {"a\r\r\nb", {"a", "", "b"}},
        {"  a  \t\r\n", {"  a  \t"}},                 // no trimming
        {std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},  // a NUL ends the text
        {std::string("\0a\r\n", 4), {}},
        {"a\x1a\xff\r\n", {"a\x1a\xff"}},              // other bytes are text
    };
    // PrintToString shows the bytes with escapes, so a failing case names its NULs and CRs.
    for (const Case& c : cases) EXPECT_EQ(SplitSystemText(c.bytes), c.lines) << testing::PrintToString(c.bytes);
}

TEST_F(SystemFile, FailedReadNamesTheFile) {
    const Result<Lines> missing = ReadSystemFile(PathOf("missing.txt"));
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(FaultInEnglish(missing.fault()), "Cannot open file " + PathOf("missing.txt"));
    // A folder given as the file reports the same "Cannot open file" as a missing one.
    const Result<Lines> directory = ReadSystemFile(dir_.string());
    EXPECT_FALSE(directory.ok());
    EXPECT_EQ(FaultInEnglish(directory.fault()), "Cannot open file " + dir_.string());
}

TEST_F(SystemFile, FailedSaveKeepsThePreviousFile) {
    const std::string path = PathOf("keep.txt");
    ASSERT_TRUE(WriteSystemFile(path, {"a"}).ok());
    // Neither a save into a missing folder nor one onto the folder itself touches the file saved
    // before.
    const Result<void> failed = WriteSystemFile(PathOf("no/folder.txt"), {"b"});
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(FaultInEnglish(failed.fault()), "Cannot create file " + PathOf("no/folder.txt"));
    EXPECT_FALSE(WriteSystemFile(dir_.string(), {"b"}).ok());
    const Result<Lines> read = ReadSystemFile(path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(*read, Lines{"a"});
}

TEST_F(SystemFile, MalformedFilesReadAsTextWithoutFault) {
    // A 1 MB line, 1-character lines, and binary noise: whatever is not a NUL is kept as text.
    std::string big(1 << 20, '7');
    big += "\r\n1\n2\r3";
    WriteBytes(PathOf("big.txt"), big);
    Lines lines = ReadSystemFile(PathOf("big.txt")).value();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].size(), 1u << 20);
    EXPECT_EQ(lines[3], "3");

    // 100 MB whose text ends at a NUL after two lines.
    std::string hundred = "1-0  2-2  0-3  1-1  3-0  0-0  \r\nx\r\n";
    hundred += '\0';
    // The LF padding after the NUL yields no lines, since the text already ended.
    hundred.resize(100u << 20, '\n');
    WriteBytes(PathOf("hundred.txt"), hundred);
    lines = ReadSystemFile(PathOf("hundred.txt")).value();
    EXPECT_EQ(lines, (Lines{"1-0  2-2  0-3  1-1  3-0  0-0  ", "x"}));

    std::string noise;
    std::uint32_t seed = 12345;
    for (int i = 0; i < 200000; ++i) {
        seed = seed * 134775813u + 1u;
        // Every byte is odd, so LF never occurs but CR can. The CR bytes are dropped as line ends,
        // which makes the kept text shorter than the noise.
        noise += static_cast<char>((seed >> 24) | 1u);  // never a NUL
    }
    WriteBytes(PathOf("noise.bin"), noise);
    lines = ReadSystemFile(PathOf("noise.bin")).value();
    std::size_t kept = 0;
    for (const std::string& line : lines) kept += line.size();
    EXPECT_GT(kept, 0u);
    EXPECT_LT(kept, noise.size());
}

// A file opened as a system is refused at its first line that is no SystemLine: the fault
// names the file, the line and its text, in English for the command line and Polish for the window.
TEST_F(SystemFile, OpeningRefusesATextThatIsNoSystem) {
    const std::string good = "1-0  2-2  0-3  1-1  3-0  0-0  ";
    struct Case {
        std::string bytes;
        int line;  // 0: opens
        std::string text;
        std::string english;
    } cases[] = {
        {good + "\r\n" + good, 0, "", ""},
        {"", 0, "", ""},
        {"1-0xx2-2..0-3::1-1;;3-0,,0-0\n", 0, "", ""},  // only the digit places count
        {"310\r\n", 1, "310", "line 1: not a system line: '310' ('' is not a valid integer value)"},
        {good + "\r\n" + good + "\r\n1-0  2-2  0-3  1-x  3-0  0-0  \r\n", 3, "1-0  2-2  0-3  1-x  3-0  0-0  ",
         "line 3: not a system line: '1-0  2-2  0-3  1-x  3-0  0-0  ' ('x' is not a valid integer value)"},
        {good + "\r\n\r\n" + good, 2, "", "line 2: not a system line: '' ('' is not a valid integer value)"},
        {"1-0  2-2  0-3  1-1  3-0  0-9  \r\n", 1, "1-0  2-2  0-3  1-1  3-0  0-9  ",
         "line 1: not a system line: '1-0  2-2  0-3  1-1  3-0  0-9  ' (a score above 3 goals)"},
    };
    for (const Case& c : cases) {
        const std::string path = PathOf("opened.txt");
        WriteBytes(path, c.bytes);
        const Result<std::vector<CanonicalLine>> load = LoadSystemFile(path);
        ASSERT_EQ(load.ok(), c.line == 0) << c.bytes;
        if (c.line == 0) {
            // Every line that opens holds the digits of `good`, whatever stands between them.
            EXPECT_EQ(FormatSystemLines(*load), Lines(SplitSystemText(c.bytes).size(), good)) << c.bytes;
            continue;
        }
        EXPECT_EQ(load.fault().kind, FaultKind::NotASystemLine);
        EXPECT_EQ(load.fault().file, path);
        EXPECT_EQ(load.fault().line, c.line);
        EXPECT_EQ(FaultInEnglish(load.fault()), c.english);
        // The Polish is a whole sentence naming the file, the line and its text in „ ” marks,
        // followed by an example of a valid line.
        EXPECT_EQ(FaultInPolish(load.fault()), "Plik " + path + " nie został otwarty: wiersz " + std::to_string(c.line) +
                                                 " nie jest wierszem systemu: „" + c.text +
                                                 "”.\nKażdy wiersz systemu to sześć wyników od 0-0 do 3-3, np. 1-0  2-2  "
                                                 "0-3  1-1  3-0  0-0.");
    }
    const Result<std::vector<CanonicalLine>> missing = LoadSystemFile(PathOf("missing.txt"));
    EXPECT_EQ(missing.fault().kind, FaultKind::CannotOpenFile);
    // A file that cannot be opened gets the runtime's English words, with no Polish sentence.
    EXPECT_EQ(FaultInPolish(missing.fault()), "Cannot open file " + PathOf("missing.txt"));
}

}  // namespace
}  // namespace kombinator
