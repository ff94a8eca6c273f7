/*
 * Reads and writes the chances text. ReadChancesModel passes each key line to a callback that
 * sends PublicK keys to ReadPublic and PositionK keys to ReadMatch, records the line on which each
 * was met, and after the last line demands all six Positions. Parsed values go into local copies
 * and reach the model only once accepted, and the model reaches the result only when the whole
 * text has passed. ChancesFileText writes the six Position lines and any Public line whose form is
 * not LikeModel, and SaveChancesFile hands that text to the atomic writer.
 */
#include "io/chances_file.h"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "io/text_reader.h"

namespace kombinator {

namespace {

// Header word given to the key-value reader together with the version "1"; it matches
// ChancesFileHeader, which ChancesFileText writes.
constexpr std::string_view HeaderWord = "kombinator-chances";

Fault MatchFault(FaultKind kind, std::vector<std::string> values = {}) {
    Fault fault;
    fault.kind = kind;
    fault.values = std::move(values);
    return fault;
}

// A decimal number as the file writes it ("1.45", "10", "2e-3"); no fault when it reads.
Fault ReadNumber(std::string_view word, double& value) {
    const char* end = word.data() + word.size();
    // The whole word must be consumed and the value must be finite. "1.5x" stops early, and "inf"
    // parses but is not finite, so both give NotANumber; only a full-length number outside the
    // range of a double gives NumberOutOfRange.
    const auto result = std::from_chars(word.data(), end, value, std::chars_format::general);
    if (result.ec == std::errc() && result.ptr == end && std::isfinite(value)) return {};
    if (result.ec == std::errc::result_out_of_range && result.ptr == end)
        return MatchFault(FaultKind::NumberOutOfRange, {std::string(word)});
    return MatchFault(FaultKind::NotANumber, {std::string(word)});
}

// The form and numbers after "PositionK ="; no fault when they are accepted.
Fault ReadMatch(std::string_view values, MatchForm& match) {
    const std::vector<std::string_view> words = SplitBlanks(values);
    if (words.empty()) return MatchFault(FaultKind::FormMissing);
    ChanceForm form;
    if (words[0] == "goals")
        form = ChanceForm::Goals;
    else if (words[0] == "odds")
        form = ChanceForm::Odds;
    else if (words[0] == "table")
        form = ChanceForm::Table;
    else
        return MatchFault(FaultKind::FormUnknown, {std::string(words[0])});
    const std::size_t wanted = static_cast<std::size_t>(NumberCount(form));
    // words[0] is the form, so the remaining words must match the form's count exactly; too many
    // or too few gives NumberCount with the form's name and the count found.
    if (words.size() - 1 != wanted)
        return MatchFault(FaultKind::NumberCount, {FormName(form), std::to_string(words.size() - 1)});
    // Numbers are read into a local copy and checked by CheckMatchForm before match is written, so
    // a refused line leaves the model's Position as it was.
    MatchForm read;
    read.form = form;
    read.numbers.fill(0);
    for (std::size_t i = 0; i < wanted; ++i)
        if (Fault fault = ReadNumber(words[i + 1], read.numbers[i])) return fault;
    if (Fault fault = CheckMatchForm(read)) return fault;
    match = read;
    return {};
}

// The form and numbers after "PublicK ="; no fault when they are accepted.
Fault ReadPublic(std::string_view values, PublicPlay& play) {
    const std::vector<std::string_view> words = SplitBlanks(values);
    if (words.empty()) return MatchFault(FaultKind::PublicFormMissing);
    PublicForm form;
    if (words[0] == "table")
        form = PublicForm::Table;
    else if (words[0] == "signs")
        form = PublicForm::Signs;
    else if (words[0] == "goals")
        form = PublicForm::Goals;
    else
        return MatchFault(FaultKind::PublicFormUnknown, {std::string(words[0])});
    const std::size_t wanted = static_cast<std::size_t>(PublicNumberCount(form));
    if (words.size() - 1 != wanted)
        return MatchFault(FaultKind::PublicNumberCount, {PublicFormName(form), std::to_string(words.size() - 1)});
    PublicPlay read;
    read.form = form;
    for (std::size_t i = 0; i < wanted; ++i)
        if (ReadNumber(words[i + 1], read.numbers[i])) return MatchFault(FaultKind::PublicNotANumber, {std::string(words[i + 1])});
    if (Fault fault = CheckPublicPlay(read)) return fault;
    play = read;
    return {};
}

// 1..6 for WORD "1" .. WORD "6", 0 otherwise.
int PositionOfKey(std::string_view key, std::string_view Word = "Position") {
    // The key must be Word followed by exactly one character, a digit 1..6. With Word "Public",
    // "Public3" gives 3, while "Public0", "Public12" and "public3" give 0.
    if (key.size() != Word.size() + 1 || key.substr(0, Word.size()) != Word) return 0;
    const char digit = key.back();
    return digit >= '1' && digit <= '6' ? digit - '0' : 0;
}

}  // namespace

ChancesReadResult ReadChancesModel(std::string_view text) {
    ChancesModel model;
    // The line on which each Position was met, 0 while unmet; a repeat reports the stored line,
    // and the check after reading uses 0 to find a missing Position.
    std::array<int, PositionCount> seenOnLine{};
    std::array<int, PositionCount> publicOnLine{};
    ChancesReadResult result;
    result.fault = ReadKeyValueText(text, HeaderWord, "1", [&](const KeyValueLine& line) -> Fault {
        // Public keys are tried first; any other key must then be PositionK, or the line is
        // refused as an unknown key.
        if (const int p = PositionOfKey(line.key, "Public"); p != 0) {
            int& seen = publicOnLine[static_cast<std::size_t>(p - 1)];
            Fault fault = seen != 0 ? MatchFault(FaultKind::PublicTwice, {std::to_string(seen)})
                                    : ReadPublic(line.values, model.publicPlay[static_cast<std::size_t>(p - 1)]);
            // The line number is stored even when this line is at fault, so a further repeat names
            // the latest earlier line.
            seen = line.number;
            if (fault) fault.position = p;
            return fault;
        }
        const int position = PositionOfKey(line.key);
        if (position == 0) return MatchFault(FaultKind::ChancesUnknownKey, {std::string(line.key)});
        int& seen = seenOnLine[static_cast<std::size_t>(position - 1)];
        Fault fault;
        if (seen != 0)
            fault = MatchFault(FaultKind::PositionTwice, {std::to_string(seen)});
        else
            fault = ReadMatch(line.values, model.positions[static_cast<std::size_t>(position - 1)]);
        seen = line.number;
        if (fault) fault.position = position;
        return fault;
    });
    if (result.fault) return result;
    // Only Position lines are required, and a Position with no Public line keeps the model's
    // default publicPlay. Missing Positions are checked in order, so with Positions 2 and 5
    // missing the fault names Position 2.
    for (int p = 1; p <= PositionCount; ++p)
        if (seenOnLine[static_cast<std::size_t>(p - 1)] == 0) {
            result.fault.kind = FaultKind::PositionMissing;
            result.fault.position = p;
            return result;
        }
    result.ok = true;
    result.model = model;
    return result;
}

ChancesReadResult ReadChancesFile(const std::string& path) {
    // The read is capped at ProfileFileLimit; a failed read becomes a result that carries only the
    // file's fault.
    const Result<std::string> read = ReadWholeFile(path, ProfileFileLimit);
    if (!read.ok()) {
        ChancesReadResult r;
        r.fault = read.fault();
        return r;
    }
    return ReadChancesModel(*read);
}

// Every line ends with CR LF. The six Position lines are written in the order 1..6; a Position
// whose public form is LikeModel gets no Public line and so reads back with none.
std::string ChancesFileText(const ChancesModel& model) {
    std::string out(ChancesFileHeader);
    out += "\r\n";
    for (int p = 1; p <= PositionCount; ++p) {
        const MatchForm& m = model.positions[static_cast<std::size_t>(p - 1)];
        out += "Position" + std::to_string(p) + " = " + FormName(m.form);
        for (int i = 0; i < NumberCount(m.form); ++i) out += " " + NumberText(m.numbers[static_cast<std::size_t>(i)]);
        out += "\r\n";
    }
    for (int p = 1; p <= PositionCount; ++p) {
        const PublicPlay& play = model.publicPlay[static_cast<std::size_t>(p - 1)];
        if (play.form == PublicForm::LikeModel) continue;
        out += "Public" + std::to_string(p) + " = " + PublicFormName(play.form);
        for (int i = 0; i < PublicNumberCount(play.form); ++i) out += " " + NumberText(play.numbers[static_cast<std::size_t>(i)]);
        out += "\r\n";
    }
    return out;
}

Result<void> SaveChancesFile(const std::string& path, const ChancesModel& model) {
    return WriteFileAtomically(path, ChancesFileText(model));
}

}  // namespace kombinator
