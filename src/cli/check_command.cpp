// kombinator-cli check SYSTEMFILE R1 .. R6: the result check of a saved system.
#include <array>
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "cli/commands.h"
#include "generator/analysis/result_check.h"

namespace kombinator::cli {
namespace {

// Joins the entries after "Name:" with single spaces. An empty list prints "Name:" alone, so every
// label always appears.
void PrintEntries(const std::string& name, const std::vector<std::string>& entries) {
    std::string line = name + ':';
    for (const std::string& e : entries) line += ' ' + e;
    PrintOut(line);
}

int RunCheck(const Invocation& call) {
    if (call.positional.empty()) return call.Usage("missing SYSTEMFILE");
    // positional[0] is the system file, which leaves room for at most six results.
    if (call.positional.size() > 7) return call.Usage("more than six results");

    // Each result fills the home and away edit of its Position; what is left out stays empty.
    std::array<std::string, ResultEditCount> edits;
    // Result r fills edits 2(r-1) (home) and 2(r-1)+1 (away); for example, the third result "2-1"
    // fills edits 4 and 5. An empty argument leaves both of its edits empty.
    for (std::size_t r = 1; r < call.positional.size(); ++r) {
        const std::string& result = call.positional[r];
        if (result.empty()) continue;
        const std::size_t hyphen = result.find('-');
        // Only the shape is checked here: at most one character before and after the hyphen.
        // "1-0", "-0", "1-" and "-" pass, while "10-0" and "1-10" are usage errors. Whether the
        // sides are valid scores is left to CheckResults.
        if (hyphen == std::string::npos || hyphen > 1 || result.size() - hyphen - 1 > 1)
            return call.Usage("result '" + result + "' is not h-a");
        edits[2 * (r - 1)] = result.substr(0, hyphen);
        edits[2 * (r - 1) + 1] = result.substr(hyphen + 1);
    }

    std::vector<CanonicalLine> lines;
    // The results are parsed before the file is read, so a malformed result is a usage error even
    // when the file is missing.
    if (const int read = ReadSystemInput(call.positional[0], lines); read != ExitOk) return read;
    const ResultCheck check = CheckResults(edits, lines);
    if (!check.ok) {
        PrintError(check.message);
        return ExitRefused;
    }
    // All four counts come first, then the Lista and Kupon entries for each hit count, and Sound
    // last.
    for (int h = 6; h >= 3; --h) PrintOut("Hits" + std::to_string(h) + ": " + std::to_string(check.ForHits(h).count));
    for (int h = 6; h >= 3; --h) {
        PrintEntries("Lista" + std::to_string(h), check.ForHits(h).lista);
        PrintEntries("Kupon" + std::to_string(h), check.ForHits(h).kupon);
    }
    PrintOut(std::string("Sound: ") + (check.sound ? "yes" : "no"));
    return ExitOk;
}

}  // namespace

const Command CheckCommand = {
    "check",
    "check SYSTEMFILE R1 R2 R3 R4 R5 R6",
    "Check a saved system against the six real results (each h-a; an empty side or result\n"
    "is an empty edit) and list the lines and coupon rows with 6, 5, 4 and 3 hits.",
    {},
    RunCheck,
};

}  // namespace kombinator::cli
