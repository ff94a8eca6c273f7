// The results archive reader: any bytes give either every round (each score 0..3, one round per
// line, written back and read again the same) or the first bad line with its number, the
// SystemLine's or the goal limit's message, and a Polish message for the window that names it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "io/results_archive.h"
#include "io/system_file.h"
#include "io/system_line.h"
#include "report/fault_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kombinator;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = SplitSystemText(bytes);
    const ResultsArchive archive = ParseResultsArchive(bytes);
    if (archive.ok) {
        FUZZ_CHECK(archive.fault.kind == FaultKind::None && archive.fault.line == 0);
        FUZZ_CHECK(archive.outcomes.size() == lines.size());
        std::vector<std::string> written;
        for (const Combination& c : archive.outcomes) {
            for (const MatchScore& s : c.scores) FUZZ_CHECK(s.home <= 3 && s.away <= 3);
            written.push_back(FormatSystemLine(c));
        }
        const ResultsArchive again = ParseResultsArchive(SystemFileText(written));
        FUZZ_CHECK(again.ok && again.outcomes == archive.outcomes);
        return 0;
    }
    FUZZ_CHECK(archive.outcomes.empty());
    const Fault& fault = archive.fault;
    FUZZ_CHECK(fault.line >= 1 && static_cast<std::size_t>(fault.line) <= lines.size());
    FUZZ_CHECK(fault.values.size() == 2 && fault.values[0] == lines[static_cast<std::size_t>(fault.line - 1)]);
    FUZZ_CHECK(fault.kind == FaultKind::ArchiveNotResults || fault.kind == FaultKind::ArchiveGoalAbove3);
    FUZZ_CHECK(FaultInEnglish(fault) == "line " + std::to_string(fault.line) + ": " + fault.values[1]);
    Fault named = fault;
    named.file = "archiwum.txt";
    const std::string message = FaultInPolish(named);
    FUZZ_CHECK(message.rfind("Wiersz " + std::to_string(fault.line) + " archiwum archiwum.txt", 0) == 0);
    for (char c : message) FUZZ_CHECK(c == '\n' || static_cast<unsigned char>(c) >= 0x20);
    return 0;
}
