// Random bytes through every reader of user text: each gives its documented answer or message,
// never a fault (this runs under the sanitizers too).
#include <algorithm>
#include <random>

#include <gtest/gtest.h>

#include "generator/analysis/result_check.h"
#include "io/system_line.h"
#include "io/coupon_pages.h"
#include "io/offset_files.h"
#include "io/system_file.h"

namespace kombinator {
namespace {

// Bytes biased towards the ones the readers look at: digits, '-', blanks, line ends, NUL, 26.
std::string RandomBytes(std::mt19937& random, std::size_t size) {
    static const char interesting[] = "0123456789-+  \r\n\x1a\xff";
    std::string bytes(size, '\0');
    for (char& b : bytes) {
        const auto r = static_cast<unsigned>(random());
        b = (r & 3) == 0 ? static_cast<char>(r >> 8) : interesting[(r >> 8) % (sizeof interesting)];
    }
    return bytes;
}

TEST(MalformedInput, SystemTextSplitsIntoLinesThatSurviveARoundTrip) {
    std::mt19937 random(1);
    for (int i = 0; i < 2000; ++i) {
        const std::string bytes = RandomBytes(random, random() % 300);
        const std::vector<std::string> lines = SplitSystemText(bytes);
        for (const std::string& line : lines) ASSERT_EQ(line.find_first_of(std::string("\r\n\0", 3)), std::string::npos);
        // Saving what was read and reading it again gives the same list.
        EXPECT_EQ(SplitSystemText(SystemFileText(lines)), lines);
    }
}

TEST(MalformedInput, LinesChecksAndPrintsGiveAResultOrTheConversionMessage) {
    std::mt19937 random(2);
    const std::array<std::string, ResultEditCount> results = {"1", "0", "2", "2", "0", "3", "1", "1", "3", "0", "0", "0"};
    const PrintSettings settings{100, 50, 200, 30, 10, 40, 77};
    for (int i = 0; i < 2000; ++i) {
        const std::vector<std::string> text = SplitSystemText(RandomBytes(random, random() % 400));
        // A text that is no system is refused when it is read, naming its first bad line.
        const Result<std::vector<CanonicalLine>> read = ParseSystemLines(text);
        if (!read.ok()) {
            EXPECT_EQ(read.fault().kind, FaultKind::NotASystemLine);
            EXPECT_TRUE(read.fault().line >= 1 && static_cast<std::size_t>(read.fault().line) <= text.size());
            continue;
        }
        const std::vector<CanonicalLine>& lines = *read;
        ASSERT_EQ(lines.size(), text.size());
        EXPECT_TRUE(CheckResults(results, lines).ok);
        const CouponPages pages = BuildCouponPages(lines, "1", std::to_string(std::max(1, BlanksNeeded(static_cast<std::int64_t>(lines.size())))), 0, settings);
        if (lines.empty()) {
            EXPECT_EQ(pages.message, "Górny zakres poza dopuszczalnym limitem !");
        } else {
            EXPECT_TRUE(pages.ok);
            if (pages.ok) {
                EXPECT_EQ(pages.pages.size(), static_cast<std::size_t>(BlanksNeeded(static_cast<std::int64_t>(lines.size()))));
            }
        }
    }
}

}  // namespace
}  // namespace kombinator
