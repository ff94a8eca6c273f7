/*
 * Parses the twelve result edits into six scores, then compares their canonical line with each
 * SystemList line and sorts the lines with three or more hits into four lists by hit count. Any
 * bad edit returns at once with ok still false and only the message set.
 */
#include "generator/analysis/result_check.h"

#include <optional>

#include "model/combination.h"
#include "io/system_line.h"
#include "model/runtime_errors.h"
#include "model/strict_int.h"

namespace kombinator {

ResultCheck CheckResults(const std::array<std::string, ResultEditCount>& editTexts,
                         std::span<const CanonicalLine> systemList) {
    ResultCheck check;
    std::array<std::int32_t, ResultEditCount> goals{};
    for (std::size_t i = 0; i < goals.size(); ++i) {
        const std::string_view text = TrimBlanks(editTexts[i]);
        // All twelve edits must parse before any range check, so a blank edit is reported ahead of
        // an out-of-range one.
        if (text.empty()) {
            check.message = "Wprowadź najpierw wszystkie wyniki !";
            return check;
        }
        const std::optional<std::int32_t> value = ParseStrictInt(text);
        if (!value) {
            check.message = ConversionErrorMessage(text);
            check.messageKind = MessageKind::RuntimeReport;
            return check;
        }
        goals[i] = *value;
    }
    Combination results;
    for (std::size_t i = 0; i < goals.size(); ++i) {
        if (goals[i] < 0 || goals[i] > 3) {
            check.message = "Liczba bramek w każdej pozycji nie może przekraczać trzech  !";
            return check;
        }
        // Even i is the home goals of score i / 2, odd i the away goals; for example, i = 5 sets
        // away of score 2.
        MatchScore& s = results.scores[i / 2];
        (i % 2 == 0 ? s.home : s.away) = static_cast<std::uint8_t>(goals[i]);
    }

    const CanonicalLine resultLine = CanonicalIndex(results);
    for (std::size_t i = 0; i < systemList.size(); ++i) {
        const int hits = HitCount(systemList[i], resultLine);
        if (hits < 3) continue;
        // Hits 6, 5, 4 and 3 land in hits[0] to hits[3]; for example, 4 hits go to hits[2].
        HitList& list = check.hits[static_cast<std::size_t>(6 - hits)];
        const std::int32_t n = static_cast<std::int32_t>(i + 1);
        ++list.count;
        list.lista.push_back(std::to_string(n));
        list.kupon.push_back(CouponRowText(n));
    }
    // Only a six-hit line sets the sound; five or fewer do not.
    check.sound = check.hits[0].count > 0;
    check.ok = true;
    return check;
}

}  // namespace kombinator
