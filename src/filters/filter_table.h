#pragma once
// Every filter family described once: its step of the filter chain, its name and heading, its
// on/off switch, its lists of check boxes (the box numbers, the byte each box owns, the captions
// and the profile words), its spinner bounds with their range and meaning, and its profile keys.
// The filter profile reader and writer, the window's filter editor and the funnel are all built
// from this table, so a new family or a changed box is one entry here.
// Start-up values are those of a default FilterSettings (filter_settings.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/filter_settings.h"

namespace kombinator {

// The members of FilterSettings a control or a profile key stands for.
enum class SettingsField : std::uint8_t {
    RelationTicked,
    RiActive,
    RiTemplate,         // slot 7 x + y
    RjDrawActive,
    RjDrawTemplate,
    RjTwoActive,
    RjTwoTemplate,
    ScoreFilterActive,  // row: the Position
    ScoreAllowed,       // row: the Position, slot: the ScoreIndex
    TotalGoals,         // slot 0 from, 1 to
    HomeGoals,
    AwayGoals,
    PnActive,
    PnOverall,
    PnHomeBlock,
    PnAwayBlock,
    PreferredActive,
    PreferredScores,    // row: the set 0..2
    RwActive,
    RwTemplate,
    HomeBlockActive,
    AwayBlockActive,
    HomeBlockCounts,    // row: the goal number, slot: the number of positions
    AwayBlockCounts,
    BlockGActive,
    BlockDActive,
    BlockGSigns,
    BlockDSigns,
    BlockGRange,
    BlockDRange,
};

// One byte of a FilterSettings.
struct SettingsByte {
    SettingsField field;
    int row = 0;
    int slot = 0;
};

std::uint8_t& ByteOf(FilterSettings& s, const SettingsByte& byte);
std::uint8_t ByteOf(const FilterSettings& s, const SettingsByte& byte);

// How a list names its boxes and which slot each box's byte has; i is the box's place in the list.
enum class BoxRule : std::uint8_t {
    Relation,   // "6 - 0" .. "0 - 6": 6 - i basic against i additional types; slot i + 1
    Number,     // the number first + i; slot that number
    Score,      // the score i / 4 - i % 4 (home - away); slot i
    Parity,     // "e - o" with e counting down from first and o = total - e; slot e
    Template,   // "x y z" adding up to first, x then y counting down; slot (first + 1) x + y
    RwPattern,  // boxes by away goals, then home goals, three patterns each; slot 3 ScoreIndex + pattern
};

// The boxes of one profile key: CheckBox(firstBox) .. CheckBox(firstBox + count - 1).
struct FlagList {
    std::string key;
    int firstBox;
    int count;
    SettingsField field;
    int row;
    BoxRule rule;
    int first = 0;           // Number, Parity, Template: see BoxRule
    int total = 0;           // Parity: the number of goal counts
    bool captioned = true;   // false: the box has digits beside it in place of a caption
    bool ownsByte = true;    // false: the run reads the box itself when it starts
};

int BoxSlot(const FlagList& list, int i);
inline SettingsByte BoxByte(const FlagList& list, int i) { return {list.field, list.row, BoxSlot(list, i)}; }
// The word of box i in a profile: "6-0", "3", "1-0", "9-3", "411", "1-0:adjacent".
std::string BoxToken(const FlagList& list, int i);
// The caption of box i on screen: "6 - 0", "3", "1 - 0", "9 - 3", "4 1 1"; empty when not captioned.
std::string BoxCaption(const FlagList& list, int i);

// A family's switch (a RadioGroup): item 0 off, item 1 on.
struct FamilySwitch {
    std::string key;
    int radioGroup;
    std::string caption;
    std::string off;
    std::string on;
    SettingsByte active;
};

// The goal sums a spinner can show: lowest .. highest, both inclusive.
struct GoalBound {
    int lowest;
    int highest;
    bool Holds(int value) const { return value >= lowest && value <= highest; }
};

// Spinner bounds of one profile key, in pairs from / to: UpDownN and MaskEditN of each bound.
struct BoundsList {
    std::string key;
    SettingsField field;
    std::vector<int> upDowns;
    std::vector<int> maskEdits;
    GoalBound range;  // what each bound may hold
    // What each from / to pair bounds, in English and in Polish ({"total", "razem"}, ...); one pair: none.
    std::vector<std::pair<std::string, std::string>> sums;

    int Count() const { return static_cast<int>(upDowns.size()); }
    SettingsByte Bound(int i) const { return {field, 0, i}; }
};

// The steps of the chain that can reject a Combination, in the chain's order. Every family of
// the table is one step; the results per position are six families (one per Position) and one step.
enum class ChainStep : std::uint8_t {
    TypeGrid,
    Relations,
    RI,
    GoalRanges,
    RJDraws,
    RJTwos,
    Scores,
    PN,
    Preferred,
    RW,
    HomeBlock,
    AwayBlock,
    BlockG,
    BlockD,
};
inline constexpr int ChainStepCount = 14;

struct FilterFamily {
    ChainStep step;
    int position = 0;                   // the results per position only: the Position 1..6
    std::string name;                   // as the window, the funnel and the help call it (UTF-8)
    std::string heading;                // the heading of its controls on the tab, blanks included; may be shared
    std::string marksKey;               // the type grid only: its type marks, before its lists
    std::optional<FamilySwitch> onOff;  // none: always in force, or switched by the type grid (the relations)
    std::vector<FlagList> lists;
    std::vector<BoundsList> bounds;
};

// Every family, in the order of the profile's keys (switch, lists, bounds within a family).
const std::vector<FilterFamily>& FilterFamilies();
// The family of a step; for the results per position, Position 1's.
const FilterFamily& Family(ChainStep step);
const FilterFamily& ScoresFamily(int position);

// Whether the family filters with these settings: its switch, or the type grid for the relations.
bool FamilyInForce(const FilterFamily& family, const FilterSettings& settings);

// "TypeGrid", "Relations", ... as the command line prints them.
std::string_view ChainStepName(ChainStep step);
// The family's name as the window shows it (UTF-8), e.g. "Szablony RI".
std::string_view ChainStepFamily(ChainStep step);

// A set of chain steps.
class ChainStepSet {
public:
    bool Has(ChainStep step) const { return ((bits_ >> static_cast<unsigned>(step)) & 1u) != 0; }
    void Add(ChainStep step) { bits_ = static_cast<std::uint16_t>(bits_ | (1u << static_cast<unsigned>(step))); }

private:
    std::uint16_t bits_ = 0;
};

// The steps that run with these settings: a step runs when one of its families is in force
// (the type grid and the goal ranges always, the results per position when some Position's
// filter is on).
ChainStepSet StepsInForce(const FilterSettings& settings);
bool ChainStepActive(const FilterSettings& settings, ChainStep step);
// The active steps in chain order.
std::vector<ChainStep> ActiveChainSteps(const FilterSettings& settings);

}  // namespace kombinator
