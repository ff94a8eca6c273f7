#pragma once
// The results archive: a system text file whose lines are the real outcomes of past rounds,
// one SystemLine per round, oldest first, kept with any editor or by the result check.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/combination.h"

namespace kombinator {

inline constexpr std::string_view ResultsArchiveName = "archiwum.txt";

// What kept an archive from being read or extended, so the window can say it in its own words.
enum class ArchiveFault : std::uint8_t {
    None,
    Missing,     // no file of that name yet
    CannotRead,  // the file is there but cannot be read
    CannotWrite, // the archive with the new round cannot be written
    NotResults,  // a line does not hold six scores
    GoalAbove3,  // a line holds a score with a goal count above 3
};

struct ResultsArchive {
    bool ok = false;
    std::string error;        // when !ok: the file error, or the message about line badLine
    std::int32_t badLine = 0;  // the first line that is not a SystemLine (counted from 1), 0 for a file error
    ArchiveFault fault = ArchiveFault::None;
    std::string badText;      // the text of line badLine
    std::vector<Combination> outcomes;
};

// Cuts the text into lines as a system file is read. A line holds the six scores of a round
// either as a SystemLine (a digit at each of its twelve digit places) or as six "h-a" scores
// apart by any run of blanks or tabs; text after the sixth score is ignored. A line that is
// neither gives the SystemLine's conversion message, a digit above 3 the goal-limit message of
// the result check.
ResultsArchive ParseResultsArchive(std::string_view bytes);
// A missing file is ArchiveFault::Missing with the runtime's "Cannot open file NAME".
ResultsArchive ReadResultsArchive(const std::string& path);

// The fault in the window's words (Polish, UTF-8), naming the archive as `shownPath`: that there
// is no archive yet and how a round is added, which line is bad and what a line should hold.
std::string ArchiveFaultMessage(ArchiveFault fault, std::string_view shownPath, std::int32_t badLine,
                                std::string_view badText);
inline std::string ArchiveFaultMessage(const ResultsArchive& archive, std::string_view shownPath) {
    return ArchiveFaultMessage(archive.fault, shownPath, archive.badLine, archive.badText);
}

enum class ArchiveAppend { Appended, SameRound, Failed };

struct ArchiveAppendResult {
    ArchiveAppend outcome = ArchiveAppend::Failed;
    std::string error;         // when Failed: why nothing was written
    std::int32_t badLine = 0;  // when Failed on an existing line that is not a SystemLine
    ArchiveFault fault = ArchiveFault::None;  // when Failed: a file fault or the bad line's fault
    std::string badText;       // the text of line badLine
    std::int32_t rounds = 0;   // rounds in the archive afterwards
};

// Appends the results as a SystemLine, creating the archive when it is missing. The whole file
// is rewritten atomically; nothing is written when the last round already holds these results
// or when the archive has a line that is not a SystemLine.
ArchiveAppendResult AppendToResultsArchive(const std::string& path, const Combination& results);

}  // namespace kombinator
