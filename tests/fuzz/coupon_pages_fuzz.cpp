// The coupon pages: a range, a Z choice, seven offsets and a system list cut from the input.
// Every outcome is a clean refusal or one page per coupon of the range: its number first, at most
// twelve marks for each of its (at most five) lines (a digit 4 to 9 marks nothing), each on the cell
// of its line's digit, the Z mark last.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_support.h"
#include "io/coupon_pages.h"
#include "io/system_file.h"
#include "io/system_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kombinator;
    if (size < 1 + 7 * 4) return 0;
    const int zChoice = data[0] % 4;
    PrintSettings settings;
    for (int i = 0; i < PrintOffsetCount; ++i) {
        std::int32_t v = 0;
        std::memcpy(&v, data + 1 + 4 * i, 4);
        settings[i] = v;
    }
    std::string_view rest(reinterpret_cast<const char*>(data) + 29, size - 29);
    const std::string from(fuzz::TakeField(rest, '|'));
    const std::string to(fuzz::TakeField(rest, '|'));
    const std::vector<std::string> lines = SplitSystemText(rest);
    // A text that is no system is refused when it is read; the pages are made from the lines read.
    const Result<std::vector<CanonicalLine>> read = ParseSystemLines(lines);
    if (!read.ok()) return 0;
    const std::vector<CanonicalLine>& system = *read;
    FUZZ_CHECK(system.size() == lines.size());
    const CouponPages pages = BuildCouponPages(system, from, to, zChoice, settings);
    if (!pages.ok) {
        FUZZ_CHECK(!pages.message.empty() && pages.pages.empty());
        return 0;
    }
    const long long first = std::stoll(from), last = std::stoll(to);
    FUZZ_CHECK(first >= 1 && first <= last);
    FUZZ_CHECK(pages.pages.size() == static_cast<std::size_t>(last - first + 1));
    for (std::size_t p = 0; p < pages.pages.size(); ++p) {
        const CouponPage& page = pages.pages[p];
        FUZZ_CHECK(page.size() >= 2);
        FUZZ_CHECK(page.front().text == std::to_string(first + static_cast<long long>(p)));
        FUZZ_CHECK(page.back() == CouponZMark(settings, zChoice));
        std::size_t marks = 0;
        for (const CouponText& t : page) marks += t.text == "***";
        FUZZ_CHECK(marks == page.size() - 2 && marks <= 60);
        // Every mark where its line's digit puts it: the cell of goal count g at Position p is row
        // 4p + g, the home or away column of the line's slot; 4 to 9 mark nothing.
        const std::size_t coupon = static_cast<std::size_t>(first) + p;
        std::set<std::pair<int, int>> cells;
        for (std::size_t slot = 0; slot < 5 && (coupon - 1) * 5 + slot < lines.size(); ++slot) {
            const SystemLineDigits d = ReadSystemLineDigits(lines[(coupon - 1) * 5 + slot]);
            FUZZ_CHECK(d.ok);
            for (int position = 0; position < 6; ++position)
                for (int side = 0; side < 2; ++side) {
                    const int goals = d.digits[static_cast<std::size_t>(2 * position + side)];
                    if (goals <= 3) cells.insert({4 * position + goals, 2 * static_cast<int>(slot) + side});
                }
        }
        std::vector<std::pair<std::int64_t, std::int64_t>> expected, found;
        for (const auto& [row, column] : cells)
            expected.emplace_back(std::int64_t{settings.PX1} + std::int64_t{column} * settings.X1X2,
                                  std::int64_t{settings.PY1} + std::int64_t{row} * settings.Y1Y2 +
                                      std::int64_t{row / 4} * settings.PYK);
        for (std::size_t i = 1; i + 1 < page.size(); ++i) found.emplace_back(page[i].x, page[i].y);
        std::sort(expected.begin(), expected.end());
        std::sort(found.begin(), found.end());
        FUZZ_CHECK(found == expected);
    }
    return 0;
}
