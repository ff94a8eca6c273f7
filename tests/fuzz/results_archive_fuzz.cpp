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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kombinator;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = SplitSystemText(bytes);
    const ResultsArchive archive = ParseResultsArchive(bytes);
    if (archive.ok) {
        FUZZ_CHECK(archive.fault == ArchiveFault::None && archive.badLine == 0);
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
    FUZZ_CHECK(archive.badLine >= 1 && static_cast<std::size_t>(archive.badLine) <= lines.size());
    FUZZ_CHECK(archive.badText == lines[static_cast<std::size_t>(archive.badLine - 1)]);
    FUZZ_CHECK(archive.fault == ArchiveFault::NotResults || archive.fault == ArchiveFault::GoalAbove3);
    FUZZ_CHECK(!archive.error.empty());
    const std::string message = ArchiveFaultMessage(archive, "archiwum.txt");
    FUZZ_CHECK(message.rfind("Wiersz " + std::to_string(archive.badLine) + " archiwum archiwum.txt", 0) == 0);
    for (char c : message) FUZZ_CHECK(c == '\n' || static_cast<unsigned char>(c) >= 0x20);
    return 0;
}
