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

std::string ArchiveFaultMessage(ArchiveFault fault, std::string_view shownPath, std::int32_t badLine,
                                std::string_view badText) {
    const std::string path(shownPath);
    const std::string line = std::to_string(badLine);
    // The player's line as he wrote it, short and without control characters.
    std::size_t length = badText.size();
    if (length > 60) {
        length = 60;
        while (length > 0 && (static_cast<unsigned char>(badText[length]) & 0xC0) == 0x80) --length;
    }
    std::string shown;
    for (char c : badText.substr(0, length)) shown += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    switch (fault) {
        case ArchiveFault::None: return {};
        case ArchiveFault::Missing:
            return "Nie ma jeszcze archiwum wyników " + path +
                   ".\nKolejkę dopisuje się w etapie końcowym: po sprawdzeniu wyników przyciskiem „OK” "
                   "naciśnij „Dopisz do archiwum”. Archiwum z innego miejsca wskaże przycisk "
                   "„Wybierz archiwum…”.";
        case ArchiveFault::CannotRead: return "Nie można odczytać archiwum wyników " + path + ".";
        case ArchiveFault::CannotWrite: return "Nie można zapisać archiwum wyników " + path + ".";
        case ArchiveFault::NotResults:
            return "Wiersz " + line + " archiwum " + path + " nie zawiera wyników kolejki: „" + shown +
                   "”.\nKażdy wiersz to sześć wyników oddzielonych odstępami, np. 1-0  2-2  0-3  1-1  3-0  0-0.";
        case ArchiveFault::GoalAbove3:
            return "Wiersz " + line + " archiwum " + path + ": liczba bramek w każdej pozycji nie może przekraczać "
                   "trzech: „" + shown + "”.";
    }
    return {};
}

ResultsArchive ParseResultsArchive(std::string_view bytes) {
    ResultsArchive archive;
    const std::vector<std::string> lines = SplitSystemText(bytes);
    archive.outcomes.reserve(lines.size());
    for (std::size_t n = 0; n < lines.size(); ++n) {
        SystemLineDigits read = ReadSystemLineDigits(lines[n]);
        std::string error = read.error;
        ArchiveFault fault = ArchiveFault::NotResults;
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
                    fault = ArchiveFault::GoalAbove3;
                }
        if (!error.empty()) {
            archive.error = std::move(error);
            archive.badLine = static_cast<std::int32_t>(n + 1);
            archive.fault = fault;
            archive.badText = lines[n];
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
    std::string bytes;
    const FileResult read = ReadWholeFile(path, bytes);
    if (!read.ok) {
        ResultsArchive archive;
        archive.error = read.error;
        std::error_code ec;
        const bool there = std::filesystem::exists(std::filesystem::symlink_status(path, ec)) && !ec;
        archive.fault = there ? ArchiveFault::CannotRead : ArchiveFault::Missing;
        return archive;
    }
    return ParseResultsArchive(bytes);
}

ArchiveAppendResult AppendToResultsArchive(const std::string& path, const Combination& results) {
    ArchiveAppendResult result;
    // The player's own lines are kept as he wrote them; only the new round is added.
    std::vector<std::string> lines;
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        std::string bytes;
        const FileResult read = ReadWholeFile(path, bytes);
        if (!read.ok) {
            result.error = read.error;
            result.fault = ArchiveFault::CannotRead;
            return result;
        }
        const ResultsArchive archive = ParseResultsArchive(bytes);
        if (!archive.ok) {
            result.error = archive.error;
            result.badLine = archive.badLine;
            result.fault = archive.fault;
            result.badText = archive.badText;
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
    const FileResult written = WriteSystemFile(path, lines);
    if (!written.ok) {
        result.error = written.error;
        result.fault = ArchiveFault::CannotWrite;
        return result;
    }
    result.outcome = ArchiveAppend::Appended;
    result.rounds = static_cast<std::int32_t>(lines.size());
    return result;
}

}  // namespace kombinator
