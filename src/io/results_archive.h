#pragma once
// The results archive: a system text file whose lines are the real outcomes of past rounds,
// one SystemLine per round, oldest first, kept with any editor or by the result check.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/combination.h"
#include "model/fault.h"

namespace kombinator {

inline constexpr std::string_view ResultsArchiveName = "archiwum.txt";

struct ResultsArchive {
    bool ok = false;
    // When !ok: ArchiveMissing or ArchiveCannotRead for the file, ArchiveNotResults or
    // ArchiveGoalAbove3 with the first bad line (counted from 1) and its text.
    Fault fault;
    std::vector<Combination> outcomes;
};

// Cuts the text into lines as a system file is read. A line holds the six scores of a round
// either as a SystemLine (a digit at each of its twelve digit places) or as six "h-a" scores
// apart by any run of blanks or tabs; text after the sixth score is ignored. A line that is
// neither gives the SystemLine's conversion message, a digit above 3 the goal-limit message of
// the result check.
ResultsArchive ParseResultsArchive(std::string_view bytes);
// A missing file is ArchiveMissing with the runtime's "Cannot open file NAME".
ResultsArchive ReadResultsArchive(const std::string& path);

enum class ArchiveAppend { Appended, SameRound, Failed };

struct ArchiveAppendResult {
    ArchiveAppend outcome = ArchiveAppend::Failed;
    Fault fault;               // when Failed: why nothing was written (a file's fault or a bad line's)
    std::int32_t rounds = 0;   // rounds in the archive afterwards
};

// Appends the results as a SystemLine, creating the archive when it is missing. The whole file
// is rewritten atomically; nothing is written when the last round already holds these results
// or when the archive has a line that is not a SystemLine.
ArchiveAppendResult AppendToResultsArchive(const std::string& path, const Combination& results);

}  // namespace kombinator
