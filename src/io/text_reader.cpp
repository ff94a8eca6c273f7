/*
 * Checks and walks the program's line-based UTF-8 text. ReadKeyValueText first drops a byte-order
 * mark and stops at the first NUL or malformed UTF-8 byte. It then splits lines, cuts comments and
 * blanks, requires the header before any other content, and passes each key = value line to the
 * caller's callback. The helpers trim and split on blanks and check UTF-8 sequences.
 * QuoteForMessage shows user text inside faults. Layout faults carry a line number counted from 1
 * by LF.
 */
#include "io/text_reader.h"

namespace kombinator {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

int LineOfOffset(std::string_view text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') ++line;
    return line;
}

Fault LayoutFault(FaultKind kind, int line, std::vector<std::string> values = {}) {
    Fault fault;
    fault.kind = kind;
    fault.line = line;
    fault.values = std::move(values);
    return fault;
}

// A version number as written, leading zeros dropped ("01" is "1").
std::string_view WithoutLeadingZeros(std::string_view digits) {
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    return digits;
}

bool AllDigits(std::string_view s) {
    // Rejects the empty string, so true means at least one digit.
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

std::string_view TrimBlanksAndTabs(std::string_view s) {
    // Both ends close in, so a text of only blanks gives an empty view.
    std::size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::vector<std::string_view> SplitBlanks(std::string_view s) {
    std::vector<std::string_view> words;
    // Runs of blanks of any length separate words, and blanks at either end make no empty word: "
    // a\tb " gives "a" and "b".
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsBlank(s[i])) ++i;
        const std::size_t start = i;
        while (i < s.size() && !IsBlank(s[i])) ++i;
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    // NUL is below 0x80 too, so it counts as a one-byte sequence.
    if (c < 0x80) return 1;
    std::size_t length;
    // The allowed second-byte range starts at 80..BF and is narrowed for the leads E0, ED, F0 and
    // F4.
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0) low = 0xA0;   // no overlong forms
        if (c == 0xED) high = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) low = 0x90;   // no overlong forms
        if (c == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;  // a continuation byte, an overlong lead (C0, C1) or F5..FF
    }
    // A sequence cut short by the end of the text is rejected.
    if (at + length > text.size()) return 0;
    // The second byte must fall in the narrowed range: after E0 it must be A0..BF, so E0 80 80
    // fails.
    const unsigned char second = static_cast<unsigned char>(text[at + 1]);
    if (second < low || second > high) return 0;
    // The bytes after the second need only the 10xxxxxx form.
    for (std::size_t k = 2; k < length; ++k)
        if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 0;
    return length;
}

std::size_t FirstBadTextByte(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // NUL is checked first because Utf8SequenceLength would accept it as one byte.
        if (text[i] == '\0') return i;
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) return i;
        i += length;
    }
    return std::string_view::npos;
}

std::string QuoteForMessage(std::string_view s) {
    constexpr std::size_t MaxShown = 40;
    std::size_t n = s.size();
    const bool cut = n > MaxShown;
    if (cut) {
        // Steps back from byte 40 over continuation bytes, so a character split by the cut is left
        // out whole. If bytes 39 and 40 form one character, s[40] is a continuation byte and bytes
        // 0..38 are shown.
        n = MaxShown;
        while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    }
    std::string out = "'";
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // Only bytes 00..1F and 7F become '?'. Bytes from 80 up pass unchanged, so the UTF-8 stays
        // intact.
        out += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
    }
    return out + (cut ? "...'" : "'");
}

Fault ReadKeyValueText(std::string_view text, std::string_view headerWord, std::string_view version,
                       const std::function<Fault(const KeyValueLine&)>& take) {
    if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark) text.remove_prefix(ByteOrderMark.size());
    // The offset, and so the line, is taken in the text after the byte-order mark.
    if (const std::size_t bad = FirstBadTextByte(text); bad != std::string_view::npos)
        return LayoutFault(text[bad] == '\0' ? FaultKind::NulByte : FaultKind::NotUtf8, LineOfOffset(text, bad));

    // With header word "X" and version "2" this is "X 2", the form the faults show.
    const std::string header = std::string(headerWord) + " " + std::string(version);
    bool haveHeader = false;
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Lines end at LF, and the CR of a CR LF is removed below. A lone CR stays inside its
        // line.
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // A '#' anywhere starts a comment, even inside a value.
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = TrimBlanksAndTabs(line);
        if (line.empty()) continue;

        const std::size_t eq = line.find('=');
        // Words are split only when there is no '=', so a line with '=' never counts as a header.
        const std::vector<std::string_view> words =
            eq == std::string_view::npos ? SplitBlanks(line) : std::vector<std::string_view>{};
        const bool looksLikeHeader = !words.empty() && words[0] == headerWord;
        if (!haveHeader) {
            // The header must be exactly two words with an all-digit version equal after leading
            // zeros are dropped. "X 002" passes for version "2", while "X 2.0" and "X 2 beta" are
            // UnsupportedVersion. The header word alone falls to MissingHeader.
            if (looksLikeHeader && words.size() >= 2) {
                if (words.size() != 2 || !AllDigits(words[1]) || WithoutLeadingZeros(words[1]) != version)
                    return LayoutFault(FaultKind::UnsupportedVersion, lineNumber,
                                       {std::string(TrimBlanksAndTabs(line.substr(headerWord.size()))), header});
                haveHeader = true;
                continue;
            }
            return LayoutFault(FaultKind::MissingHeader, lineNumber, {header, std::string(line)});
        }
        if (eq == std::string_view::npos) {
            // After the header, the header line again is HeaderTwice and any other line without
            // '=' is NotKeyValue.
            if (looksLikeHeader) return LayoutFault(FaultKind::HeaderTwice, lineNumber);
            return LayoutFault(FaultKind::NotKeyValue, lineNumber, {std::string(line), header});
        }
        // The key ends at the first '=', so "a = b = c" gives key "a" and values "b = c".
        const std::string_view key = TrimBlanksAndTabs(line.substr(0, eq));
        if (key.empty()) return LayoutFault(FaultKind::MissingKey, lineNumber);
        Fault fault = take({lineNumber, key, TrimBlanksAndTabs(line.substr(eq + 1))});
        if (fault) {
            // The callback's fault always gets this line number, whatever line it set.
            fault.line = lineNumber;
            return fault;
        }
    }
    if (!haveHeader) return LayoutFault(FaultKind::NoHeader, lineNumber == 0 ? 1 : lineNumber, {header});
    return {};
}

}  // namespace kombinator
