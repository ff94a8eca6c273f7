/*
 * Describes every filter family: its keys, its switch, the lists of boxes with their tokens and
 * captions, and its bounds. It also maps each box to the byte of FilterSettings it controls.
 * BuildFamilies creates the table once, and FilterFamilies hands out that one copy, which the
 * profile reader and writer also use. BoxSlot turns a box index into the slot that ByteOf resolves
 * to a byte. Words produces the token and the caption with the same numbering, so a token always
 * names the byte that its box sets. StepsInForce and the functions built on it decide which chain
 * steps are active.
 */
#include "filters/filter_table.h"

#include <stdexcept>

namespace kombinator {
namespace {

// One template serves both ByteOf overloads. With const settings it yields a const reference,
// which ByteOf then copies out.
template <class Settings>
auto& ByteIn(Settings& s, const SettingsByte& b) {
    const auto row = static_cast<std::size_t>(b.row);
    const auto slot = static_cast<std::size_t>(b.slot);
    switch (b.field) {
        case SettingsField::RelationTicked: return s.RelationTicked[slot];
        case SettingsField::RiActive: return s.RiActive;
        // For RI, BoxSlot gives 7x + y because the total is 6. Box 1 is x 5, y 1, so slot 36.
        // Dividing 36 by 7 gives 5 and the remainder gives 1, recovering both.
        case SettingsField::RiTemplate: return s.RiTemplate[slot / 7][slot % 7];
        case SettingsField::RjDrawActive: return s.RjDrawActive;
        case SettingsField::RjDrawTemplate: return s.RjDrawTemplate[slot];
        case SettingsField::RjTwoActive: return s.RjTwoActive;
        case SettingsField::RjTwoTemplate: return s.RjTwoTemplate[slot];
        case SettingsField::ScoreFilterActive: return s.ScoreFilterActive[row];
        case SettingsField::ScoreAllowed: return s.ScoreAllowed[row][slot];
        // Slot 0 selects From; every other slot selects To.
        case SettingsField::TotalGoals: return slot == 0 ? s.TotalGoalsFrom : s.TotalGoalsTo;
        case SettingsField::HomeGoals: return slot == 0 ? s.HomeGoalsFrom : s.HomeGoalsTo;
        case SettingsField::AwayGoals: return slot == 0 ? s.AwayGoalsFrom : s.AwayGoalsTo;
        case SettingsField::PnActive: return s.PnActive;
        case SettingsField::PnOverall: return s.PnOverall[slot];
        case SettingsField::PnHomeBlock: return s.PnHomeBlock[slot];
        case SettingsField::PnAwayBlock: return s.PnAwayBlock[slot];
        case SettingsField::PreferredActive: return s.PreferredActive;
        case SettingsField::PreferredScores: return s.PreferredScores[row][slot];
        case SettingsField::RwActive: return s.RwActive;
        case SettingsField::RwTemplate: return s.RwTemplate[slot];
        case SettingsField::HomeBlockActive: return s.HomeBlockActive;
        case SettingsField::AwayBlockActive: return s.AwayBlockActive;
        // Row is the list number g (0 to 3) and slot is the box (0 to 5), so the index runs from 0
        // to 23.
        case SettingsField::HomeBlockCounts: return s.HomeBlockCounts[6 * row + slot];
        case SettingsField::AwayBlockCounts: return s.AwayBlockCounts[6 * row + slot];
        case SettingsField::BlockGActive: return s.BlockGActive;
        case SettingsField::BlockDActive: return s.BlockDActive;
        case SettingsField::BlockGSigns: return s.BlockGSigns[slot];
        case SettingsField::BlockDSigns: return s.BlockDSigns[slot];
        case SettingsField::BlockGRange: return s.BlockGRange[slot];
        case SettingsField::BlockDRange: return s.BlockDRange[slot];
    }
    // Reached only for a field value outside the listed cases.
    throw std::logic_error("unknown settings field");
}

// Box i of a template list: x signs "1", y signs "0", x then y counting down.
void TemplateOf(int total, int i, int& x, int& y) {
    // For a total of 3 the order is 300, 210, 201, 120, 111, 102, 030, 021, 012, 003: ten boxes in
    // all. A total of 6 gives 28 boxes. Box 3 of total 3 is x 1, y 2. An index past the end
    // throws.
    for (x = total; x >= 0; --x)
        for (y = total - x; y >= 0; --y)
            if (i-- == 0) return;
    throw std::logic_error("template box out of range");
}

// RW box i: its ScoreIndex (home goals x 4 + away goals) and its pattern.
int RwScore(int i) {
    // j%4 is home goals, so the boxes run 0-0, 1-0, 2-0, 3-0, 0-1 and so on, three patterns each.
    // Box 5 has j 1, so score 4 and the token "1-0:single". Its slot in BoxSlot is 3*4+2, which is
    // 14.
    const int j = i / 3;
    return 4 * (j % 4) + j / 4;
}

std::string Pair(int a, int b, const char* between) { return std::to_string(a) + between + std::to_string(b); }

std::string Words(const FlagList& list, int i, bool caption) {
    // Captions put blanks around the dash and token text does not; otherwise both come from the
    // same numbers.
    const char* dash = caption ? " - " : "-";
    switch (list.rule) {
        // Box 0 is "6-0" and box 6 is "0-6". BoxSlot stores box i at slot i + 1.
        case BoxRule::Relation: return Pair(6 - i, i, dash);
        case BoxRule::Number: return std::to_string(list.first + i);
        case BoxRule::Score: return Pair(i / 4, i % 4, dash);
        // For PNOverall (first 9, total 12) box 0 is "9-3" and box 6 is "3-9". BoxSlot uses first
        // - i, so the slots run from 9 down to 3.
        case BoxRule::Parity: return Pair(list.first - i, list.total - (list.first - i), dash);
        case BoxRule::Template: {
            int x = 0, y = 0;
            TemplateOf(list.first, i, x, y);
            const char* gap = caption ? " " : "";
            // Box 1 of total 3 has the caption "2 1 0" and the token "210".
            return std::to_string(x) + gap + std::to_string(y) + gap + std::to_string(list.first - x - y);
        }
        case BoxRule::RwPattern: {
            static constexpr const char* PatternNames[3] = {"adjacent", "separate", "single"};
            const int score = RwScore(i);
            return Pair(score / 4, score % 4, "-") + ":" + PatternNames[i % 3];
        }
    }
    return {};
}

// The caption comes last so that most switches can leave it out.
FamilySwitch Switch(std::string key, int group, std::string off, std::string on, SettingsByte active,
                    std::string caption = {}) {
    return {std::move(key), group, std::move(caption), std::move(off), std::move(on), active};
}

// Every goal bound on the tabs is a sum of up to twelve goal counts of 0..3.
constexpr GoalBound GoalSums{0, 36};

// Position p's 16 boxes start at 44 + 16*(p-1), so Position 6 ends at 139 and Preferred starts at
// 140. The switch groups for Positions 1 to 6 are 4 to 9.
FilterFamily ScoresEntry(int p) {
    const std::string n = std::to_string(p);
    return {ChainStep::Scores, p, "Wyniki bramkowe", " Wyniki bramkowe ", {},
            Switch("Scores" + n, 3 + p, "Wszystkie", "Wybrane ", {SettingsField::ScoreFilterActive, p},
                   std::string(20, ' ') + "Pozycja " + n + std::string(23, ' ')),
            {{"Scores" + n + "Allowed", 44 + 16 * (p - 1), 16, SettingsField::ScoreAllowed, p, BoxRule::Score}},
            {}};
}

// Four Number lists, key0 to key3, each with the tokens "0" to "5". List g starts at firstBox +
// 6g, so HomeBlock covers 236 to 259 and AwayBlock starts at 260.
FilterFamily CountBlockEntry(ChainStep step, const std::string& name, const std::string& key, int group, int firstBox,
                             SettingsField active, SettingsField counts) {
    FilterFamily f{step, 0, name, " " + name + " ", {}, Switch(key, group, "Dowolny", "Ustalony", {active}), {}, {}};
    for (int g = 0; g < 4; ++g)
        f.lists.push_back({key + std::to_string(g), firstBox + 6 * g, 6, counts, g, BoxRule::Number, 0});
    return f;
}

// Each block gets one Template list of total 3 (ten boxes) and one bounds list with three named
// pairs, total, home and away, each bound within GoalSums.
FilterFamily BlockEntry(ChainStep step, const std::string& name, const std::string& key, int group, int firstBox,
                        SettingsField active, SettingsField signs, SettingsField range, std::vector<int> upDowns,
                        std::vector<int> maskEdits) {
    return {step, 0, name, " " + name + " ", {}, Switch(key, group, "Dowolny", "Ustalony", {active}),
            {{key + "Signs", firstBox, 10, signs, 0, BoxRule::Template, 3}},
            {{key + "Range", range, std::move(upDowns), std::move(maskEdits), GoalSums,
              {{"total", "razem"}, {"home", "gospodarze"}, {"away", "goście"}}}}};
}

// This order is both the key order and the order of lines in a written profile. It is not the
// chain order: GoalRanges comes after Scores here, but fourth in StepNames.
std::vector<FilterFamily> BuildFamilies() {
    using F = SettingsField;
    using S = ChainStep;
    std::vector<FilterFamily> t;
    // Only TypeGrid has a marks key. TypeGrid, Relations and GoalRanges have no switch, so
    // FamilyInForce decides for them some other way.
    t.push_back({S::TypeGrid, 0, "Typy ogólne", {}, "TypeMarks", std::nullopt, {}, {}});
    t.push_back({S::Relations, 0, "Relacje Tp - Td", "Relacje Tp - Td", {}, std::nullopt,
                 {{"Relations", 1, 7, F::RelationTicked, 0, BoxRule::Relation, 0, 0, true, false}}, {}});
    t.push_back({S::RI, 0, "Szablony RI", " Szablony RI ", {}, Switch("RI", 1, "Dowolny", "Ustalony", {F::RiActive}),
                 {{"RITemplates", 8, 28, F::RiTemplate, 0, BoxRule::Template, 6}}, {}});
    t.push_back({S::RJDraws, 0, "Szablony RJ remisów", " Szablony RJ ", {},
                 Switch("RJDraws", 2, "Dowolny", "Ustalony", {F::RjDrawActive}, " Remisy "),
                 {{"RJDrawTemplates", 36, 4, F::RjDrawTemplate, 0, BoxRule::Number, 1, 0, false}}, {}});
    t.push_back({S::RJTwos, 0, "Szablony RJ dwójek", " Szablony RJ ", {},
                 Switch("RJTwos", 3, "Dowolny", "Ustalony", {F::RjTwoActive}, " Dwójki "),
                 {{"RJTwoTemplates", 40, 4, F::RjTwoTemplate, 0, BoxRule::Number, 1, 0, false}}, {}});
    for (int p = 1; p <= 6; ++p) t.push_back(ScoresEntry(p));
    t.push_back({S::GoalRanges, 0, "Zakres bramek", "  Zakres bramek  ", {}, std::nullopt, {},
                 {{"TotalGoals", F::TotalGoals, {3, 4}, {83, 84}, GoalSums, {}},
                  {"HomeGoals", F::HomeGoals, {5, 6}, {85, 86}, GoalSums, {}},
                  {"AwayGoals", F::AwayGoals, {7, 8}, {87, 88}, GoalSums, {}}}});
    // The overall parity list counts over 12 with a first value of 9; each block list counts over
    // 6 with a first value of 5.
    t.push_back({S::PN, 0, "Szablony P - N", " Szablony P - N", {}, Switch("PN", 16, "Dowolne", "Ustalone", {F::PnActive}),
                 {{"PNOverall", 304, 7, F::PnOverall, 0, BoxRule::Parity, 9, 12},
                  {"PNHome", 311, 5, F::PnHomeBlock, 0, BoxRule::Parity, 5, 6},
                  {"PNAway", 316, 5, F::PnAwayBlock, 0, BoxRule::Parity, 5, 6}},
                 {}});
    t.push_back({S::Preferred, 0, "Preferowane wyniki", " Preferowane wyniki ", {},
                 Switch("Preferred", 10, "Bez preferencji", "Z preferencjami", {F::PreferredActive}),
                 {{"Preferred1", 140, 16, F::PreferredScores, 0, BoxRule::Score},
                  {"Preferred2", 156, 16, F::PreferredScores, 1, BoxRule::Score},
                  {"Preferred3", 172, 16, F::PreferredScores, 2, BoxRule::Score}},
                 {}});
    t.push_back({S::RW, 0, "Szablony RW", " Szablony RW ", {}, Switch("RW", 11, "Dowolny", "Ustalony", {F::RwActive}),
                 {{"RWTemplate", 188, 48, F::RwTemplate, 0, BoxRule::RwPattern, 0, 0, false}}, {}});
    t.push_back(CountBlockEntry(S::HomeBlock, "Blok gospodarzy", "HomeBlock", 12, 236, F::HomeBlockActive,
                                F::HomeBlockCounts));
    t.push_back(CountBlockEntry(S::AwayBlock, "Blok przyjezdnych", "AwayBlock", 13, 260, F::AwayBlockActive,
                                F::AwayBlockCounts));
    t.push_back(BlockEntry(S::BlockG, "Blok G (poz 1-3)", "BlockG", 14, 284, F::BlockGActive, F::BlockGSigns,
                           F::BlockGRange, {1, 2, 9, 10, 11, 12}, {1, 2, 3, 4, 5, 6}));
    t.push_back(BlockEntry(S::BlockD, "Blok D (poz 4-6)", "BlockD", 15, 294, F::BlockDActive, F::BlockDSigns,
                           F::BlockDRange, {13, 14, 15, 16, 17, 18}, {7, 8, 9, 10, 11, 12}));
    return t;
}

// The command line's names of the steps, in the chain's order.
constexpr std::string_view StepNames[ChainStepCount] = {
    "TypeGrid", "Relations", "RI", "GoalRanges", "RJDraws", "RJTwos", "Scores",
    "PN", "Preferred", "RW", "HomeBlock", "AwayBlock", "BlockG", "BlockD",
};

}  // namespace

std::uint8_t& ByteOf(FilterSettings& s, const SettingsByte& byte) { return ByteIn(s, byte); }
std::uint8_t ByteOf(const FilterSettings& s, const SettingsByte& byte) { return ByteIn(s, byte); }

// Examples: relation box 0 maps to slot 1; Score box i maps to slot i; RW box 5 maps to slot 14.
int BoxSlot(const FlagList& list, int i) {
    switch (list.rule) {
        case BoxRule::Relation: return i + 1;
        case BoxRule::Number: return list.first + i;
        case BoxRule::Score: return i;
        case BoxRule::Parity: return list.first - i;
        case BoxRule::Template: {
            int x = 0, y = 0;
            TemplateOf(list.first, i, x, y);
            return (list.first + 1) * x + y;
        }
        case BoxRule::RwPattern: return 3 * RwScore(i) + i % 3;
    }
    return 0;
}

std::string BoxToken(const FlagList& list, int i) { return Words(list, i, false); }

std::string BoxCaption(const FlagList& list, int i) { return list.captioned ? Words(list, i, true) : std::string(); }

const std::vector<FilterFamily>& FilterFamilies() {
    // Built on the first call only; every later call returns the same vector.
    static const std::vector<FilterFamily> families = BuildFamilies();
    return families;
}

// Returns the first family with that step. For Scores this is Position 1's family, whose name all
// six Positions share.
const FilterFamily& Family(ChainStep step) {
    for (const FilterFamily& f : FilterFamilies())
        if (f.step == step) return f;
    throw std::logic_error("unknown filter family");
}

const FilterFamily& ScoresFamily(int position) {
    for (const FilterFamily& f : FilterFamilies())
        if (f.step == ChainStep::Scores && f.position == position) return f;
    throw std::logic_error("no Position " + std::to_string(position));
}

// A family with a switch follows its byte. Relations depends on RelationsActive. TypeGrid and
// GoalRanges are always in force.
bool FamilyInForce(const FilterFamily& family, const FilterSettings& s) {
    if (family.onOff) return ByteOf(s, family.onOff->active) != 0;
    return family.step != ChainStep::Relations || RelationsActive(s);
}

// Indexes StepNames by the enum value, so StepNames must stay in ChainStep order.
std::string_view ChainStepName(ChainStep step) { return StepNames[static_cast<std::size_t>(step)]; }

std::string_view ChainStepFamily(ChainStep step) { return Family(step).name; }

// The six Scores families share one step, so Scores is in force when any Position's switch is on.
ChainStepSet StepsInForce(const FilterSettings& s) {
    ChainStepSet steps;
    for (const FilterFamily& f : FilterFamilies())
        if (FamilyInForce(f, s)) steps.Add(f.step);
    return steps;
}

bool ChainStepActive(const FilterSettings& s, ChainStep step) { return StepsInForce(s).Has(step); }

// Steps come out in ChainStep order, not in the order of the family table.
std::vector<ChainStep> ActiveChainSteps(const FilterSettings& s) {
    const ChainStepSet on = StepsInForce(s);
    std::vector<ChainStep> steps;
    for (int i = 0; i < ChainStepCount; ++i)
        if (on.Has(static_cast<ChainStep>(i))) steps.push_back(static_cast<ChainStep>(i));
    return steps;
}

}  // namespace kombinator
