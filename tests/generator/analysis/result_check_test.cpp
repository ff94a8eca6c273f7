/*
 * Checks CheckResults against one fixed result and hand-made lines. Each line must land in the
 * list for its hit count, with its 1-based number and a coupon.slot label. The sound flag must
 * follow whether any line has six hits. Faults in the twelve edits must be reported in edit order,
 * before any line is judged.
 */
#include "generator/analysis/result_check.h"

#include <gtest/gtest.h>

#include "io/system_file.h"

namespace kombinator {
namespace {

using Edits = std::array<std::string, ResultEditCount>;
using Lines = std::vector<CanonicalLine>;
using Texts = std::vector<std::string>;

// Reads the text through the same reader the system file uses, so each test line is a real
// canonical line.
CanonicalLine Line(const std::string& text) {
    const Result<std::vector<CanonicalLine>> read = ParseSystemLines({text});
    EXPECT_TRUE(read.ok()) << text;
    return read->at(0);
}

// Results 1-0 2-2 0-3 1-1 3-0 0-0.
const Edits Results = {"1", "0", "2", "2", "0", "3", "1", "1", "3", "0", "0", "0"};
// Hits against Results: Exact 6, Five 5, Four 4 (Positions 5 and 6 wrong), Three 3, Two 2, None 0
// (every Position wrong).
const CanonicalLine Exact = Line("1-0  2-2  0-3  1-1  3-0  0-0  ");
const CanonicalLine Five = Line("1-0  2-2  0-3  1-1  3-0  1-1  ");   // right sign, wrong score in Position 6
const CanonicalLine Four = Line("1-0  2-2  0-3  1-1  0-3  2-2  ");
const CanonicalLine Three = Line("1-0  2-2  0-3  0-0  0-3  2-2  ");
const CanonicalLine Two = Line("1-0  2-2  3-0  0-0  0-3  2-2  ");
const CanonicalLine None = Line("0-1  0-0  3-0  0-0  0-3  3-3  ");

TEST(ResultCheck, EachLineCountsOnceInTheColumnOfItsHits) {
    const Lines lines = {Exact, None, Four, Two, Four, Four, Five, Three, Exact, Line("3-3  2-2  0-3  1-1  3-0  0-0  ")};
    const ResultCheck check = CheckResults(Results, lines);
    ASSERT_TRUE(check.ok) << check.message;
    EXPECT_EQ(check.ForHits(6).count, 2);
    EXPECT_EQ(check.ForHits(6).lista, (Texts{"1", "9"}));
    EXPECT_EQ(check.ForHits(6).kupon, (Texts{"1.1", "2.4"}));
    EXPECT_EQ(check.ForHits(5).lista, (Texts{"7", "10"}));  // a wrong score in Position 1
    EXPECT_EQ(check.ForHits(5).kupon, (Texts{"2.2", "2.5"}));
    EXPECT_EQ(check.ForHits(4).count, 3);
    EXPECT_EQ(check.ForHits(4).lista, (Texts{"3", "5", "6"}));
    EXPECT_EQ(check.ForHits(4).kupon, (Texts{"1.3", "1.5", "2.1"}));
    EXPECT_EQ(check.ForHits(3).lista, (Texts{"8"}));
    EXPECT_EQ(check.ForHits(3).kupon, (Texts{"2.3"}));
    EXPECT_TRUE(check.sound);
}

// A five alone does not set sound; only a six does.
TEST(ResultCheck, NoSixNoSoundAndAnEmptyListCountsNothing) {
    const ResultCheck some = CheckResults(Results, Lines{Five, Two});
    ASSERT_TRUE(some.ok);
    EXPECT_FALSE(some.sound);
    const ResultCheck empty = CheckResults(Results, Lines{});
    ASSERT_TRUE(empty.ok);
    for (int h = 6; h >= 3; --h) {
        EXPECT_EQ(empty.ForHits(h).count, 0);
        EXPECT_TRUE(empty.ForHits(h).lista.empty());
    }
    EXPECT_FALSE(empty.sound);
}

TEST(ResultCheck, EditsAreCheckedInOrderBeforeAnyLine) {
    const std::string empty = "Wprowadź najpierw wszystkie wyniki !";
    const std::string tooMany = "Liczba bramek w każdej pozycji nie może przekraczać trzech  !";
    // The cases pin the reading order. Edits are read in turn: an empty edit or a conversion
    // failure ends the check at that edit. The range check runs only after all twelve are filled,
    // so "4" followed by an empty edit reports the empty one, and "-1" counts as too many.
    struct Case {
        int edit;
        std::string text;
        int laterEdit;  // -1: none changed
        std::string laterText;
        std::string message;
    } cases[] = {
        {0, "", -1, "", empty},
        {11, " ", -1, "", empty},
        {3, "4", 7, "", empty},        // a goal above 3 waits until every edit is filled
        {3, "4", -1, "", tooMany},
        {11, "9", -1, "", tooMany},
        {5, " 3 ", -1, "", ""},       // blanks around a digit are fine
        {2, "x", 4, "", "'x' is not a valid integer value"},  // read in order: the conversion comes first
        {2, "5", 4, "y", "'y' is not a valid integer value"},
        {0, "-1", -1, "", tooMany},
    };
    // Each case changes one or two edits of the fixed result and checks them against a single
    // Exact line; a refusal must leave the six-hit list empty.
    for (const Case& c : cases) {
        Edits edits = Results;
        edits[static_cast<std::size_t>(c.edit)] = c.text;
        if (c.laterEdit >= 0) edits[static_cast<std::size_t>(c.laterEdit)] = c.laterText;
        const ResultCheck check = CheckResults(edits, Lines{Exact});
        if (c.message.empty()) {
            EXPECT_TRUE(check.ok) << check.message;
        } else {
            EXPECT_FALSE(check.ok);
            EXPECT_TRUE(check.ForHits(6).lista.empty());
            EXPECT_EQ(check.message, c.message) << c.edit << " '" << c.text << "'";
        }
    }
}

}  // namespace
}  // namespace kombinator
