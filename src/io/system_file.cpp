/*
 * Reads and writes system files as text lines that end in CR LF, and turns those lines into
 * canonical lines. Writing builds the whole text first, from raw strings or from FormatSystemLine,
 * then hands it to WriteFileAtomically. Reading goes through ReadWholeFile, SplitSystemText and
 * ParseSystemLines. LoadSystemFile chains these steps and puts the path on a parse fault.
 * FirstNonSystemLine reuses ParseSystemLines, so both agree on what a SystemLine is.
 */
#include "io/system_file.h"

#include <algorithm>

#include "io/system_line.h"

namespace kombinator {

std::string SystemFileText(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    // Two extra bytes per line cover the CR LF, so one reserve fits the whole text: three 30-byte
    // lines reserve 96.
    for (const std::string& line : lines) size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::vector<std::string> SplitSystemText(std::string_view bytes) {
    // Everything from the first NUL byte on is dropped, so "a\r\n\0b" yields only "a".
    const std::size_t nul = bytes.find('\0');
    if (nul != std::string_view::npos) bytes = bytes.substr(0, nul);
    std::vector<std::string> lines;
    std::size_t start = 0;
    const std::size_t n = bytes.size();
    while (start < n) {
        std::size_t end = start;
        while (end < n && bytes[end] != '\r' && bytes[end] != '\n') ++end;
        lines.emplace_back(bytes.substr(start, end - start));
        // A last line without a break is kept. A text ending in a break adds no empty line after
        // it, because start then equals n.
        if (end == n) break;
        start = end + 1;
        // CR LF counts as one break, but CR CR counts as two: "x\r\rY" gives "x", "" and "Y".
        if (bytes[end] == '\r' && start < n && bytes[start] == '\n') ++start;
    }
    return lines;
}

Result<void> WriteSystemFile(const std::string& path, const std::vector<std::string>& lines) {
    return WriteFileAtomically(path, SystemFileText(lines));
}

Result<void> WriteSystemFile(const std::string& path, std::span<const CanonicalLine> lines) {
    std::string text;
    // FormatSystemLine gives SystemLineLength characters, plus two for CR LF, i.e. 32 bytes a
    // line.
    text.reserve(lines.size() * (SystemLineLength + 2));
    for (const CanonicalLine line : lines) {
        text += FormatSystemLine(line);
        text += "\r\n";
    }
    return WriteFileAtomically(path, text);
}

Result<std::vector<std::string>> ReadSystemFile(const std::string& path) {
    const Result<std::string> read = ReadWholeFile(path);
    // The read fault passes through as it came, without the path set here.
    if (!read.ok()) return read.fault();
    return SplitSystemText(*read);
}

Result<std::vector<CanonicalLine>> ParseSystemLines(const std::vector<std::string>& text) {
    std::vector<CanonicalLine> lines;
    lines.reserve(text.size());
    for (std::size_t n = 0; n < text.size(); ++n) {
        const SystemLineDigits digits = ReadSystemLineDigits(text[n]);
        // When the digits read but one is 4..9, digits.error stays empty, so the fault carries the
        // line's text and an empty message.
        if (!digits.ok || !std::all_of(digits.digits.begin(), digits.digits.end(), [](std::uint8_t d) { return d <= 3; })) {
            Fault fault = Failure(FaultKind::NotASystemLine, {text[n], digits.error});
            // Lines are counted from 1, and reading stops at the first bad one.
            fault.line = static_cast<int>(n + 1);
            return fault;
        }
        // The twelve digits, home then away of each Position, are a line's record.
        lines.push_back(LineFromRecord(digits.digits.data()));
    }
    return lines;
}

Fault FirstNonSystemLine(const std::vector<std::string>& lines) {
    const Result<std::vector<CanonicalLine>> read = ParseSystemLines(lines);
    // A default Fault stands for no fault.
    return read.ok() ? Fault{} : read.fault();
}

Result<std::vector<CanonicalLine>> LoadSystemFile(const std::string& path) {
    const Result<std::vector<std::string>> read = ReadSystemFile(path);
    if (!read.ok()) return read.fault();
    Result<std::vector<CanonicalLine>> lines = ParseSystemLines(*read);
    if (lines.ok()) return lines;
    Fault fault = lines.fault();
    // Only a parse fault gets the path here; read faults come back as ReadSystemFile gave them.
    fault.file = path;
    return fault;
}

}  // namespace kombinator
