/*
 * Tests WriteFileAtomically, ReadWholeFile and ChangeDirectory against a temporary folder. Written
 * bytes read back unchanged and leave no temporary behind. A failed open or create reports the
 * path given, and a failed write keeps the earlier file. Changing to a missing folder reports the
 * system's error number and leaves the current folder where it was.
 */
#include "io/file_util.h"
#include "report/fault_text.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace kombinator {
namespace {

namespace fs = std::filesystem;

class FileUtil : public ::testing::Test {
protected:
    std::string PathOf(const char* name) const { return (dir_ / name).string(); }
    // Each test gets a fresh folder; PathOf joins a name onto it.
    test::TempFolder folder_{"file-util"};
    const fs::path& dir_ = folder_.Path();
};

TEST_F(FileUtil, WriteThenReadGivesTheSameBytes) {
    const std::string path = PathOf("a.txt");
    // The length 9 keeps the NUL byte and what follows it. The CR LF shows that line ends are
    // written as given.
    std::string bytes("1-0  \r\n\0x", 9);
    ASSERT_TRUE(WriteFileAtomically(path, bytes).ok());
    const Result<std::string> read = ReadWholeFile(path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(*read, bytes);
    // Only the target is left in the folder: no temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(FileUtil, FailedReadNamesTheFile) {
    const Result<std::string> missing = ReadWholeFile(PathOf("missing.txt"));
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(FaultInEnglish(missing.fault()), "Cannot open file " + PathOf("missing.txt"));
    const Result<std::string> directory = ReadWholeFile(dir_.string());
    EXPECT_FALSE(directory.ok());
    EXPECT_EQ(FaultInEnglish(directory.fault()), "Cannot open file " + dir_.string());
    const Result<std::string> device = ReadWholeFile("/dev/zero");
    EXPECT_FALSE(device.ok());
    EXPECT_EQ(FaultInEnglish(device.fault()), "Cannot open file /dev/zero");
}

TEST_F(FileUtil, FailedWriteKeepsThePreviousFile) {
    const std::string path = PathOf("keep.txt");
    ASSERT_TRUE(WriteFileAtomically(path, "previous").ok());
    // A folder's path cannot be created as a file, so the write fails before anything changes.
    const Result<void> intoDirectory = WriteFileAtomically(dir_.string(), "x");
    EXPECT_FALSE(intoDirectory.ok());
    EXPECT_EQ(FaultInEnglish(intoDirectory.fault()), "Cannot create file " + dir_.string());
    const Result<void> noFolder = WriteFileAtomically(PathOf("no/such/folder.txt"), "x");
    EXPECT_FALSE(noFolder.ok());
    EXPECT_EQ(FaultInEnglish(noFolder.fault()), "Cannot create file " + PathOf("no/such/folder.txt"));
    const Result<std::string> read = ReadWholeFile(path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(*read, "previous");
}

// The start folder gone is the runtime's report with the system's number, the same for every
// caller; a folder that is there becomes the current one.
TEST_F(FileUtil, ChangeDirectoryReportsAFolderThatIsGone) {
    const fs::path before = fs::current_path();
    const Result<void> gone = ChangeDirectory(PathOf("gone"));
    EXPECT_FALSE(gone.ok());
    // 2 is the system's number for a path that does not exist.
    EXPECT_EQ(FaultInEnglish(gone.fault()), "I/O error 2");
    EXPECT_EQ(fs::current_path(), before);

    ASSERT_TRUE(ChangeDirectory(dir_.string()).ok());
    EXPECT_EQ(fs::current_path(), fs::canonical(dir_));
    // Restores the starting folder so that later tests run where they began.
    fs::current_path(before);
}

}  // namespace
}  // namespace kombinator
