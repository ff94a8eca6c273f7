#pragma once
// The system text file: the SystemList, one line per text line, every line ending with CR LF.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "io/file_util.h"
#include "model/combination.h"
#include "model/fault.h"

namespace kombinator {

// The file's bytes: each line followed by CR LF, the last one included.
std::string SystemFileText(const std::vector<std::string>& lines);

// Cuts text into lines: a line ends at CR LF, LF alone or CR alone; a last line without an
// end counts; a NUL byte ends the text; lines are kept unchanged, empty ones included.
std::vector<std::string> SplitSystemText(std::string_view bytes);

// Writes the lines atomically: a failed save leaves any previous file as it was.
// A failure is "Cannot create file NAME" (or "I/O error N").
Result<void> WriteSystemFile(const std::string& path, const std::vector<std::string>& lines);
// The same from lines, as their SystemLines.
Result<void> WriteSystemFile(const std::string& path, std::span<const CanonicalLine> lines);

// Reads a whole file cut into lines. A failure is "Cannot open file NAME" (or "I/O error N").
Result<std::vector<std::string>> ReadSystemFile(const std::string& path);

// The first line that is not a SystemLine (a decimal digit 0 to 3 at each of the twelve digit
// places; every other character is ignored, as the result check and printing ignore it):
// NotASystemLine with its number and text. No fault when every line is one; no line is one too.
Fault FirstNonSystemLine(const std::vector<std::string>& lines);
// The one reading of SystemLines: their canonical lines when every text is a SystemLine;
// otherwise the NotASystemLine fault of the first that is not.
Result<std::vector<CanonicalLine>> ParseSystemLines(const std::vector<std::string>& text);

// A file opened as a system: read whole and cut into lines as ReadSystemFile does, then refused
// unless every line is a SystemLine, so that no other text file passes for a system; its lines,
// read once. A failure is CannotOpenFile or IoError for the file, or NotASystemLine; `file` is the path.
Result<std::vector<CanonicalLine>> LoadSystemFile(const std::string& path);

}  // namespace kombinator
