#pragma once
// A folder of its own under the system's temporary folder for one test, emptied when made and
// removed with everything in it at the end, so no test sees another's files.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace kombinator::test {

class TempFolder {
public:
    // The folder "kombinator-NAME-PID": one per test process, as ctest runs each test on its own.
    explicit TempFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / ("kombinator-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string PathOf(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace kombinator::test
