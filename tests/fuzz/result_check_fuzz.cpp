// The result check: twelve edit texts and a system list cut from the input. Every outcome is a
// clean refusal or lists that hold exactly the lines with each hit count, counted here again from
// the goals and each line's digits.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "generator/analysis/result_check.h"
#include "io/system_file.h"
#include "io/system_line.h"
#include "model/strict_int.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kombinator;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    // Twelve edits separated by '|', then the system file's bytes.
    std::array<std::string, ResultEditCount> edits;
    for (std::string& edit : edits) edit = std::string(fuzz::TakeField(rest, '|'));
    const std::vector<std::string> lines = SplitSystemText(rest);
    // A text that is no system is refused when it is read; the check gets the lines read from it.
    const Result<std::vector<CanonicalLine>> read = ParseSystemLines(lines);
    if (!read.ok()) return 0;
    const std::vector<CanonicalLine>& system = *read;
    FUZZ_CHECK(system.size() == lines.size());
    const ResultCheck check = CheckResults(edits, system);
    if (!check.ok) {
        FUZZ_CHECK(!check.message.empty());
        for (const HitList& h : check.hits) FUZZ_CHECK(h.count == 0 && h.lista.empty() && h.kupon.empty());
        return 0;
    }
    // The hit counts again from the parsed goals and digits: each line's number in the list of its
    // hit count, in order, and nowhere else.
    std::array<int, ResultEditCount> goals{};
    for (std::size_t i = 0; i < goals.size(); ++i) {
        const std::optional<std::int32_t> value = ParseStrictInt(TrimBlanks(edits[i]));
        FUZZ_CHECK(value && *value >= 0 && *value <= 3);
        goals[i] = *value;
    }
    std::array<std::vector<std::string>, 7> expected;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const SystemLineDigits line = ReadSystemLineDigits(lines[n]);
        FUZZ_CHECK(line.ok);
        int hits = 0;
        for (std::size_t p = 0; p < 6; ++p)
            hits += line.digits[2 * p] == goals[2 * p] && line.digits[2 * p + 1] == goals[2 * p + 1] ? 1 : 0;
        expected[static_cast<std::size_t>(hits)].push_back(std::to_string(n + 1));
    }
    for (int hits = 6; hits >= 3; --hits) FUZZ_CHECK(check.ForHits(hits).lista == expected[static_cast<std::size_t>(hits)]);
    std::set<std::string> seen;
    for (int hits = 6; hits >= 3; --hits) {
        const HitList& h = check.ForHits(hits);
        FUZZ_CHECK(h.count == static_cast<std::int32_t>(h.lista.size()));
        FUZZ_CHECK(h.lista.size() == h.kupon.size());
        for (std::size_t i = 0; i < h.lista.size(); ++i) {
            const long n = std::stol(h.lista[i]);
            FUZZ_CHECK(n >= 1 && static_cast<std::size_t>(n) <= lines.size());
            FUZZ_CHECK(h.kupon[i] == std::to_string((n - 1) / 5 + 1) + "." + std::to_string((n - 1) % 5 + 1));
            FUZZ_CHECK(seen.insert(h.lista[i]).second);
        }
    }
    FUZZ_CHECK(check.sound == (check.ForHits(6).count > 0));
    return 0;
}
