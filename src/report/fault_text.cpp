/*
 * Turns a Fault into a message: English for the command line, Polish for the window, both built
 * from the same kind and values. FaultInEnglish and FaultInPolish return runtime reports and the
 * program's own sentences unchanged. Every other kind gets an optional line number and Position or
 * Public label, followed by the per-kind sentence from English or Polish. Both tables read the
 * fault's values by position through Value and IntValue, so a fault with too few values gives
 * empty text or zero instead of reading past the end. Helpers look up spinner bounds in the filter
 * families to name each bound, and word what each form or prize key expects.
 */
#include "report/fault_text.h"

#include <string_view>

#include "filters/filter_table.h"
#include "io/text_reader.h"
#include "model/combination.h"
#include "model/runtime_errors.h"

namespace kombinator {

namespace {

// values[i], or empty when the fault holds fewer.
const std::string& Value(const Fault& fault, std::size_t i) {
    // The static empty string lets Value return a reference that stays valid after the call for
    // any index past the end.
    static const std::string None;
    return i < fault.values.size() ? fault.values[i] : None;
}

// Reads values[i] as a non-negative whole number by collecting its digits and skipping every other
// character, so "1x2" gives 12 and an absent or digitless value gives 0.
int IntValue(const Fault& fault, std::size_t i) {
    const std::string& v = Value(fault, i);
    int n = 0;
    for (char c : v)
        if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
    return n;
}

std::string Q(const std::string& text) { return QuoteForMessage(text); }

// The runtime's report of a file that cannot be read or written: the same words in both languages.
std::string RuntimeReport(const Fault& fault) {
    // Only the five runtime kinds have a report; every other kind, None included, gives empty
    // text. IoError takes its number from value 0.
    switch (fault.kind) {
        case FaultKind::CannotOpenFile: return CannotOpenFileMessage(fault.file);
        case FaultKind::CannotCreateFile: return CannotCreateFileMessage(fault.file);
        case FaultKind::IoError: return IoErrorMessage(IntValue(fault, 0));
        case FaultKind::FileNotFound: return std::string(FileNotFoundMessage);
        case FaultKind::NotAnInteger: return ConversionErrorMessage(Value(fault, 0));
        default: return {};
    }
}

// The program's own sentences, as the documented program shows them: the same words in both languages.
std::string ProgramSentence(const Fault& fault) {
    // Only PrintOffsetMissing has a sentence, with value 0 filling its gap; every other kind gives
    // empty text.
    switch (fault.kind) {
        case FaultKind::PrintOffsetMissing: return "Nie ustalona pozycja wydruku: " + Value(fault, 0) + " !";
        default: return {};
    }
}

// The spinner bounds of a profile key, or nullptr.
const BoundsList* BoundsOf(const std::string& key) {
    // Searches each family's bounds lists in order and returns the first whose key matches. Null
    // means no list has the key, and callers then word the key as one plain pair.
    for (const FilterFamily& family : FilterFamilies())
        for (const BoundsList& bounds : family.bounds)
            if (bounds.key == key) return &bounds;
    return nullptr;
}

// The name of bound i in a message: "from", "to", "home from", ... or "od", "do", "gospodarze od".
std::string BoundName(const BoundsList* bounds, int i, bool polish) {
    // Even i names a lower bound and odd i an upper one; pair i / 2 picks the English or Polish
    // name from sums, so i = 3 takes the second pair's name followed by "to". With no list or no
    // sums, only the bare word is returned.
    const std::string end = i % 2 == 0 ? (polish ? "od" : "from") : (polish ? "do" : "to");
    if (bounds == nullptr || bounds->sums.empty()) return end;
    const auto& sum = bounds->sums[static_cast<std::size_t>(i / 2)];
    return (polish ? sum.second : sum.first) + " " + end;
}

// "from to", "total from, total to, home from, ..." (and so in Polish).
std::string Meaning(const BoundsList* bounds, bool polish) {
    std::string out;
    // An unknown key counts as one unnamed pair and gives "from to"; named bounds are joined by
    // commas, bare words by spaces.
    const int count = bounds != nullptr ? bounds->Count() : 2;
    const bool named = bounds != nullptr && !bounds->sums.empty();
    for (int i = 0; i < count; ++i) out += (i == 0 ? "" : named ? ", " : " ") + BoundName(bounds, i, polish);
    return out;
}

// rfind from position 0 only tests whether value 1 begins with this text, which tells the file
// format apart so the expected line shape can be named.
bool IsFilterProfile(const Fault& fault) { return Value(fault, 1).rfind("kombinator-filters", 0) == 0; }

// The number as a Polish reader writes it: a decimal comma.
std::string PolishNumber(std::string text) {
    // Turns every point into a comma, so "1.45" becomes "1,45"; nothing else changes.
    for (char& c : text)
        if (c == '.') c = ',';
    return text;
}

std::string ScoreText(int index) {
    // Maps a score index to its home and away goals and writes them as "h-a".
    const MatchScore s = ScoreFromIndex(index);
    return std::to_string(s.home) + "-" + std::to_string(s.away);
}

const char* FormNumbers(const std::string& form) {
    // Any form other than goals and odds is worded as the table form, so an unknown form word
    // still gets the 16-number description.
    if (form == "goals") return "2 numbers (expected home and away goals)";
    if (form == "odds") return "3 numbers (odds of the home win, the draw and the away win)";
    return "16 numbers (weights of 0-0, 0-1, ..., 3-3)";
}

const char* FormNumbersPl(const std::string& form) {
    // Makes the same choice as FormNumbers, in Polish; the two must list the same forms.
    if (form == "goals") return "2 liczby: oczekiwane gole gospodarzy i gości";
    if (form == "odds") return "3 liczby: kursy na 1, na 0 i na 2";
    return "16 liczb: wagi wyników 0-0, 0-1, ..., 3-3";
}

const char* PublicNumbers(const std::string& form) {
    // Any form other than table and signs falls to the goals form's eight shares.
    if (form == "table") return "16 shares (of 0-0, 0-1, ..., 3-3)";
    if (form == "signs") return "3 shares (of 1, X and 2)";
    return "8 shares (of 0, 1, 2 and 3 or more home goals, then the same away)";
}

const char* PublicNumbersPl(const std::string& form) {
    // Makes the same choice as PublicNumbers, in Polish.
    if (form == "table") return "16 udziałów: wyników 0-0, 0-1, ..., 3-3";
    if (form == "signs") return "3 udziały: 1, X i 2";
    return "8 udziałów: 0, 1, 2 i 3 lub więcej goli gospodarzy, potem tak samo gości";
}

// What a prize file's key takes, in words.
std::string PrizeExpected(const std::string& key, bool polish) {
    // Every key not named here gets the per-cent wording, so a new prize key with another kind of
    // value needs its own branch.
    if (key == "Price") return polish ? "liczby większej od 0, najwyżej 1e15" : "a number above 0, at most 1e15";
    if (key == "LinesSold")
        return polish ? "liczby całkowitej od 0 do 1000000000000" : "a whole number from 0 to 1000000000000";
    if (key == "Jackpot") return polish ? "kwoty od 0 do 1e15" : "an amount from 0 to 1e15";
    if (key == "Unclaimed") return polish ? "next-round albo down" : "next-round or down";
    if (key == "Merge") return polish ? "on albo off" : "on or off";
    return polish ? "procentu od 0 do 100" : "a per cent from 0 to 100";
}

// Uses the same prefix test as IsFilterProfile, for a prize file's header.
bool IsPrizeFile(const Fault& fault) { return Value(fault, 1).rfind("kombinator-prizes", 0) == 0; }

// A player's line as he wrote it, short and without control characters.
std::string PlayersLine(const std::string& text) {
    std::size_t length = text.size();
    // Above 60 bytes, the text is cut at 60, and the cut steps back while the byte there is a
    // UTF-8 continuation byte (10xxxxxx), so no character is split; a two-byte letter at bytes 59
    // and 60 is dropped whole, leaving 59 bytes.
    if (length > 60) {
        length = 60;
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    }
    std::string shown;
    // Bytes below 0x20, such as tab, CR and LF, become spaces so the line stays on one line of the
    // message; bytes of multibyte characters are all 0x80 or above and pass through.
    for (char c : text.substr(0, length)) shown += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    return shown;
}

std::string English(const Fault& f) {
    // Value 0 holds the offending key for most kinds; the other kinds read their own values
    // directly.
    const std::string& key = Value(f, 0);
    switch (f.kind) {
        // FaultInEnglish answers the runtime kinds and PrintOffsetMissing before calling here, so
        // of these only None arrives, and RuntimeReport gives it empty text.
        case FaultKind::None:
        case FaultKind::CannotOpenFile:
        case FaultKind::CannotCreateFile:
        case FaultKind::IoError:
        case FaultKind::FileNotFound:
        case FaultKind::NotAnInteger: return RuntimeReport(f);
        case FaultKind::PrintOffsetMissing: return ProgramSentence(f);
        case FaultKind::Stopped: return "stopped";
        case FaultKind::NulByte: return "the text holds a NUL byte";
        case FaultKind::NotUtf8: return "the text is not valid UTF-8";
        case FaultKind::MissingHeader:
            // Value 0 is the header line required, and value 1 is the first line actually found.
            return "missing header: the first line must read '" + Value(f, 0) + "', found " + Q(Value(f, 1));
        case FaultKind::NoHeader: return "missing header: the file holds no '" + Value(f, 0) + "' line";
        case FaultKind::UnsupportedVersion:
            return "unsupported version " + Q(Value(f, 0)) + " (this program reads " + Value(f, 1) + ")";
        case FaultKind::HeaderTwice: return "the header is given twice";
        case FaultKind::NotKeyValue:
            // The expected shape depends on which header value 1 names: filter profile, prize
            // file, or else the chances file's Position lines.
            return std::string("expected '") +
                   (IsFilterProfile(f) ? "Key = values" : IsPrizeFile(f) ? "Key = value" : "PositionK = form numbers") +
                   "', found " + Q(Value(f, 0));
        case FaultKind::MissingKey: return "missing key before '='";
        case FaultKind::UnknownKey:
            // A non-empty value 1 is shown after the case-sensitivity note; an empty one leaves
            // the note out.
            return "unknown key " + Q(key) + (Value(f, 1).empty() ? "" : " (keys are case-sensitive: " + Value(f, 1) + ")");
        // Value 1 is the line number where the key first appeared.
        case FaultKind::KeyTwice: return "key " + key + " given twice (first on line " + Value(f, 1) + ")";
        case FaultKind::SwitchMissing: return key + ": missing value (expected on or off)";
        case FaultKind::SwitchBad: return key + ": bad value " + Q(Value(f, 1)) + " (expected on or off)";
        case FaultKind::TypeMarksCount:
            return key + ": expected six groups of three digits 0, 1 or 2, one per Position, found " + Value(f, 1);
        case FaultKind::TypeMarksBad:
            return key + ": bad value " + Q(Value(f, 1)) + " for Position " + Value(f, 2) +
                   " (expected three digits 0, 1 or 2)";
        case FaultKind::ListWordBad:
            return key + ": bad value " + Q(Value(f, 1)) + " (expected zero or more of " + Value(f, 2) + ")";
        case FaultKind::ListScoreBad:
            return key + ": bad value " + Q(Value(f, 1)) + " (expected scores h-a with h and a from 0 to 3)";
        case FaultKind::ListTemplateBad:
            return key + ": bad value " + Q(Value(f, 1)) + " (expected templates xyz of three digits adding up to " +
                   Value(f, 2) + ")";
        case FaultKind::ListRwPatternBad:
            return key + ": bad value " + Q(Value(f, 1)) +
                   " (expected h-a:adjacent, h-a:separate or h-a:single with h and a from 0 to 3)";
        case FaultKind::BoundsCount: {
            const BoundsList* bounds = BoundsOf(key);
            // A key without a bounds list is worded as one pair, as in Meaning; any list whose
            // Count is not 2 is called "six".
            const bool two = bounds == nullptr || bounds->Count() == 2;
            return key + ": expected " + (two ? "two" : "six") + " numbers: " + Meaning(bounds, false) + ", found " +
                   Value(f, 1) + " values";
        }
        case FaultKind::BoundBad:
            return key + ": bad value " + Q(Value(f, 1)) + " (expected a number from " + Value(f, 2) + " to " +
                   Value(f, 3) + ")";
        case FaultKind::BoundsCrossed: {
            const BoundsList* bounds = BoundsOf(key);
            // Value 1 is the index of the crossed pair, whose bounds are 2 * pair and 2 * pair +
            // 1, so pair 1 names bounds 2 and 3; values 2 and 3 are the lower and upper numbers.
            const int pair = IntValue(f, 1);
            return key + ": " + BoundName(bounds, 2 * pair, false) + " " + Value(f, 2) + " is above " +
                   BoundName(bounds, 2 * pair + 1, false) + " " + Value(f, 3);
        }
        case FaultKind::ChancesUnknownKey: return "unknown key " + Q(Value(f, 0)) + " (Position1 to Position6)";
        case FaultKind::PositionTwice:
            // These kinds put the Position in the sentence, so FaultInEnglish leaves out its own
            // label for them.
            return "Position" + std::to_string(f.position) + " given twice (first on line " + Value(f, 0) + ")";
        case FaultKind::PositionMissing: return "Position " + std::to_string(f.position) + " missing";
        case FaultKind::FormMissing: return "missing form after '=' (goals, odds or table)";
        case FaultKind::FormUnknown: return "unknown form " + Q(Value(f, 0)) + " (goals, odds or table)";
        case FaultKind::NumberCount:
            // Value 0 is the form word and value 1 the count found; FormNumbers supplies the count
            // expected.
            return Value(f, 0) + " takes " + FormNumbers(Value(f, 0)) + ", found " + Value(f, 1);
        case FaultKind::NotANumber:
            return Q(Value(f, 0)) + " is not a number" +
                   (Value(f, 0).find(',') != std::string::npos ? " (write the decimals after a point: 1.45)" : "");
        case FaultKind::NumberOutOfRange: return Q(Value(f, 0)) + " out of range";
        case FaultKind::GoalsOutOfRange:
            // Value 0 picks the side, 0 for home and anything else for away; value 1 is the
            // rejected number.
            return std::string(IntValue(f, 0) == 0 ? "expected home goals " : "expected away goals ") + Value(f, 1) +
                   " out of range (above 0, at most 10)";
        case FaultKind::OddsOutOfRange: {
            static const char* What[] = {"odds of the home win ", "odds of the draw ", "odds of the away win "};
            // Value 0 is reduced modulo 3 so any index picks one of the three outcomes: 0 home
            // win, 1 draw, 2 away win.
            return What[IntValue(f, 0) % 3] + Value(f, 1) + " out of range (above 1, at most 1000000)";
        }
        case FaultKind::WeightOutOfRange:
            // Modulo 16 keeps the index within the sixteen scores 0-0 to 3-3 before ScoreText.
            return "weight of " + ScoreText(IntValue(f, 0) % 16) + " " + Value(f, 1) + " out of range (0 to 1000000000)";
        case FaultKind::AllWeightsZero: return "all 16 weights are zero";
        case FaultKind::PublicTwice:
            return "Public" + std::to_string(f.position) + " given twice (first on line " + Value(f, 0) + ")";
        case FaultKind::PublicFormMissing: return "missing form after '=' (table, signs or goals)";
        case FaultKind::PublicFormUnknown: return "unknown form " + Q(Value(f, 0)) + " (table, signs or goals)";
        case FaultKind::PublicNumberCount:
            return Value(f, 0) + " takes " + PublicNumbers(Value(f, 0)) + ", found " + Value(f, 1);
        case FaultKind::PublicNotANumber:
            return Q(Value(f, 0)) + " is not a number" +
                   (Value(f, 0).find(',') != std::string::npos ? " (write the decimals after a point: 1.45)" : "");
        case FaultKind::PublicShareOutOfRange: return "share " + Value(f, 1) + " out of range (0 to 1000000000)";
        case FaultKind::PublicAllZero:
            // Value 0 picks the group: 1 for home goal shares, 2 for away goal shares, anything
            // else for all shares.
            return IntValue(f, 0) == 1 ? "all home goal shares are zero"
                   : IntValue(f, 0) == 2 ? "all away goal shares are zero"
                                         : "all shares are zero";
        case FaultKind::PrizeValueMissing: return key + ": missing value (expected " + PrizeExpected(key, false) + ")";
        case FaultKind::PrizeValueBad:
            return key + ": bad value " + Q(Value(f, 1)) + " (expected " + PrizeExpected(key, false) + ")";
        case FaultKind::SharesAbove100:
            return key + ": the shares add up to " + Value(f, 1) + " per cent, above 100";
        case FaultKind::PrizeKeyMissing: return key + " missing";
        case FaultKind::NoClassPaid: return "no class is paid: give one of Share6 to Share2 at least";
        case FaultKind::ArchiveMissing:
        case FaultKind::ArchiveCannotRead:
            // An empty value 0 means the file could not be opened; otherwise value 0 carries the
            // I/O error number.
            return Value(f, 0).empty() ? CannotOpenFileMessage(f.file) : IoErrorMessage(IntValue(f, 0));
        case FaultKind::ArchiveCannotWrite:
            // The same split holds for writing: an empty value 0 reports that the file could not
            // be created.
            return Value(f, 0).empty() ? CannotCreateFileMessage(f.file) : IoErrorMessage(IntValue(f, 0));
        case FaultKind::ArchiveNotResults:
        // For these archive kinds, value 1 carries the finished English sentence.
        case FaultKind::ArchiveGoalAbove3: return Value(f, 1);
        case FaultKind::NotASystemLine:
            return "not a system line: '" + PlayersLine(Value(f, 0)) + "' (" +
                   (Value(f, 1).empty() ? std::string("a score above 3 goals") : Value(f, 1)) + ")";
    }
    return {};
}

std::string Polish(const Fault& f) {
    const std::string& key = Value(f, 0);
    switch (f.kind) {
        case FaultKind::None:
        case FaultKind::CannotOpenFile:
        case FaultKind::CannotCreateFile:
        case FaultKind::IoError:
        case FaultKind::FileNotFound:
        // As in English, only None arrives here, since FaultInPolish answers the runtime kinds and
        // PrintOffsetMissing first.
        case FaultKind::NotAnInteger: return RuntimeReport(f);
        case FaultKind::PrintOffsetMissing: return ProgramSentence(f);
        case FaultKind::Stopped: return "przerwano";
        case FaultKind::NulByte: return "tekst zawiera bajt zerowy (NUL)";
        case FaultKind::NotUtf8: return "tekst nie jest poprawnym UTF-8";
        case FaultKind::MissingHeader:
            return "brak nagłówka: pierwszy wiersz musi brzmieć '" + Value(f, 0) + "', a jest " + Q(Value(f, 1));
        case FaultKind::NoHeader: return "brak nagłówka: plik nie zawiera wiersza '" + Value(f, 0) + "'";
        case FaultKind::UnsupportedVersion:
            return "nieobsługiwana wersja " + Q(Value(f, 0)) + " (program czyta " + Value(f, 1) + ")";
        case FaultKind::HeaderTwice: return "nagłówek podany dwa razy";
        case FaultKind::NotKeyValue:
            return std::string("oczekiwano '") +
                   (IsFilterProfile(f) ? "Klucz = wartości" : IsPrizeFile(f) ? "Klucz = wartość" : "PositionK = postać liczby") +
                   "', a jest " + Q(Value(f, 0));
        case FaultKind::MissingKey: return "brak klucza przed '='";
        case FaultKind::UnknownKey:
            return "nieznany klucz " + Q(key) + (Value(f, 1).empty() ? "" : " (wielkość liter ma znaczenie: " + Value(f, 1) + ")");
        case FaultKind::KeyTwice:
            return "klucz " + key + " podany dwa razy (pierwszy raz w wierszu " + Value(f, 1) + ")";
        case FaultKind::SwitchMissing: return key + ": brak wartości (oczekiwano on albo off)";
        case FaultKind::SwitchBad: return key + ": zła wartość " + Q(Value(f, 1)) + " (oczekiwano on albo off)";
        case FaultKind::TypeMarksCount:
            return key + ": oczekiwano sześciu grup po trzy cyfry 0, 1 lub 2, po jednej na pozycję, jest " + Value(f, 1);
        case FaultKind::TypeMarksBad:
            return key + ": zła wartość " + Q(Value(f, 1)) + " dla pozycji " + Value(f, 2) +
                   " (oczekiwano trzech cyfr 0, 1 lub 2)";
        case FaultKind::ListWordBad:
            return key + ": zła wartość " + Q(Value(f, 1)) + " (oczekiwano żadnej, jednej lub kilku spośród: " +
                   Value(f, 2) + ")";
        case FaultKind::ListScoreBad:
            return key + ": zła wartość " + Q(Value(f, 1)) + " (oczekiwano wyników h-a, gdzie h i a to liczby od 0 do 3)";
        case FaultKind::ListTemplateBad:
            return key + ": zła wartość " + Q(Value(f, 1)) + " (oczekiwano szablonów xyz z trzech cyfr o sumie " +
                   Value(f, 2) + ")";
        case FaultKind::ListRwPatternBad:
            return key + ": zła wartość " + Q(Value(f, 1)) +
                   " (oczekiwano h-a:adjacent, h-a:separate albo h-a:single, gdzie h i a to liczby od 0 do 3)";
        case FaultKind::BoundsCount: {
            const BoundsList* bounds = BoundsOf(key);
            const bool two = bounds == nullptr || bounds->Count() == 2;
            return key + ": oczekiwano " + (two ? "dwóch" : "sześciu") + " liczb: " + Meaning(bounds, true) +
                   ", jest ich " + Value(f, 1);
        }
        case FaultKind::BoundBad:
            return key + ": zła wartość " + Q(Value(f, 1)) + " (oczekiwano liczby od " + Value(f, 2) + " do " +
                   Value(f, 3) + ")";
        case FaultKind::BoundsCrossed: {
            const BoundsList* bounds = BoundsOf(key);
            const int pair = IntValue(f, 1);
            return key + ": " + BoundName(bounds, 2 * pair, true) + " " + Value(f, 2) + " jest większe niż " +
                   BoundName(bounds, 2 * pair + 1, true) + " " + Value(f, 3);
        }
        case FaultKind::ChancesUnknownKey:
            return "nieznany klucz " + Q(Value(f, 0)) + " (oczekiwano Position1 do Position6).";
        case FaultKind::PositionTwice:
            return "pozycja " + std::to_string(f.position) + " podana dwa razy (pierwszy raz w wierszu " + Value(f, 0) +
                   ").";
        case FaultKind::PositionMissing:
            // The Polish sentence names the Position twice: as a number and as the PositionK line
            // it stands for.
            return "Brak pozycji " + std::to_string(f.position) + " (wiersza Position" + std::to_string(f.position) + ").";
        case FaultKind::FormMissing: return "brak postaci po '=' (goals, odds albo table).";
        case FaultKind::FormUnknown: return "nieznana postać " + Q(Value(f, 0)) + " (goals, odds albo table).";
        case FaultKind::NumberCount:
            return "postać " + Value(f, 0) + " to " + FormNumbersPl(Value(f, 0)) + ", a jest ich " + Value(f, 1) + ".";
        case FaultKind::NotANumber:
            return "„" + Value(f, 0) + "” nie jest liczbą" +
                   (Value(f, 0).find(',') != std::string::npos ? " (w pliku część dziesiętna stoi po kropce: 1.45)" : "") +
                   ".";
        case FaultKind::NumberOutOfRange: return "„" + Value(f, 0) + "” leży poza zakresem liczb.";
        case FaultKind::GoalsOutOfRange:
            // Only the rejected number is shown, with its point turned into a comma; unlike
            // English, value 0's side or outcome is not used.
            return "oczekiwane gole muszą być większe od 0 i nie większe od 10 (wpisano " + PolishNumber(Value(f, 1)) + ").";
        case FaultKind::OddsOutOfRange:
            return "kurs musi być większy od 1 i nie większy od 1 000 000 (wpisano " + PolishNumber(Value(f, 1)) + ").";
        case FaultKind::WeightOutOfRange:
            return "waga musi leżeć między 0 a 1 000 000 000 (wpisano " + PolishNumber(Value(f, 1)) + ").";
        case FaultKind::AllWeightsZero: return "co najmniej jedna z 16 wag musi być większa od 0.";
        case FaultKind::PublicTwice:
            return "gra publiczności na pozycji " + std::to_string(f.position) +
                   " podana dwa razy (pierwszy raz w wierszu " + Value(f, 0) + ").";
        case FaultKind::PublicFormMissing: return "brak postaci po '=' (table, signs albo goals).";
        case FaultKind::PublicFormUnknown: return "nieznana postać " + Q(Value(f, 0)) + " (table, signs albo goals).";
        case FaultKind::PublicNumberCount:
            return "postać " + Value(f, 0) + " to " + PublicNumbersPl(Value(f, 0)) + ", a jest ich " + Value(f, 1) + ".";
        case FaultKind::PublicNotANumber:
            return "„" + Value(f, 0) + "” nie jest liczbą" +
                   (Value(f, 0).find(',') != std::string::npos ? " (w pliku część dziesiętna stoi po kropce: 1.45)" : "") +
                   ".";
        case FaultKind::PublicShareOutOfRange:
            return "udział musi leżeć między 0 a 1 000 000 000 (wpisano " + PolishNumber(Value(f, 1)) + ").";
        case FaultKind::PublicAllZero:
            return IntValue(f, 0) == 1   ? "co najmniej jeden udział goli gospodarzy musi być większy od 0."
                   : IntValue(f, 0) == 2 ? "co najmniej jeden udział goli gości musi być większy od 0."
                                         : "co najmniej jeden udział musi być większy od 0.";
        case FaultKind::PrizeValueMissing: return key + ": brak wartości (oczekiwano " + PrizeExpected(key, true) + ")";
        case FaultKind::PrizeValueBad:
            return key + ": zła wartość " + Q(Value(f, 1)) + " (oczekiwano " + PrizeExpected(key, true) + ")";
        case FaultKind::SharesAbove100:
            return key + ": udziały klas sumują się do " + PolishNumber(Value(f, 1)) + "%, więcej niż 100%";
        case FaultKind::PrizeKeyMissing: return "brak klucza " + key;
        case FaultKind::NoClassPaid: return "żadna klasa nie jest wypłacana: podaj co najmniej jeden z kluczy Share6 do Share2";
        case FaultKind::ArchiveMissing:
            // Unlike English, the Polish archive sentences name the file themselves and explain
            // how to add a round, and FaultInPolish adds no prefix to them.
            return "Nie ma jeszcze archiwum wyników " + f.file +
                   ".\nKolejkę dopisuje się w etapie końcowym: po sprawdzeniu wyników przyciskiem „OK” "
                   "naciśnij „Dopisz do archiwum”. Archiwum z innego miejsca wskaże przycisk "
                   "„Wybierz archiwum…”.";
        case FaultKind::ArchiveCannotRead: return "Nie można odczytać archiwum wyników " + f.file + ".";
        case FaultKind::ArchiveCannotWrite: return "Nie można zapisać archiwum wyników " + f.file + ".";
        case FaultKind::ArchiveNotResults:
            // The line number comes from the fault itself, since FaultInPolish skips its own
            // prefix for these kinds.
            return "Wiersz " + std::to_string(f.line) + " archiwum " + f.file + " nie zawiera wyników kolejki: „" +
                   PlayersLine(Value(f, 0)) +
                   "”.\nKażdy wiersz to sześć wyników oddzielonych odstępami, np. 1-0  2-2  0-3  1-1  3-0  0-0.";
        case FaultKind::ArchiveGoalAbove3:
            return "Wiersz " + std::to_string(f.line) + " archiwum " + f.file +
                   ": liczba bramek w każdej pozycji nie może przekraczać trzech: „" + PlayersLine(Value(f, 0)) + "”.";
        case FaultKind::NotASystemLine:
            return "Plik " + f.file + " nie został otwarty: wiersz " + std::to_string(f.line) +
                   " nie jest wierszem systemu: „" + PlayersLine(Value(f, 0)) +
                   "”.\nKażdy wiersz systemu to sześć wyników od 0-0 do 3-3, np. 1-0  2-2  0-3  1-1  3-0  0-0.";
    }
    return {};
}

// The kinds that stand for a Position as a whole: its name is part of the sentence.
bool NamesItsPosition(FaultKind kind) {
    // PublicTwice is in this set and also in the Public range, so a repeated PublicK line gets no
    // label prefix.
    return kind == FaultKind::PositionTwice || kind == FaultKind::PositionMissing || kind == FaultKind::PublicTwice;
}

// The kinds of a PublicK line: named by that key, not by the Position's.
bool IsPublicPlay(FaultKind kind) {
    // Relies on the Public kinds standing together between PublicTwice and PublicAllZero in
    // FaultKind's declaration order; a Public kind declared outside that range would be labelled
    // as a Position.
    return kind >= FaultKind::PublicTwice && kind <= FaultKind::PublicAllZero;
}

// The archive's and the system file's sentences name the line and the file themselves.
bool NamesItsLine(FaultKind kind) {
    // English still prefixes these kinds with "line N: ", since only FaultInPolish consults this
    // set.
    return kind == FaultKind::ArchiveNotResults || kind == FaultKind::ArchiveGoalAbove3 ||
           kind == FaultKind::ArchiveMissing || kind == FaultKind::ArchiveCannotRead || kind == FaultKind::ArchiveCannotWrite ||
           kind == FaultKind::NotASystemLine;
}

}  // namespace

bool IsRuntimeReport(FaultKind kind) {
    // These are the same five kinds RuntimeReport answers, so the two lists must change together.
    return kind == FaultKind::CannotOpenFile || kind == FaultKind::CannotCreateFile || kind == FaultKind::IoError ||
           kind == FaultKind::FileNotFound || kind == FaultKind::NotAnInteger;
}

bool IsProgramSentence(FaultKind kind) {
    switch (kind) {
        // This must match the cases ProgramSentence answers.
        case FaultKind::PrintOffsetMissing: return true;
        default: return false;
    }
}

std::string FaultInEnglish(const Fault& fault) {
    // Runtime reports and program sentences are returned bare, with no line or Position prefix.
    if (IsRuntimeReport(fault.kind)) return RuntimeReport(fault);
    if (IsProgramSentence(fault.kind)) return ProgramSentence(fault);
    std::string out = fault.line > 0 ? "line " + std::to_string(fault.line) + ": " : std::string();
    if (fault.position > 0 && !NamesItsPosition(fault.kind))
        out += (IsPublicPlay(fault.kind) ? "Public" : "Position") + std::to_string(fault.position) + ": ";
    return out + English(fault);
}

std::string FaultInPolish(const Fault& fault) {
    if (IsRuntimeReport(fault.kind)) return RuntimeReport(fault);
    if (IsProgramSentence(fault.kind)) return ProgramSentence(fault);
    if (NamesItsLine(fault.kind)) return Polish(fault);
    std::string out = fault.line > 0 ? "Wiersz " + std::to_string(fault.line) + ": " : std::string();
    if (fault.position > 0 && !NamesItsPosition(fault.kind))
        out += (IsPublicPlay(fault.kind) ? "Gra publiczności, pozycja " : "Pozycja ") + std::to_string(fault.position) + ": ";
    return out + Polish(fault);
}

}  // namespace kombinator
