/*
 * Writes a Combination as its 30-character SystemLine and reads the twelve score digits back from
 * fixed character places. Also compares those digits with results and numbers lines by coupon and
 * row. The layout FormatSystemLine writes is the one SystemLineDigitPlaces reads back.
 */
#include "io/system_line.h"

#include "model/runtime_errors.h"

namespace kombinator {

std::string FormatSystemLine(const Combination& c) {
    std::string line;
    line.reserve(SystemLineLength);
    for (const MatchScore& s : c.scores) {
        // Each Position takes five characters, "h-a" and two blanks, so home falls at place 5p-4
        // and away at 5p-2. Six Positions give 30.
        line += static_cast<char>('0' + s.home);
        line += '-';
        line += static_cast<char>('0' + s.away);
        line += "  ";
    }
    return line;
}

std::string FormatSystemLine(CanonicalLine line) { return FormatSystemLine(CombinationFromCanonical(line)); }

std::vector<std::string> FormatSystemLines(std::span<const CanonicalLine> lines) {
    std::vector<std::string> text;
    text.reserve(lines.size());
    for (const CanonicalLine line : lines) text.push_back(FormatSystemLine(CombinationFromCanonical(line)));
    return text;
}

SystemLineDigits ReadSystemLineDigits(std::string_view line) {
    SystemLineDigits result;
    for (std::size_t i = 0; i < SystemLineDigitPlaces.size(); ++i) {
        // The places are counted from 1, hence the minus one.
        const std::size_t at = static_cast<std::size_t>(SystemLineDigitPlaces[i] - 1);
        // A line too short for a place fails with an empty character in the message.
        if (at >= line.size()) {
            result.error = ConversionErrorMessage("");
            return result;
        }
        const char ch = line[at];
        if (ch < '0' || ch > '9') {
            result.error = ConversionErrorMessage(std::string_view(&ch, 1));
            return result;
        }
        result.digits[i] = static_cast<std::uint8_t>(ch - '0');
    }
    result.ok = true;
    return result;
}

int HitCount(const std::array<std::uint8_t, 12>& digits, const Combination& results) {
    int hits = 0;
    for (int p = 0; p < PositionCount; ++p)
        if (digits[2 * p] == results.scores[p].home && digits[2 * p + 1] == results.scores[p].away) ++hits;
    return hits;
}

std::string CouponRowText(std::int32_t lineNumber) {
    const std::int32_t k = lineNumber - 1;
    return std::to_string(k / LinesPerCoupon + 1) + "." + std::to_string(k % LinesPerCoupon + 1);
}

}  // namespace kombinator
