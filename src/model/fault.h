#pragma once
// A fault of a reader or a check: what went wrong, where and with which values. The core hands it
// back as it is; kombinator-cli says it in English and the window in Polish (report/fault_text.h).

#include <cstdint>
#include <string>
#include <vector>

namespace kombinator {

enum class FaultKind : std::uint8_t {
    None,
    Stopped,  // the user stopped the work before it was done: nothing was written or changed

    // The file itself; `file` names it.
    CannotOpenFile,    // missing, refused, not a regular file
    CannotCreateFile,  // cannot be created or replaced
    IoError,           // values: the error number
    FileNotFound,      // a printer offset file that is not there
    NotAnInteger,      // a printer offset file's text; values: the text

    // The layout of a `key = value` text (a filter profile, a chances file).
    NulByte,
    NotUtf8,
    MissingHeader,       // values: the header, the first line found
    NoHeader,            // values: the header
    UnsupportedVersion,  // values: what follows the header word, the header
    HeaderTwice,
    NotKeyValue,         // values: the line, the header
    MissingKey,
    UnknownKey,          // values: the key, the known key that differs in case only (or empty)
    KeyTwice,            // values: the key, the line it was first given on

    // The values of a filter profile's key; values[0] is the key.
    SwitchMissing,     // -
    SwitchBad,         // the values
    TypeMarksCount,    // the number of groups found
    TypeMarksBad,      // the group, its Position
    ListWordBad,       // the word, the words allowed (apart by blanks)
    ListScoreBad,      // the word
    ListTemplateBad,   // the word, the sum of the three digits
    ListRwPatternBad,  // the word
    BoundsCount,       // the number of values found
    BoundBad,          // the word, the lowest, the highest
    BoundsCrossed,     // the pair (0-based), the from, the to

    // A chances file or the chances of one Position (`position`).
    ChancesUnknownKey,  // values: the key
    PositionTwice,      // values: the line it was first given on
    PositionMissing,
    FormMissing,
    FormUnknown,        // values: the word
    NumberCount,        // values: the form (goals, odds, table), the number of numbers found
    NotANumber,         // values: the word
    NumberOutOfRange,   // values: the word (too large or too small for a number at all)
    GoalsOutOfRange,    // values: 0 home / 1 away, the number
    OddsOutOfRange,     // values: 0 home win / 1 draw / 2 away win, the number
    WeightOutOfRange,   // values: the ScoreIndex, the number
    AllWeightsZero,
    // The public's play of a Position (`position`), a PublicK line of a chances file.
    PublicTwice,            // values: the line it was first given on
    PublicFormMissing,
    PublicFormUnknown,      // values: the word
    PublicNumberCount,      // values: the form (table, signs, goals), the number of numbers found
    PublicNotANumber,       // values: the word
    PublicShareOutOfRange,  // values: the number's place (0-based), the number
    PublicAllZero,          // values: 0 every share, 1 the home goals' shares, 2 the away goals'

    // A prize file (*.knw); values[0] is the key where there is one.
    PrizeValueMissing,  // the key
    PrizeValueBad,      // the key, the value as written
    SharesAbove100,     // the key of the share that passes 100, the sum so far
    PrizeKeyMissing,    // the key (line 0)
    NoClassPaid,        // - (line 0)

    // A results archive; `file` names it as the user sees it.
    ArchiveMissing,     // values: the error number of an I/O error, or empty for a file that cannot be opened
    ArchiveCannotRead,  // values: as ArchiveMissing
    ArchiveCannotWrite, // values: the error number of an I/O error, or empty for a file that cannot be created
    ArchiveNotResults,  // values: the line's text, the SystemLine's conversion message
    ArchiveGoalAbove3,  // values: the line's text, the result check's goal-limit message

    // A system file opened as a system; `file` names it as the user sees it, `line` the first
    // line that is not a SystemLine.
    NotASystemLine,  // values: the line's text, the SystemLine's conversion message (empty: a score above 3)

    // The program's own sentences, word for word.
    PrintOffsetMissing,  // "Nie ustalona pozycja wydruku: NAME !"; values: the offset's name
};

// The last kind above: a new kind goes before it or becomes it.
inline constexpr FaultKind LastFaultKind = FaultKind::PrintOffsetMissing;

struct Fault {
    FaultKind kind = FaultKind::None;
    std::string file;   // the file as the user named it; empty for a fault in a text
    int line = 0;       // the line of the text (from 1); 0 for the file as a whole
    int position = 0;   // the Position (1..6) the fault is about; 0 for none
    std::vector<std::string> values;

    explicit operator bool() const { return kind != FaultKind::None; }
};

}  // namespace kombinator
