#include "io/results_archive.h"

#include <filesystem>
#include <system_error>

#include "io/system_line.h"
#include "io/file_util.h"
#include "io/system_file.h"
#include "io/text_reader.h"

namespace kombinator {

namespace {
constexpr std::string_view GoalLimitMessage = "Liczba bramek w każdej pozycji nie może przekraczać trzech  !";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Six "h-a" scores apart by runs of blanks, as a player types them: "1-0 2-2\t0-3  1-1 3-0 0-0".
// A SystemLine's own layout is read by its digit places first, so this only widens what is read.
SystemLineDigits ReadBlankSeparatedScores(std::string_view line) {
    SystemLineDigits result;
    std::size_t at = 0;
    for (int p = 0; p < PositionCount; ++p) {
        while (at < line.size() && IsBlank(line[at])) ++at;
        if (at + 3 > line.size() || !IsDigit(line[at]) || line[at + 1] != '-' || !IsDigit(line[at + 2])) return result;
        if (at + 3 < line.size() && !IsBlank(line[at + 3])) return result;
        result.digits[std::size_t(2 * p)] = static_cast<std::uint8_t>(line[at] - '0');
        result.digits[std::size_t(2 * p + 1)] = static_cast<std::uint8_t>(line[at + 2] - '0');
        at += 3;
    }
    result.ok = true;
    return result;
}

}  // namespace

namespace {

// A fault of the archive file with the runtime's report of the read or the write.
// The archive named as the user sees it; the error number when the runtime reported an I/O error.
Fault ArchiveFileFault(FaultKind kind, const std::string& path, const Fault& why) {
    Fault fault = Failure(kind, {why.kind == FaultKind::IoError ? std::to_string(IoErrorCode(why)) : std::string()});
    fault.file = path;
    return fault;
}

}  // namespace

ResultsArchive ParseResultsArchive(std::string_view bytes) {
    ResultsArchive archive;
    const std::vector<std::string> lines = SplitSystemText(bytes);
    archive.outcomes.reserve(lines.size());
    for (std::size_t n = 0; n < lines.size(); ++n) {
        SystemLineDigits read = ReadSystemLineDigits(lines[n]);
        std::string error = read.error;
        FaultKind fault = FaultKind::ArchiveNotResults;
        if (!read.ok) {
            // The SystemLine's message stays the one reported when the line is neither form.
            const SystemLineDigits typed = ReadBlankSeparatedScores(lines[n]);
            if (typed.ok) {
                read = typed;
                error.clear();
            }
        }
        if (read.ok)
            for (std::uint8_t digit : read.digits)
                if (digit > 3) {
                    error = GoalLimitMessage;
                    fault = FaultKind::ArchiveGoalAbove3;
                }
        if (!error.empty()) {
            archive.fault.kind = fault;
            archive.fault.line = static_cast<int>(n + 1);
            archive.fault.values = {lines[n], std::move(error)};
            archive.outcomes.clear();
            return archive;
        }
        Combination c;
        for (int p = 0; p < PositionCount; ++p) c.scores[p] = MatchScore{read.digits[2 * p], read.digits[2 * p + 1]};
        archive.outcomes.push_back(c);
    }
    archive.ok = true;
    return archive;
}

ResultsArchive ReadResultsArchive(const std::string& path) {
    const Result<std::string> read = ReadWholeFile(path);
    if (!read.ok()) {
        ResultsArchive archive;
        std::error_code ec;
        const bool there = std::filesystem::exists(std::filesystem::symlink_status(path, ec)) && !ec;
        archive.fault =
            ArchiveFileFault(there ? FaultKind::ArchiveCannotRead : FaultKind::ArchiveMissing, path, read.fault());
        return archive;
    }
    ResultsArchive archive = ParseResultsArchive(*read);
    archive.fault.file = archive.ok ? std::string() : path;
    return archive;
}

ArchiveAppendResult AppendToResultsArchive(const std::string& path, const Combination& results) {
    ArchiveAppendResult result;
    // The player's own lines are kept as he wrote them; only the new round is added.
    std::vector<std::string> lines;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        const Result<std::string> read = ReadWholeFile(path);
        if (!read.ok()) {
            result.fault = ArchiveFileFault(FaultKind::ArchiveCannotRead, path, read.fault());
            return result;
        }
        const std::string& bytes = *read;
        const ResultsArchive archive = ParseResultsArchive(bytes);
        if (!archive.ok) {
            result.fault = archive.fault;
            result.fault.file = path;
            return result;
        }
        result.rounds = static_cast<std::int32_t>(archive.outcomes.size());
        if (!archive.outcomes.empty() && archive.outcomes.back() == results) {
            result.outcome = ArchiveAppend::SameRound;
            return result;
        }
        lines = SplitSystemText(bytes);
    }
    lines.push_back(FormatSystemLine(results));
    const Result<void> written = WriteSystemFile(path, lines);
    if (!written.ok()) {
        result.fault = ArchiveFileFault(FaultKind::ArchiveCannotWrite, path, written.fault());
        return result;
    }
    result.outcome = ArchiveAppend::Appended;
    result.rounds = static_cast<std::int32_t>(lines.size());
    return result;
}

}  // namespace kombinator
