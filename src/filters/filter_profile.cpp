/*
 * Turns a FilterSettings into a key-value profile text and back, and loads or saves it as a file.
 * Keys() builds one KeySpec per key from the static family table, so reading, writing and the key
 * order all follow that table. ReadFilterProfile matches each line's key to a KeySpec, refuses
 * unknown or repeated keys, and hands the values to ReadValues, which writes them into a local
 * FilterSettings. That copy reaches the result only when every line passed. WriteValues mirrors
 * ReadValues kind by kind, so each value it writes is a form ReadValues accepts.
 */
#include "filters/filter_profile.h"

#include "filters/filter_table.h"
#include "io/text_reader.h"

#include <string>
#include <vector>

namespace kombinator {
namespace {

constexpr std::string_view HeaderWord = "kombinator-filters";

// Only ASCII 0-9 count, and an empty string is false, so a token that is empty after
// DropLeadingZeros can never pass as a number.
bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Leading zeros dropped from every run of digits, so "07" reads as "7" and "01-00" as "1-0".
std::string DropLeadingZeros(std::string_view token) {
    // Non-digits are copied unchanged, so the dash of a score such as "01-00" survives between the
    // two digit runs.
    std::string out;
    std::size_t i = 0;
    while (i < token.size()) {
        if (token[i] < '0' || token[i] > '9') {
            out += token[i++];
            continue;
        }
        std::size_t end = i;
        while (end < token.size() && token[end] >= '0' && token[end] <= '9') ++end;
        while (i + 1 < end && token[i] == '0') ++i;
        out.append(token.substr(i, end - i));
        i = end;
    }
    return out;
}

// The words a list key accepts, in the order of its boxes on screen, each with its box.
struct Vocabulary {
    // Each pair is the token written in the file and the box index it ticks. Find scans them in
    // order and returns -1 for a word that is not among them.
    std::vector<std::pair<std::string, int>> entries;
    FaultKind fault = FaultKind::ListWordBad;  // the fault of a word not among them
    std::string faultValue;                     // what the fault says is expected: the words, or the sum
    bool numeric = false;                       // the words are made of numbers, so leading zeros are allowed

    int Find(std::string_view token) const {
        // Tokens built by BoxToken never carry leading zeros, so "07" matches the entry "7" once
        // normalised.
        const std::string key = numeric ? DropLeadingZeros(token) : std::string(token);
        for (const auto& [text, box] : entries)
            if (text == key) return box;
        return -1;
    }
};

// Builds the vocabulary from BoxToken of every box. For Relation, Number and Parity lists the
// fault carries all the words joined by blanks, for example "6-0 5-1 4-2 3-3 2-4 1-5 0-6" for the
// relations. A Template list carries its total. Score and RwPattern lists carry nothing beyond the
// bad word itself.
Vocabulary VocabularyOf(const FlagList& list) {
    Vocabulary v;
    std::string words;
    for (int i = 0; i < list.count; ++i) {
        v.entries.push_back({BoxToken(list, i), i});
        words += (i == 0 ? "" : " ") + v.entries.back().first;
    }
    // Template tokens are three digits written without a separator, and zeros there are
    // significant. For a total of 3, box 6 is "030". Dropping its zero would give "30", which
    // matches no box.
    v.numeric = list.rule != BoxRule::Template;
    switch (list.rule) {
        case BoxRule::Relation:
        case BoxRule::Number:
        case BoxRule::Parity:
            v.fault = FaultKind::ListWordBad;
            v.faultValue = words;
            break;
        case BoxRule::Score: v.fault = FaultKind::ListScoreBad; break;
        case BoxRule::Template:
            v.fault = FaultKind::ListTemplateBad;
            v.faultValue = std::to_string(list.first);
            break;
        case BoxRule::RwPattern: v.fault = FaultKind::ListRwPatternBad; break;
    }
    return v;
}

enum class ValueKind { Switch, TypeMarks, List, Bounds };

// Which pointer is set depends on kind. TypeMarks keys use none of them, because they write
// straight into s.TypeMarks.
struct KeySpec {
    std::string name;
    ValueKind kind;
    const FamilySwitch* onOff = nullptr;  // Switch
    const FlagList* list = nullptr;       // List
    Vocabulary vocabulary;                // List
    const BoundsList* bounds = nullptr;   // Bounds
};

// Every key, in the order the program writes them.
const std::vector<KeySpec>& Keys() {
    // Built on the first call only. The pointers point into the static vector returned by
    // FilterFamilies, which lives as long as the program. For each family the order is its marks
    // key, its switch, its lists and then its bounds, and WriteFilterProfile writes keys in this
    // order.
    static const std::vector<KeySpec> keys = [] {
        std::vector<KeySpec> k;
        for (const FilterFamily& family : FilterFamilies()) {
            if (!family.marksKey.empty()) k.push_back({family.marksKey, ValueKind::TypeMarks, nullptr, nullptr, {}, nullptr});
            if (family.onOff) k.push_back({family.onOff->key, ValueKind::Switch, &*family.onOff, nullptr, {}, nullptr});
            for (const FlagList& list : family.lists)
                k.push_back({list.key, ValueKind::List, nullptr, &list, VocabularyOf(list), nullptr});
            for (const BoundsList& bounds : family.bounds)
                k.push_back({bounds.key, ValueKind::Bounds, nullptr, nullptr, {}, &bounds});
        }
        return k;
    }();
    return keys;
}

// A fault of the values of one key: the key first, then what the kind names.
Fault ValueFault(FaultKind kind, const std::string& key, std::vector<std::string> values = {}) {
    // values[0] is always the key name, so every fault built here names the key first.
    Fault fault;
    fault.kind = kind;
    fault.values.push_back(key);
    for (std::string& v : values) fault.values.push_back(std::move(v));
    return fault;
}

// Reads the values of one key into the settings; returns the fault when they are bad.
Fault ReadValues(const KeySpec& key, std::string_view values, FilterSettings& s) {
    // Values are written into s as they are checked, so a fault can leave earlier words already
    // stored. ReadFilterProfile discards s on any fault.
    const std::vector<std::string_view> words = SplitBlanks(values);
    const std::string& name = key.name;
    switch (key.kind) {
        case ValueKind::Switch:
            // Exactly one word is accepted. "on off" or "on x" is SwitchBad, and the fault quotes
            // the raw values text.
            if (words.size() == 1 && (words[0] == "on" || words[0] == "off")) {
                ByteOf(s, key.onOff->active) = words[0] == "on" ? 1 : 0;
                return {};
            }
            if (words.empty()) return ValueFault(FaultKind::SwitchMissing, name);
            return ValueFault(FaultKind::SwitchBad, name, {std::string(values)});

        case ValueKind::TypeMarks:
            // Group p goes to row p, so rows 1 to 6 are filled. A bad group is reported together
            // with its Position, counted from 1.
            if (words.size() != 6) return ValueFault(FaultKind::TypeMarksCount, name, {std::to_string(words.size())});
            for (int p = 1; p <= 6; ++p) {
                const std::string_view group = words[p - 1];
                bool good = group.size() == 3;
                for (char c : group) good = good && c >= '0' && c <= '2';
                if (!good) return ValueFault(FaultKind::TypeMarksBad, name, {std::string(group), std::to_string(p)});
                for (int c = 0; c < 3; ++c) s.TypeMarks[p][c] = static_cast<std::uint8_t>(group[c] - '0');
            }
            return {};

        case ValueKind::List:
            // Words only set boxes to 1 and never clear any. A box not named keeps its start-up
            // value, a repeated word just sets the same byte again, and an empty value list ticks
            // nothing.
            for (std::string_view word : words) {
                const int box = key.vocabulary.Find(word);
                if (box < 0) {
                    std::vector<std::string> said = {std::string(word)};
                    if (!key.vocabulary.faultValue.empty()) said.push_back(key.vocabulary.faultValue);
                    return ValueFault(key.vocabulary.fault, name, std::move(said));
                }
                ByteOf(s, BoxByte(*key.list, box)) = 1;
            }
            return {};

        case ValueKind::Bounds: {
            const BoundsList& bounds = *key.bounds;
            const int count = bounds.Count();
            // The number of words must equal Count(). "TotalGoals = 05 12" passes this check and
            // reads as 5 and 12.
            if (words.size() != static_cast<std::size_t>(count))
                return ValueFault(FaultKind::BoundsCount, name, {std::to_string(words.size())});
            int value[6] = {};
            for (int i = 0; i < count; ++i) {
                const std::string digits = DropLeadingZeros(words[i]);
                // Nine digits at most, so the number fits an int before it is compared.
                if (!AllDigits(digits) || digits.size() > 9 || !bounds.range.Holds(std::stoi(digits)))
                    return ValueFault(FaultKind::BoundBad, name,
                                      {std::string(words[i]), std::to_string(bounds.range.lowest),
                                       std::to_string(bounds.range.highest)});
                value[i] = std::stoi(digits);
            }
            // Pairs are checked only after every word has parsed. "TotalGoals = 12 5" gives
            // BoundsCrossed with the pair index "0" (counted from 0) and the values "12" and "5".
            for (int pair = 0; pair < count / 2; ++pair)
                if (value[2 * pair] > value[2 * pair + 1])
                    return ValueFault(FaultKind::BoundsCrossed, name,
                                      {std::to_string(pair), std::to_string(value[2 * pair]),
                                       std::to_string(value[2 * pair + 1])});
            // Bytes are written only after every word and pair has passed, so a refused bounds key
            // stores none of its values.
            for (int i = 0; i < count; ++i) ByteOf(s, key.bounds->Bound(i)) = static_cast<std::uint8_t>(value[i]);
            return {};
        }
    }
    return {};
}

// Writes the values as blank-separated words. The result is empty for a list with no box ticked.
std::string WriteValues(const KeySpec& key, const FilterSettings& s) {
    std::string out;
    auto add = [&out](const std::string& word) {
        if (!out.empty()) out += ' ';
        out += word;
    };
    switch (key.kind) {
        case ValueKind::Switch:
            add(ByteOf(s, key.onOff->active) != 0 ? "on" : "off");
            break;
        case ValueKind::TypeMarks:
            for (int p = 1; p <= 6; ++p) {
                std::string group;
                // Only 0, 1 and 2 exist; anything else would not read back, so it is written as not allowed.
                for (int c = 0; c < 3; ++c) group += s.TypeMarks[p][c] <= 2 ? static_cast<char>('0' + s.TypeMarks[p][c]) : '0';
                add(group);
            }
            break;
        case ValueKind::List:
            for (const auto& [text, box] : key.vocabulary.entries)
                if (ByteOf(s, BoxByte(*key.list, box)) != 0) add(text);
            break;
        case ValueKind::Bounds:
            for (int i = 0; i < key.bounds->Count(); ++i) add(std::to_string(ByteOf(s, key.bounds->Bound(i))));
            break;
    }
    return out;
}

// Compares ASCII letters only. It is used solely to suggest the intended key in an UnknownKey
// fault.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

// The settings start at their start-up values, so keys absent from the text keep those values.
ProfileReadResult ReadFilterProfile(std::string_view text) {
    const std::vector<KeySpec>& keys = Keys();
    std::vector<int> seenOnLine(keys.size(), 0);
    FilterSettings settings;
    ProfileReadResult result;
    result.fault = ReadKeyValueText(text, HeaderWord, "1", [&](const KeyValueLine& line) -> Fault {
        std::size_t index = keys.size();
        // Matches the key name exactly, with case counting.
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i].name == line.key) index = i;
        if (index == keys.size()) {
            // Stays empty when no key differs only by case. "scores1" would suggest "Scores1".
            std::string sameButCase;
            for (const KeySpec& key : keys)
                if (SameIgnoringCase(key.name, line.key)) sameButCase = key.name;
            Fault fault;
            fault.kind = FaultKind::UnknownKey;
            fault.values = {std::string(line.key), sameButCase};
            return fault;
        }
        // Line numbers start at 1, so 0 means the key is unseen. A repeat reports the line where
        // the key first appeared.
        if (seenOnLine[index] != 0)
            return ValueFault(FaultKind::KeyTwice, keys[index].name, {std::to_string(seenOnLine[index])});
        seenOnLine[index] = line.number;
        return ReadValues(keys[index], line.values, settings);
    });
    // On a fault, result.settings stays default-constructed and ok stays false.
    if (result.fault) return result;
    result.ok = true;
    result.settings = settings;
    return result;
}

ProfileReadResult ReadFilterProfileFile(const std::string& path) {
    // The size limit and any read failure come back as the file's fault, which is passed on
    // unchanged.
    const Result<std::string> read = ReadWholeFile(path, ProfileFileLimit);
    if (!read.ok()) {
        ProfileReadResult r;
        r.fault = read.fault();
        return r;
    }
    return ReadFilterProfile(*read);
}

std::string WriteFilterProfile(const FilterSettings& settings) {
    std::string out(FilterProfileHeader);
    out += "\r\n";
    for (const KeySpec& key : Keys()) {
        const std::string values = WriteValues(key, settings);
        out += key.name;
        // A key with no values is written as "key =" with no trailing blank.
        out += values.empty() ? " =" : " = ";
        out += values;
        out += "\r\n";
    }
    return out;
}

Result<void> SaveFilterProfile(const std::string& path, const FilterSettings& settings) {
    // The whole text is built before anything is written.
    return WriteFileAtomically(path, WriteFilterProfile(settings));
}

}  // namespace kombinator
