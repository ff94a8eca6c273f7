/*
 * Checks the filter family table against itself and against the code and pages that read it. The
 * first test walks FilterFamilies() and requires each control number, settings byte and key to be
 * claimed exactly once. The second requires each chain step to have families and each on/off
 * switch to add just its own step to ActiveChainSteps. The last two pin the step names and require
 * each family name to agree with its tab heading and the help pages. Settings bytes are reached
 * through BoxByte and ByteOf.
 */
#include "filters/filter_table.h"

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/settings_fixtures.h"

namespace kombinator {
namespace {

// A typo in one entry shows here: a control numbered twice, two boxes on one byte, a key twice.
TEST(FilterTable, EveryControlByteAndKeyIsDescribedExactlyOnce) {
    std::map<int, std::string> boxes, groups, upDowns, maskEdits;
    std::set<std::string> keys;
    std::map<std::pair<int, std::pair<int, int>>, std::string> bytes;
    // A failed emplace means the number is a duplicate; seen[number] then still holds the first
    // claimant, so the message names both owners.
    auto claim = [](std::map<int, std::string>& seen, int number, const std::string& by) {
        EXPECT_TRUE(seen.emplace(number, by).second) << number << " of " << by << " also in " << seen[number];
    };
    for (const FilterFamily& family : FilterFamilies()) {
        if (!family.marksKey.empty()) {
            EXPECT_TRUE(keys.insert(family.marksKey).second);
        }
        if (family.onOff) {
            claim(groups, family.onOff->radioGroup, family.onOff->key);
            EXPECT_TRUE(keys.insert(family.onOff->key).second) << family.onOff->key;
        }
        for (const FlagList& list : family.lists) {
            EXPECT_TRUE(keys.insert(list.key).second) << list.key;
            std::set<std::string> tokens;
            for (int i = 0; i < list.count; ++i) {
                const std::string box = list.key + " box " + std::to_string(i);
                claim(boxes, list.firstBox + i, box);
                // Tokens are collected per list, so two boxes of the same list may not share a
                // token, while boxes of different lists may.
                EXPECT_TRUE(tokens.insert(BoxToken(list, i)).second) << box;
                const SettingsByte b = BoxByte(list, i);
                // Field, row and slot together make the key, so two boxes writing the same byte
                // collide even when their control numbers differ.
                const auto at = std::make_pair(static_cast<int>(b.field), std::make_pair(b.row, b.slot));
                EXPECT_TRUE(bytes.emplace(at, box).second) << box << " shares its byte with " << bytes[at];
                // The byte is one of its own in the settings, not one an accessor folds onto another.
                FilterSettings s;
                // Writing 1 must change the settings and writing 0 must restore the default
                // exactly, so the byte's default is 0 and no other byte moves with it.
                ByteOf(s, b) = 1;
                EXPECT_NE(s, FilterSettings{}) << box;
                ByteOf(s, b) = 0;
                EXPECT_EQ(s, FilterSettings{}) << box;
            }
        }
        for (const BoundsList& bounds : family.bounds) {
            EXPECT_TRUE(keys.insert(bounds.key).second) << bounds.key;
            // The loop below indexes both vectors with the same i, so a length mismatch stops the
            // test instead of reading past the shorter one.
            ASSERT_EQ(bounds.upDowns.size(), bounds.maskEdits.size()) << bounds.key;
            for (int i = 0; i < bounds.Count(); ++i) {
                claim(upDowns, bounds.upDowns[static_cast<std::size_t>(i)], bounds.key);
                claim(maskEdits, bounds.maskEdits[static_cast<std::size_t>(i)], bounds.key);
            }
        }
    }
    // The window's design: CheckBox1..320, RadioGroup1..16, UpDown1..18, MaskEdit1..12 and 83..88.
    ASSERT_EQ(boxes.size(), 320u);
    // With 320 distinct numbers, a first of 1 and a last of 320, the boxes are exactly 1 to 320.
    EXPECT_EQ(boxes.begin()->first, 1);
    EXPECT_EQ(boxes.rbegin()->first, 320);
    ASSERT_EQ(groups.size(), 16u);
    EXPECT_EQ(groups.rbegin()->first, 16);
    ASSERT_EQ(upDowns.size(), 18u);
    EXPECT_EQ(upDowns.rbegin()->first, 18);
    ASSERT_EQ(maskEdits.size(), 18u);
    EXPECT_EQ(maskEdits.begin()->first, 1);
    EXPECT_EQ(maskEdits.rbegin()->first, 88);
}


// The funnel, the live count and the FilterRun all ask the table which steps run; a family tied
// to the wrong step would count or skip a filter silently.
TEST(FilterTable, EveryStepHasItsFamiliesAndEverySwitchTurnsOnItsOwnStep) {
    std::map<ChainStep, int> families;
    for (const FilterFamily& family : FilterFamilies()) ++families[family.step];
    // The map size equals ChainStepCount only if every step has at least one family.
    ASSERT_EQ(families.size(), static_cast<std::size_t>(ChainStepCount));
    EXPECT_EQ(families[ChainStep::Scores], 6);
    for (int p = 1; p <= 6; ++p) EXPECT_EQ(ScoresFamily(p).position, p);

    const FilterSettings plain = testing::AllBasic();
    const std::vector<ChainStep> always = {ChainStep::TypeGrid, ChainStep::GoalRanges};
    // With the AllBasic settings only these two steps run, and in this order.
    EXPECT_EQ(ActiveChainSteps(plain), always);
    for (const FilterFamily& family : FilterFamilies()) {
        if (!family.onOff) continue;
        FilterSettings s = plain;
        ByteOf(s, family.onOff->active) = 1;
        std::vector<ChainStep> expected = always;
        // A switched step is placed by enum order: RI (2) comes before GoalRanges (3), giving
        // {TypeGrid, RI, GoalRanges}, while Scores (6) gives {TypeGrid, GoalRanges, Scores}.
        expected.insert(family.step < ChainStep::GoalRanges ? expected.begin() + 1 : expected.end(), family.step);
        EXPECT_EQ(ActiveChainSteps(s), expected) << family.onOff->key;
    }
    // The relations have no switch: an additional type on the grid brings them in.
    FilterSettings additional = plain;
    additional.TypeMarks[3][2] = AdditionalType;
    EXPECT_TRUE(ChainStepActive(additional, ChainStep::Relations));
    EXPECT_FALSE(ChainStepActive(plain, ChainStep::Relations));
}

TEST(FilterTable, StepNamesAreThoseTheCommandLinePrints) {
    // Indexed by the step's enum value, so this array also fixes the enum order that the insertion
    // above relies on.
    const char* const names[ChainStepCount] = {"TypeGrid", "Relations", "RI",        "GoalRanges", "RJDraws",
                                               "RJTwos",   "Scores",    "PN",        "Preferred",  "RW",
                                               "HomeBlock", "AwayBlock", "BlockG",   "BlockD"};
    for (int i = 0; i < ChainStepCount; ++i) EXPECT_EQ(ChainStepName(static_cast<ChainStep>(i)), names[i]);
}

// Strips only spaces at both ends; an empty or all-space text gives an empty string, and " RI "
// gives "RI" (b = 1, length 3 - 1 + 1 = 2).
std::string Trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// One spelling: the name the funnel shows begins with the heading the tab shows, and the help
// uses the same words.
TEST(FilterTable, EveryFamilyHasOneNameOnTheTabInTheFunnelAndInTheHelp) {
    std::string help;
    // The pages are joined into one text, so a name only has to appear on some page; a page that
    // cannot be opened stops the test.
    for (const char* page : {"typy", "ri", "rj", "wyniki", "bramki", "pn", "preferowane", "rw", "bloki", "blokgd"}) {
        std::ifstream in(std::string(KOMBINATOR_HELP_PAGES) + "/" + page + ".html");
        ASSERT_TRUE(in) << page;
        help.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::map<std::string, ChainStep> steps;
    for (const FilterFamily& family : FilterFamilies()) {
        // Several families may share one name, such as the six Scores families, but only when they
        // belong to the same step.
        const auto [at, added] = steps.emplace(family.name, family.step);
        EXPECT_TRUE(added || at->second == family.step) << family.name << " names two steps";
        // An rfind at 0 that returns 0 means the name starts with the trimmed heading.
        EXPECT_EQ(family.name.rfind(Trimmed(family.heading), 0), 0u) << family.name << " under " << family.heading;
        EXPECT_NE(help.find(family.name), std::string::npos) << family.name << " is spelt otherwise in the help";
        EXPECT_EQ(ChainStepFamily(family.step), family.name);
    }
}

}  // namespace
}  // namespace kombinator
