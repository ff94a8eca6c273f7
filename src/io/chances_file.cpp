#include "io/chances_file.h"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace kombinator {

namespace {

constexpr std::string_view HeaderWord = "kombinator-chances";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::vector<std::string_view> SplitBlanks(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsBlank(s[i])) ++i;
        const std::size_t start = i;
        while (i < s.size() && !IsBlank(s[i])) ++i;
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

// A user's text in a message: short, control characters shown as '?', cut on a character boundary.
std::string Quote(std::string_view s) {
    constexpr std::size_t MaxShown = 40;
    std::size_t n = s.size();
    const bool cut = n > MaxShown;
    if (cut) {
        n = MaxShown;
        while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    }
    std::string out = "'";
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        out += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
    }
    return out + (cut ? "...'" : "'");
}

// Offset of the first NUL or byte that is not well-formed UTF-8, or npos.
std::size_t FirstBadByte(std::string_view text, bool& isNul) {
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        isNul = c == 0;
        if (c == 0) return i;
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            return i;
        }
        if (i + length > text.size()) return i;
        const unsigned char second = static_cast<unsigned char>(text[i + 1]);
        if (second < low || second > high) return i;
        for (std::size_t k = 2; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return i;
        i += length;
    }
    return std::string_view::npos;
}

int LineOfOffset(std::string_view text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') ++line;
    return line;
}

ChancesReadResult Failure(int line, const std::string& reason) {
    ChancesReadResult r;
    r.line = line;
    r.error = "line " + std::to_string(line) + ": " + reason;
    return r;
}

// A decimal number as the file writes it ("1.45", "10", "2e-3"); empty reason when it reads.
std::string ReadNumber(std::string_view word, double& value) {
    const char* end = word.data() + word.size();
    const auto result = std::from_chars(word.data(), end, value, std::chars_format::general);
    if (result.ec == std::errc() && result.ptr == end && std::isfinite(value)) return {};
    if (result.ec == std::errc::result_out_of_range && result.ptr == end)
        return Quote(word) + " out of range";
    std::string reason = Quote(word) + " is not a number";
    if (word.find(',') != std::string_view::npos) reason += " (write the decimals after a point: 1.45)";
    return reason;
}

const char* NumbersDescribed(ChanceForm form) {
    switch (form) {
    case ChanceForm::Goals: return "2 numbers (expected home and away goals)";
    case ChanceForm::Odds: return "3 numbers (odds of the home win, the draw and the away win)";
    case ChanceForm::Table: return "16 numbers (weights of 0-0, 0-1, ..., 3-3)";
    }
    return "";
}

// The form and numbers after "PositionK ="; empty reason when they are accepted.
std::string ReadMatch(std::string_view values, MatchForm& match) {
    const std::vector<std::string_view> words = SplitBlanks(values);
    if (words.empty()) return "missing form after '=' (goals, odds or table)";
    ChanceForm form;
    if (words[0] == "goals")
        form = ChanceForm::Goals;
    else if (words[0] == "odds")
        form = ChanceForm::Odds;
    else if (words[0] == "table")
        form = ChanceForm::Table;
    else
        return "unknown form " + Quote(words[0]) + " (goals, odds or table)";
    const std::size_t wanted = static_cast<std::size_t>(NumberCount(form));
    if (words.size() - 1 != wanted)
        return std::string(FormName(form)) + " takes " + NumbersDescribed(form) + ", found " +
               std::to_string(words.size() - 1);
    MatchForm read;
    read.form = form;
    read.numbers.fill(0);
    for (std::size_t i = 0; i < wanted; ++i)
        if (std::string reason = ReadNumber(words[i + 1], read.numbers[i]); !reason.empty()) return reason;
    if (std::string reason = CheckMatchForm(read); !reason.empty()) return reason;
    match = read;
    return {};
}

// 1..6 for "Position1" .. "Position6", 0 otherwise.
int PositionOfKey(std::string_view key) {
    constexpr std::string_view Word = "Position";
    if (key.size() != Word.size() + 1 || key.substr(0, Word.size()) != Word) return 0;
    const char digit = key.back();
    return digit >= '1' && digit <= '6' ? digit - '0' : 0;
}

}  // namespace

ChancesReadResult ReadChancesModel(std::string_view text) {
    if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark) text.remove_prefix(ByteOrderMark.size());
    bool isNul = false;
    const std::size_t bad = FirstBadByte(text, isNul);
    if (bad != std::string_view::npos)
        return Failure(LineOfOffset(text, bad), isNul ? "the text holds a NUL byte" : "the text is not valid UTF-8");

    ChancesModel model;
    std::array<int, PositionCount> seenOnLine{};
    bool haveHeader = false;
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;

        const std::size_t eq = line.find('=');
        const std::vector<std::string_view> words =
            eq == std::string_view::npos ? SplitBlanks(line) : std::vector<std::string_view>{};
        const bool looksLikeHeader = !words.empty() && words[0] == HeaderWord;
        if (!haveHeader) {
            if (looksLikeHeader && words.size() >= 2) {
                if (words.size() != 2 || words[1] != "1")
                    return Failure(lineNumber, "unsupported version " + Quote(Trim(line.substr(HeaderWord.size()))) +
                                                   " (this program reads kombinator-chances 1)");
                haveHeader = true;
                continue;
            }
            return Failure(lineNumber,
                           "missing header: the first line must read 'kombinator-chances 1', found " + Quote(line));
        }
        if (eq == std::string_view::npos) {
            if (looksLikeHeader) return Failure(lineNumber, "the header is given twice");
            return Failure(lineNumber, "expected 'PositionK = form numbers', found " + Quote(line));
        }
        const std::string_view key = Trim(line.substr(0, eq));
        const int position = PositionOfKey(key);
        if (position == 0) return Failure(lineNumber, "unknown key " + Quote(key) + " (Position1 to Position6)");
        int& seen = seenOnLine[static_cast<std::size_t>(position - 1)];
        if (seen != 0)
            return Failure(lineNumber, "Position" + std::to_string(position) + " given twice (first on line " +
                                           std::to_string(seen) + ")");
        seen = lineNumber;
        if (std::string reason = ReadMatch(line.substr(eq + 1), model.positions[static_cast<std::size_t>(position - 1)]);
            !reason.empty())
            return Failure(lineNumber, "Position" + std::to_string(position) + ": " + reason);
    }
    if (!haveHeader)
        return Failure(lineNumber == 0 ? 1 : lineNumber, "missing header: the file holds no 'kombinator-chances 1' line");
    for (int p = 1; p <= PositionCount; ++p)
        if (seenOnLine[static_cast<std::size_t>(p - 1)] == 0) {
            ChancesReadResult r;
            r.error = "Position " + std::to_string(p) + " missing";
            return r;
        }
    ChancesReadResult result;
    result.ok = true;
    result.model = model;
    return result;
}

ChancesReadResult ReadChancesFile(const std::string& path) {
    std::string bytes;
    if (const FileResult read = ReadWholeFile(path, bytes, ProfileFileLimit); !read.ok) {
        ChancesReadResult r;
        r.error = read.error;
        return r;
    }
    return ReadChancesModel(bytes);
}

std::string ChancesFileText(const ChancesModel& model) {
    std::string out(ChancesFileHeader);
    out += "\r\n";
    for (int p = 1; p <= PositionCount; ++p) {
        const MatchForm& m = model.positions[static_cast<std::size_t>(p - 1)];
        out += "Position" + std::to_string(p) + " = " + FormName(m.form);
        for (int i = 0; i < NumberCount(m.form); ++i) out += " " + NumberText(m.numbers[static_cast<std::size_t>(i)]);
        out += "\r\n";
    }
    return out;
}

FileResult SaveChancesFile(const std::string& path, const ChancesModel& model) {
    return WriteFileAtomically(path, ChancesFileText(model));
}

}  // namespace kombinator
