// kombinator-cli count: the FilterRun of a filter profile, as the compute button does it.
#include <algorithm>
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "report/fault_text.h"
#include "cli/commands.h"
#include "engine/filter_funnel.h"
#include "engine/filter_run.h"
#include "generator/chances/chances.h"
#include "model/stores.h"
#include "io/file_util.h"
#include "io/system_line.h"

namespace kombinator::cli {
namespace {

// The whole text that "count --help" prints. It is passed as the Command's help, so main writes it
// out as it stands instead of building help from the synopsis and summary. The 537 MB comes from
// 16,777,216 lines of 32 bytes each.
constexpr std::string_view CountHelp =
    "usage: kombinator-cli count PROFILE [--out FILE] [--all] [--funnel] [--model FILE]\n"
    "\n"
    "Runs the filters of the filter profile PROFILE over all 16,777,216 Combinations, as the\n"
    "compute button does, and prints the number that pass:\n"
    "\n"
    "  CandidateCount: N\n"
    "\n"
    "N may be 0, and it may be above 30,000 (only the first 30,000 candidates are kept).\n"
    "\n"
    "  --out FILE         also save the kept candidates, records 1 to min(N, 30,000) in\n"
    "                     canonical order, as a system file: one line of 30 characters per\n"
    "                     candidate (\"1-0  2-2  0-3  1-1  3-0  0-0  \"), each ending with CR LF.\n"
    "                     The file is replaced whole or not at all; it is what\n"
    "                     \"analyse SYSTEMFILE --candidates FILE\" reads.\n"
    "  --candidates FILE  the same as --out FILE (its older name); give one of the two.\n"
    "  --all              with --out: every candidate, all N of them, not only the first 30,000\n"
    "                     (the whole space makes a file of 16,777,216 lines, 537 MB); --all\n"
    "                     goes only with --out or --candidates.\n"
    "  --funnel           after the count, one line per step of the filter chain that runs\n"
    "                     with these settings, in the chain's order:\n"
    "                       Funnel: NAME reached R rejected X\n"
    "                     R the Combinations that passed every earlier step, X those of them\n"
    "                     that this step rejects; NAME one of TypeGrid, Relations, RI,\n"
    "                     GoalRanges, RJDraws, RJTwos, Scores, PN, Preferred, RW, HomeBlock,\n"
    "                     AwayBlock, BlockG, BlockD.\n"
    "  --model FILE       after the count, the chance that the real outcome passes the\n"
    "                     filters under the score model of the chances file (*.ksz):\n"
    "                       Chance: p\n"
    "                     p summed exactly over every passing Combination, 15 digits.\n"
    "\n"
    "Exit status: 0 done; 1 the --out file could not be written; 2 the profile or the\n"
    "chances file cannot be read or breaks its format (the file name and \"line N: reason\"\n"
    "on standard error); 3 the settings are incomplete (the program's own message on standard error);\n"
    "64 bad arguments.\n";

// The run's store lives for the whole process, as in the window.
CandidateStore candidateStore;

// Every argument check comes before any file is read, so a usage error never touches the disk.
// After that come, in order: the profile, the optional chances file, the FilterRun, the candidates
// file, and then the printed lines. Any return before the CandidateCount line leaves standard
// output empty.
int RunCount(const Invocation& call) {
    if (call.positional.empty()) return call.Usage("missing PROFILE");
    if (call.positional.size() > 1)
        return call.Usage("one PROFILE expected, got " + std::to_string(call.positional.size()));
    const std::string& profile = call.positional[0];
    // --candidates is the older name of --out, kept for the scripts that use it.
    const std::string* out = call.Value("--out");
    const std::string* older = call.Value("--candidates");
    if (out != nullptr && older != nullptr) return call.Usage("give --out FILE or --candidates FILE, not both");
    const std::string* candidates = out != nullptr ? out : older;
    // SameFile compares existing files, not names, so a profile reached through another path or a
    // hard link is still refused before it could be overwritten.
    if (candidates != nullptr && SameFile(profile, *candidates))
        return call.Usage("the candidates file would replace the profile " + profile);

    const bool all = call.Flag("--all");
    // --all changes only what is written to the file, so without a file it has no use and is
    // refused.
    if (all && candidates == nullptr) return call.Usage("--all goes with --out FILE");

    FilterSettings settings;
    if (!LoadProfile(profile, settings)) return ExitBadInput;
    const std::string* model = call.Value("--model");
    // The chances stay zero-initialised unless --model is given, and then they are used only for
    // the Chance line.
    PositionChances chances{};
    if (model != nullptr && !LoadChances(*model, chances)) return ExitBadInput;

    CandidateSet everyCandidate;
    // Only with --all does FilterRun also get a set to fill with every passing Combination.
    // Otherwise only the store keeps candidates.
    const FilterRunResult run = FilterRun(settings, candidateStore, all ? &everyCandidate : nullptr);
    if (!run.valid()) {
        PrintError(run.message);
        return ExitRefused;
    }
    if (all) {
        // Written straight into the file's bytes: a line each is 32 bytes, 537 MB for the whole space.
        std::string text;
        // 32 bytes per line is the 30 characters plus CR LF. For example, 16,777,216 candidates
        // reserve 536,870,912 bytes at once instead of growing the string as it fills.
        text.reserve(static_cast<std::size_t>(everyCandidate.Count()) * 32);
        everyCandidate.ForEach([&](std::uint32_t c) {
            text += FormatSystemLine(CombinationFromCanonical(c));
            text += "\r\n";
            return true;
        });
        // The fault is turned into English text and reported under the file's name. Help promises
        // that the file is replaced whole or not at all.
        if (const Result<void> written = WriteFileAtomically(*candidates, text); !written.ok()) {
            FileError(*candidates, FaultInEnglish(written.fault()));
            return ExitCannotWrite;
        }
    } else if (candidates != nullptr) {
        // Without --all, the lines come from the store's records for run.CandidateCount, the
        // "records 1 to min(N, 30,000)" that the help describes.
        const std::vector<std::string> lines = FormatSystemLines(CanonicalLines(candidateStore, run.CandidateCount));
        // WriteSystemOutput returns ExitOk, which is 0, on success, so any nonzero code is a
        // reported failure and is passed straight on.
        if (const int code = WriteSystemOutput(*candidates, lines)) return code;
    }
    PrintOut("CandidateCount: " + std::to_string(run.CandidateCount));
    // The chance is computed by its own pass over the settings, separate from the FilterRun above.
    if (model != nullptr) PrintOut("Chance: " + ChanceText(FilterChance(settings, chances).chance));
    if (call.Flag("--funnel")) {
        // The funnel is also its own pass over the settings, and it is printed only after the
        // count and the chance.
        const FilterFunnelResult steps = FilterFunnel(settings);
        for (const FunnelStep& step : steps.steps)
            PrintOut("Funnel: " + std::string(ChainStepName(step.step)) + " reached " + std::to_string(step.reached) +
                     " rejected " + std::to_string(step.rejected));
    }
    return ExitOk;
}

}  // namespace

// The options listed here are all that ParseArguments accepts for count. --out and --candidates
// are two separate options, so the check that refuses both together lives in RunCount.
const Command CountCommand = {
    "count",
    "count PROFILE [--out FILE] [--all] [--funnel] [--model FILE]",
    "Run the filters of a filter profile and print CandidateCount: N; with --out (or its\n"
    "older name --candidates) also save the first 30,000 candidates as a system file (every\n"
    "candidate with --all); with\n"
    "--funnel also print how many Combinations each step of the filter chain receives and\n"
    "rejects; with --model also Chance: p, the chance that the real outcome passes.",
    {{"--out", "FILE"}, {"--candidates", "FILE"}, {"--all", ""}, {"--funnel", ""}, {"--model", "FILE"}},
    RunCount,
    CountHelp,
};

}  // namespace kombinator::cli
