/*
 * Reads, checks and writes the seven printer offsets, each kept as one short number in its own
 * file named after its entry in PrintOffsetNames. ReadPrintOffsetFile builds the path with PathIn
 * and reads at most 512 bytes through ReadOffsetText. It maps a missing file to FileNotFound and
 * cuts the text at the first CR or byte 26 before ParseStrictInt converts it. ReadPrintOffsetFiles
 * keeps every file's outcome, while LoadPrintSettings stops at the first fault. ReadPrintSettings
 * checks dialog edits instead of files, and SavePrintSettings writes each value back atomically
 * with CR LF.
 */
#include "io/offset_files.h"

#include <cerrno>

#include "model/strict_int.h"

namespace kombinator {

namespace {

// An empty directory yields the bare name, read from the current folder, and a trailing slash is
// not doubled: both "cfg" and "cfg/" give "cfg/PX1.txt".
std::string PathIn(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    return directory.back() == '/' ? directory + name : directory + "/" + name;
}

// An offset file holds one short number: its first few hundred bytes are all that is read, so a
// huge, endless or blocking file cannot stall the start-up.
constexpr std::size_t OffsetFileLimit = 512;

Result<std::string> ReadOffsetText(const std::string& path) {
    const Result<std::string> read = ReadRegularFile(path, OffsetFileLimit, false);
    if (!read.ok()) {
        const int code = IoErrorCode(read.fault());
        // Only a missing file or a missing folder on the path becomes FileNotFound; any other
        // failure keeps the IoError with its error number.
        if (code != ENOENT && code != ENOTDIR) return read.fault();
        return Failure(FaultKind::FileNotFound);
    }
    return std::string(PrintOffsetText(*read));
}

}  // namespace

// The table's order is that of PrintOffsetNames, so index i reaches the same offset as name i; i
// must be 0..6.
std::int32_t& PrintSettings::operator[](int i) {
    std::int32_t* fields[] = {&PX1, &X1X2, &PY1, &Y1Y2, &PYK, &PYZ, &PNR};
    return *fields[i];
}

// The const form reuses the non-const table and only reads through the returned reference.
std::int32_t PrintSettings::operator[](int i) const { return const_cast<PrintSettings&>(*this)[i]; }

std::string PrintOffsetFileName(int i) { return std::string(PrintOffsetNames[static_cast<std::size_t>(i)]) + ".txt"; }

std::string_view PrintOffsetText(std::string_view bytes) {
    const std::size_t end = bytes.find_first_of(std::string_view("\r\x1a", 2));
    return end == std::string_view::npos ? bytes : bytes.substr(0, end);
}

bool IsPrintOffsetFileName(std::string_view name) {
    for (int i = 0; i < PrintOffsetCount; ++i)
        if (name == PrintOffsetFileName(i)) return true;
    return false;
}

PrintOffsetRead ReadPrintOffsetFile(const std::string& directory, int i) {
    PrintOffsetRead offset;
    const std::string path = PathIn(directory, PrintOffsetFileName(i));
    Result<std::string> read = ReadOffsetText(path);
    if (!read.ok()) {
        offset.fault = read.fault();
        // The full path, not the bare file name, so the report says where the file was looked for.
        offset.fault.file = path;
        return offset;
    }
    std::string text = std::move(read).value();
    offset.value = ParseStrictInt(text);
    if (!offset.value) {
        offset.fault.kind = FaultKind::NotAnInteger;
        offset.fault.file = path;
        offset.fault.values = {text};
    }
    // The edit text is kept even when the number fails to convert, so the dialog shows what the
    // file held.
    offset.editText = std::move(text);
    return offset;
}

std::array<PrintOffsetRead, PrintOffsetCount> ReadPrintOffsetFiles(const std::string& directory) {
    std::array<PrintOffsetRead, PrintOffsetCount> offsets;
    for (int i = 0; i < PrintOffsetCount; ++i) offsets[static_cast<std::size_t>(i)] = ReadPrintOffsetFile(directory, i);
    return offsets;
}

Result<PrintSettings> LoadPrintSettings(const std::string& directory) {
    PrintSettings settings;
    for (int i = 0; i < PrintOffsetCount; ++i) {
        PrintOffsetRead offset = ReadPrintOffsetFile(directory, i);
        // The first file with a fault ends the load, and values already read are dropped: all
        // seven or none.
        if (offset.fault) return std::move(offset.fault);
        settings[i] = *offset.value;
    }
    return settings;
}

Result<PrintSettings> ReadPrintSettings(const std::array<std::string, PrintOffsetCount>& editTexts) {
    PrintSettings settings;
    for (int i = 0; i < PrintOffsetCount; ++i) {
        // An edit holding only blanks trims to empty and is reported as missing, not as a bad
        // number.
        const std::string_view text = TrimBlanks(editTexts[static_cast<std::size_t>(i)]);
        if (text.empty())
            return Failure(FaultKind::PrintOffsetMissing, {std::string(PrintOffsetNames[static_cast<std::size_t>(i)])});
        const std::optional<std::int32_t> value = ParseStrictInt(text);
        if (!value) return Failure(FaultKind::NotAnInteger, {std::string(text)});
        settings[i] = *value;
    }
    return settings;
}

Result<void> SavePrintSettings(const std::string& directory, const PrintSettings& settings) {
    for (int i = 0; i < PrintOffsetCount; ++i) {
        // A value such as -15 is written as "-15\r\n", which PrintOffsetText reads back up to the
        // CR.
        Result<void> written = WriteFileAtomically(PathIn(directory, PrintOffsetFileName(i)),
                                                   std::to_string(settings[i]) + "\r\n");
        if (!written.ok()) return written;
    }
    return {};
}

// Rounds up by adding four before dividing: 11 lines give 15 / 5 = 3 blanks, 10 lines give 2, and
// 0 lines give 0.
std::int32_t BlanksNeeded(std::int64_t lineCount) {
    return static_cast<std::int32_t>((lineCount + 4) / 5);
}

}  // namespace kombinator
