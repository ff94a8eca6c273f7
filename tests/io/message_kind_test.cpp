// Every refusal of the final stage's inputs says which box it belongs in: the program's own
// sentences are plain messages, a text that is not a whole number is the runtime's report.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/stores.h"
#include "generator/analysis/result_check.h"
#include "generator/simulation/simulation.h"
#include "io/coupon_pages.h"
#include "io/offset_files.h"
#include "report/fault_text.h"

namespace kombinator {
namespace {

// One row of the table: a label printed on failure, a callable that runs one input path and
// returns its message with its box, the expected words and the expected box. A null `message`
// skips only the word comparison; the non-empty and box checks still run.
struct Refusal {
    const char* name;
    std::function<std::pair<std::string, MessageKind>()> produce;
    const char* message;
    MessageKind kind;
};

// The Polish words of a fault and the box the window shows it in.
std::pair<std::string, MessageKind> Shown(const Fault& fault) {
    // Turns a Fault into the same pair the other helpers return, so the offsets path, which yields
    // a Result rather than a message field, fits the one table. IsProgramSentence on the fault's
    // kind picks the box: true gives ProgramMessage, false gives RuntimeReport.
    return {FaultInPolish(fault), IsProgramSentence(fault.kind) ? MessageKind::ProgramMessage : MessageKind::RuntimeReport};
}

std::pair<std::string, MessageKind> StartWith(const char* count, const char* seconds) {
    // Function-local statics, built on the first call and reused by every later StartWith call;
    // the cases only look at the refusal, never at the stores.
    static CandidateStore candidates;
    static SystemStore system;
    Simulation simulation([] { return 0u; });
    // The count and seconds go in as typed text, so the parsing under test is Start's own. The
    // other arguments stay fixed for every case.
    const Simulation::StartResult r = simulation.Start(count, seconds, 0, candidates, 1, system);
    return {r.message, r.messageKind};
}

// Every edit starts as "0" and only the first is replaced. That way the first edit alone decides
// the refusal: "" gives the missing-result sentence, "4" the goal limit, "-" the runtime report.
std::pair<std::string, MessageKind> CheckWith(const char* firstEdit, const std::vector<CanonicalLine>& lines) {
    std::array<std::string, ResultEditCount> edits;
    edits.fill("0");
    edits[0] = firstEdit;
    const ResultCheck r = CheckResults(edits, lines);
    return {r.message, r.messageKind};
}

// As in CheckWith, all edits but the first hold "0", so the refusal always concerns the first
// offset, which the expected sentence names as PX1.
std::pair<std::string, MessageKind> OffsetsWith(const char* first) {
    std::array<std::string, PrintOffsetCount> edits;
    edits.fill("0");
    edits[0] = first;
    return Shown(ReadPrintSettings(edits).fault());
}

std::pair<std::string, MessageKind> PagesWith(const char* from, const std::vector<CanonicalLine>& lines) {
    // Only `from` varies; the next text stays "1" and the settings stay default, so each refusal
    // comes from `from` alone.
    const CouponPages r = BuildCouponPages(lines, from, "1", 0, PrintSettings{});
    return {r.message, r.messageKind};
}

TEST(MessageKind, EachRefusalCarriesTheBoxItIsShownIn) {
    // One line for the pages cases to print. Its scores do not matter to the refusals checked
    // here.
    const CanonicalLine line = CanonicalIndex(Combination{{{{1, 0}, {2, 2}, {0, 3}, {1, 1}, {3, 0}, {0, 0}}}});
    // Each input path has one program sentence, where a text is missing or out of range, and one
    // or two texts that are not whole numbers. Those report the offending text quoted in the
    // runtime's English words in either box.
    const Refusal cases[] = {
        {"simulation, no count", [] { return StartWith("", "5"); }, "Nie ustalona liczba kombinacji w systemie !",
         MessageKind::ProgramMessage},
        {"simulation, count not a number", [] { return StartWith("1 2", "5"); }, "'1 2' is not a valid integer value",
         MessageKind::RuntimeReport},
        {"simulation, seconds not a number", [] { return StartWith("3", "x"); }, "'x' is not a valid integer value",
         MessageKind::RuntimeReport},
        {"check, result missing", [] { return CheckWith("", {}); }, "Wprowadź najpierw wszystkie wyniki !",
         MessageKind::ProgramMessage},
        {"check, goals above three", [] { return CheckWith("4", {}); },
         "Liczba bramek w każdej pozycji nie może przekraczać trzech  !", MessageKind::ProgramMessage},
        {"check, result not a number", [] { return CheckWith("-", {}); }, "'-' is not a valid integer value",
         MessageKind::RuntimeReport},
        {"offsets, one missing", [] { return OffsetsWith(""); }, "Nie ustalona pozycja wydruku: PX1 !",
         MessageKind::ProgramMessage},
        {"offsets, not a number", [] { return OffsetsWith("1 2"); }, "'1 2' is not a valid integer value",
         MessageKind::RuntimeReport},
        {"pages, no range", [line] { return PagesWith("", {line}); }, "Nie ustalony zakres wydruku !",
         MessageKind::ProgramMessage},
        {"pages, range not a number", [line] { return PagesWith("a", {line}); }, "'a' is not a valid integer value",
         MessageKind::RuntimeReport},
    };
    for (const Refusal& c : cases) {
        const auto [message, kind] = c.produce();
        // Every row here sets `message`; the guard only matters for a row that leaves it null.
        if (c.message) {
            EXPECT_EQ(message, c.message) << c.name;
        }
        // Checked apart from the exact words, so a row with a null message still cannot pass with
        // an empty text.
        EXPECT_FALSE(message.empty()) << c.name;
        EXPECT_EQ(kind, c.kind) << c.name;
    }
}

}  // namespace
}  // namespace kombinator
