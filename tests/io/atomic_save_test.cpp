// Every writer saves over an existing file atomically: a save that fails once its temporary file
// exists leaves the previous bytes as they were and no temporary behind.

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "filters/filter_profile.h"
#include "generator/analysis/system_analysis.h"
#include "io/chances_file.h"
#include "io/offset_files.h"
#include "io/results_archive.h"
#include "io/system_file.h"
#include "io/system_line.h"
#include "report/fault_text.h"
#include "support/temp_folder.h"

namespace kombinator {
namespace {

namespace fs = std::filesystem;

// While it lives, writing a file past `bytes` fails with EFBIG (the signal that would end the
// process is ignored): the write into the temporary fails after the temporary was created.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousSignal_)(int) = nullptr;
};

// Every file of the folder with its bytes.
std::map<std::string, std::string> FolderContents(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

Combination Round(std::uint32_t canonical) { return CombinationFromCanonical(canonical); }

// One writer of the program: `save(dir, 0)` writes the first version of its file(s) into the
// folder, `save(dir, 1)` saves a longer second version over them.
struct Writer {
    const char* name;
    std::function<Result<void>(const fs::path& dir, int version)> save;
};

const Writer Writers[] = {
    {"system file",
     [](const fs::path& dir, int version) {
         std::vector<std::string> lines = {"1-0  2-2  0-3  1-1  3-0  0-0  "};
         if (version == 1) lines.assign(40, "0-0  0-1  0-2  0-3  1-0  1-1  ");
         return WriteSystemFile((dir / "system.txt").string(), lines);
     }},
    {"offset files",
     [](const fs::path& dir, int version) {
         const PrintSettings first{1, 2, 3, 4, 5, 6, 7};
         const PrintSettings second{1200, 500, 3000, 400, 150, 600, 1000};
         return SavePrintSettings(dir.string(), version == 0 ? first : second);
     }},
    {"filter profile",
     [](const fs::path& dir, int version) {
         FilterSettings settings;
         settings.RiActive = static_cast<std::uint8_t>(version);
         return SaveFilterProfile((dir / "a.kfp").string(), settings);
     }},
    {"chances file",
     [](const fs::path& dir, int version) {
         ChancesModel model;
         if (version == 1) {
             model.positions[3].form = ChanceForm::Table;
             model.positions[3].numbers.fill(0.25);
         }
         return SaveChancesFile((dir / "a.ksz").string(), model);
     }},
    {"holes",
     [](const fs::path& dir, int version) {
         std::vector<std::uint32_t> outcomes = {5, 77};
         if (version == 1)
             for (std::uint32_t c = 1000; c < 1100; ++c) outcomes.push_back(c);
         const SystemAnalysis analysis =
             AnalyseSystem({AnalysisLineOf(Round(5))}, OutcomeSource::FromList(std::move(outcomes)));
         return WriteHolesFile((dir / "holes.txt").string(), analysis, 6);
     }},
    {"results archive",
     [](const fs::path& dir, int version) {
         const ArchiveAppendResult appended =
             AppendToResultsArchive((dir / std::string(ResultsArchiveName)).string(), Round(version == 0 ? 5 : 16777215));
         if (appended.outcome == ArchiveAppend::Appended) return Result<void>();
         return Result<void>(appended.fault);
     }},
};

class AtomicSave : public ::testing::Test {
protected:
    test::TempFolder folder_{"atomic-save"};
    const fs::path& dir_ = folder_.Path();
};

TEST_F(AtomicSave, AFailedSaveOverAnExistingFileKeepsItsBytesAndLeavesNoTemporary) {
    for (const Writer& writer : Writers) {
        SCOPED_TRACE(writer.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ASSERT_TRUE(writer.save(dir_, 0).ok());
        const std::map<std::string, std::string> before = FolderContents(dir_);
        ASSERT_FALSE(before.empty());
        Result<void> failed;
        {
            const FileSizeLimit limit(1);
            failed = writer.save(dir_, 1);
        }
        EXPECT_FALSE(failed.ok());
        EXPECT_EQ(FaultInEnglish(failed.fault()), "I/O error " + std::to_string(EFBIG));
        EXPECT_EQ(FolderContents(dir_), before);
        // Without the limit the same save goes through, so it failed for the limit alone.
        ASSERT_TRUE(writer.save(dir_, 1).ok());
        EXPECT_NE(FolderContents(dir_), before);
        EXPECT_EQ(FolderContents(dir_).size(), before.size());
    }
}

// The offsets are saved file by file: a file that fails keeps its bytes, the ones saved before it
// keep their new content, the later ones are not touched.
TEST_F(AtomicSave, OffsetsSavedBeforeAFailedFileKeepTheirNewContent) {
    ASSERT_TRUE(SavePrintSettings(dir_.string(), {1, 2, 3, 4, 5, 6, 7}).ok());
    Result<void> failed;
    {
        const FileSizeLimit limit(5);
        failed = SavePrintSettings(dir_.string(), {10, 20, 123456, 40, 50, 60, 70});
    }
    EXPECT_FALSE(failed.ok());
    const std::map<std::string, std::string> after = FolderContents(dir_);
    EXPECT_EQ(after.size(), 7u);
    EXPECT_EQ(after.at("PX1.txt"), "10\r\n");
    EXPECT_EQ(after.at("X1X2.txt"), "20\r\n");
    EXPECT_EQ(after.at("PY1.txt"), "3\r\n");
    EXPECT_EQ(after.at("Y1Y2.txt"), "4\r\n");
}

}  // namespace
}  // namespace kombinator
