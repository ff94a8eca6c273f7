// kombinator-cli backtest PROFILE ARCHIVE: the filters of a profile against the real outcomes of
// past rounds, one verdict per round.
#include <cstdio>
#include <string>

#include "cli/cli_common.h"
#include "cli/commands.h"
#include "engine/filter_funnel.h"
#include "io/results_archive.h"
#include "report/fault_text.h"

namespace kombinator::cli {
namespace {

// Long help for --help, passed as the last field of BacktestCommand. The exit codes it lists are
// the ones RunBacktest returns.
constexpr std::string_view BacktestHelp =
    "usage: kombinator-cli backtest PROFILE ARCHIVE\n"
    "\n"
    "Tests the filters of the filter profile PROFILE on the real outcomes of past rounds.\n"
    "ARCHIVE is a results archive: a system file with one round per line (the six results\n"
    "as a line of 30 characters, \"1-0  2-2  0-3  1-1  3-0  0-0  \"), oldest first, as the\n"
    "window's \"Dopisz do archiwum\" keeps it in archiwum.txt. Prints for each line N\n"
    "\n"
    "  N: pass                 the filters keep that outcome\n"
    "  N: rejected by NAME     NAME the first step of the chain that rejects it: TypeGrid,\n"
    "                          Relations, RI, GoalRanges, RJDraws, RJTwos, Scores, PN,\n"
    "                          Preferred, RW, HomeBlock, AwayBlock, BlockG or BlockD\n"
    "\n"
    "and then\n"
    "\n"
    "  Passed: P of T\n"
    "\n"
    "Exit status: 0 done; 2 the profile or the archive cannot be read, or the profile breaks\n"
    "the profile format; 3 the settings are incomplete (the program's own message on\n"
    "standard error); 4 a line of the archive is not a SystemLine (\"ARCHIVE: line N:\" and\n"
    "the conversion message on standard error, nothing on standard output); 64 bad arguments.\n";

int RunBacktest(const Invocation& call) {
    // No positional argument names the first one as missing; one alone, or three or more, get the
    // general message.
    if (call.positional.size() != 2)
        return call.Usage(call.positional.empty() ? "missing PROFILE" : "PROFILE and ARCHIVE expected");
    const std::string& profile = call.positional[0];
    const std::string& archivePath = call.positional[1];

    FilterSettings settings;
    // The profile is read before the archive, so when both are unreadable only the profile is
    // reported.
    if (!LoadProfile(profile, settings)) return ExitBadInput;
    const ResultsArchive archive = ReadResultsArchive(archivePath);
    if (!archive.ok) {
        // A fault with a line number means the file was read but one line is not a SystemLine. It
        // is prefixed with the archive path only and exits with ExitNoSystem (4). Other faults
        // mean the file itself failed and give ExitBadInput (2).
        if (archive.fault.line > 0) {
            PrintError(archivePath + ": " + FaultInEnglish(archive.fault));
            return ExitNoSystem;
        }
        FileError(archivePath, FaultInEnglish(archive.fault));
        return ExitBadInput;
    }
    const BacktestResult result = BacktestFilters(settings, archive.outcomes);
    // An invalid result stands for incomplete settings: the program's message goes to standard
    // error with ExitRefused (3), and nothing goes to standard output.
    if (!result.valid()) {
        PrintError(result.message);
        return ExitRefused;
    }
    std::string out;
    // Rounds are numbered from 1 in archive order. For example, a second round that fails the
    // Scores step prints "2: rejected by Scores".
    for (std::size_t i = 0; i < result.verdicts.size(); ++i) {
        const BacktestVerdict& v = result.verdicts[i];
        out += std::to_string(i + 1) + (v.passed ? ": pass" : ": rejected by " + std::string(ChainStepName(v.rejectedBy)));
        out += '\n';
    }
    // P counts the passing verdicts and T is the number of rounds.
    out += "Passed: " + std::to_string(result.passed) + " of " + std::to_string(result.verdicts.size());
    PrintOut(out);
    return ExitOk;
}

}  // namespace

const Command BacktestCommand = {
    "backtest",
    "backtest PROFILE ARCHIVE",
    "Test the filters of a profile on the real outcomes of past rounds (a system file, one\n"
    "round per line): each round passes or is rejected by the first step named, then\n"
    "Passed: P of T.",
    {},
    RunBacktest,
    BacktestHelp,
};

}  // namespace kombinator::cli
