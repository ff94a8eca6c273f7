#pragma once
// The reader kit of the program's own text files (filter profiles, chances files) and of what
// the other readers share with them: blanks, words, strict UTF-8, a user's text quoted for a
// message, and the `key = value` lines with their byte-order mark, header, comments and numbers.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/fault.h"

namespace kombinator {

// A blank in these files is a space or a tab.
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The text without leading and trailing blanks (spaces and tabs).
std::string_view TrimBlanksAndTabs(std::string_view s);

// The words of the text: the runs of characters between blanks.
std::vector<std::string_view> SplitBlanks(std::string_view s);

// Length of the well-formed UTF-8 sequence at `at` (1 for an ASCII byte, the NUL included), or 0
// when the bytes there are not one: no overlong forms, no surrogates, nothing above U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

// Offset of the first NUL byte or byte that is not well-formed UTF-8, or npos.
std::size_t FirstBadTextByte(std::string_view text);

// A user's text for a message: in single quotes, cut to 40 bytes on a character boundary (with
// "..." after a cut), control characters shown as '?'. The text must be valid UTF-8.
std::string QuoteForMessage(std::string_view s);

// One `key = value` line: its number (from 1), the key and the values, both without blanks around.
struct KeyValueLine {
    int number = 0;
    std::string_view key;
    std::string_view values;
};

// Reads a text file of the form
//
//   HEADERWORD VERSION          the header: the first line that is not blank or a comment
//   Key = values                '#' starts a comment; blank lines are skipped
//
// The byte-order mark of UTF-8 is skipped, lines end at LF or CR LF, the text must be UTF-8
// without NUL bytes. Each `key = value` line goes to `take` in order; a fault it returns (with
// its line) ends the reading. The faults of the layout itself come back with their line:
// NulByte, NotUtf8, MissingHeader (the first line in values[0]), NoHeader, UnsupportedVersion
// (what follows the header word), HeaderTwice, NotKeyValue (the line), MissingKey.
Fault ReadKeyValueText(std::string_view text, std::string_view headerWord, std::string_view version,
                       const std::function<Fault(const KeyValueLine&)>& take);

}  // namespace kombinator
