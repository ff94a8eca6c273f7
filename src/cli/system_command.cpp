// kombinator-cli system PROFILE --guarantee 6|5|4|3 --out FILE: the guarantee generator;
// with --optimise [--seconds S] [--seed N] the optimised system of the same guarantee; with
// --budget N --level L --model FILE the system of at most N lines with the highest chance.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "cli/commands.h"
#include "cli/profile_candidates.h"
#include "generator/chances/budget_system.h"
#include "generator/covering/guarantee_door.h"
#include "generator/covering/guarantee_reduction.h"
#include "generator/covering/large_systems.h"
#include "io/system_line.h"

namespace kombinator::cli {
namespace {

// Used for --seconds when it is not given, both by --optimise and by --budget.
constexpr long long DefaultSeconds = 20;
// Upper bound for --seconds, one day; both usage messages quote this same range.
constexpr long long MaxSeconds = 86400;

// The bound below every system of the candidates with the guarantee, and who proved it: a publication
// (stored with its source) or this program.
void PrintLowerBound(std::int64_t lowerBound, const char* publishedBy) {
    // Prints two lines: the bound, then its source. A null publishedBy selects "computed";
    // otherwise the source text is shown in parentheses after "published".
    PrintOut("LowerBound: " + std::to_string(lowerBound));
    PrintOut(publishedBy ? "LowerBoundSource: published (" + std::string(publishedBy) + ")"
                         : std::string("LowerBoundSource: computed"));
}

// The same door as the window's: a full system, the scan, a library code, the greedy or the search.
int RunGuarantee(const CandidateSet& all, const GuaranteeRequest& request, const std::string& out) {
    // The answer carries the system lines, a stopped flag, and for a shortest search the lower
    // bound and its source.
    const GuaranteeAnswer answer = GuaranteeSystemFor(all, request);
    // Per the message, stopped means a full system (guarantee 6) would need more than
    // FullSystemLimit candidates. Nothing is written in that case, and the user is pointed to a
    // lower guarantee.
    if (answer.stopped) {
        PrintError("CandidateCount: " + std::to_string(all.Count()) + ": a full system is made of at most " +
                   std::to_string(FullSystemLimit) + " candidates; choose --guarantee 5, 4 or 3");
        return ExitNoSystem;
    }
    // The file is written before any count is printed, so a failed write returns its nonzero code
    // with nothing on standard output.
    if (const int code = WriteSystemOutput(out, FormatSystemLines(answer.lines))) return code;
    PrintOut("CandidateCount: " + std::to_string(all.Count()));
    PrintOut("SystemCount: " + std::to_string(answer.lines.size()));
    // request.shortest is set only by --optimise, so the bound lines appear only for an optimised
    // run.
    if (request.shortest) PrintLowerBound(answer.lowerBound, answer.lowerBoundSource);
    return ExitOk;
}

// At most N candidates with the highest chance that the best line has at least L hits.
int RunBudget(const Invocation& call) {
    // RunBudget is only reached when RunSystem has seen --budget, so this dereference holds. The
    // accepted range is 1 to StoreCapacity.
    const std::optional<long long> budget = ParseNumber(*call.Value("--budget"), 1, StoreCapacity);
    if (!budget) return call.Usage("--budget must be a whole number of lines, 1 to 30000");
    const std::string* levelText = call.Value("--level");
    // A missing --level gives nullopt and so the same usage error as a value outside 3 to 6.
    const std::optional<long long> level = levelText ? ParseNumber(*levelText, 3, 6) : std::nullopt;
    if (!level) return call.Usage("--level must be 6, 5, 4 or 3");
    // A budget system is chosen by chance, not by a guarantee, so these options are refused
    // together with it.
    if (call.Value("--guarantee") || call.Flag("--optimise")) return call.Usage("--budget goes without --guarantee and --optimise");
    const std::string* model = call.Value("--model");
    if (!model) return call.Usage("--budget needs --model FILE");
    const std::string* out = call.Value("--out");
    if (!out) return call.Usage("missing --out FILE");
    const std::string* secondsText = call.Value("--seconds");
    const std::string* seedText = call.Value("--seed");
    const std::optional<long long> seconds =
        secondsText ? ParseNumber(*secondsText, 1, MaxSeconds) : std::optional<long long>(DefaultSeconds);
    if (!seconds) return call.Usage("--seconds must be a whole number of seconds, 1 to 86400");
    // The seed defaults to 1, so runs without --seed repeat. The upper bound of eighteen nines
    // fits in a long long.
    const std::optional<long long> seed =
        seedText ? ParseNumber(*seedText, 0, 999999999999999999) : std::optional<long long>(1);
    if (!seed) return call.Usage("--seed must be a whole number, 0 or more");
    const std::string& profile = call.positional[0];
    // Both clashes are refused before the profile or the chances file is read, so no input is ever
    // overwritten.
    if (SameFile(profile, *out)) return call.Usage("the output file would replace the profile " + profile);
    if (SameFile(*model, *out)) return call.Usage("the output file would replace the chances file " + *model);

    PositionChances chances{};
    if (!LoadChances(*model, chances)) return ExitBadInput;
    // The store is allocated on the heap and filled by CandidateSetFromProfile along with the set
    // and the count.
    auto candidates = std::make_unique<CandidateStore>();
    CandidateSet all;
    std::int32_t candidateCount = 0;
    if (const int code = CandidateSetFromProfile(profile, *candidates, all, candidateCount)) return code;
    std::vector<std::uint32_t> canonical;
    // Above StoreCapacity the store does not hold every candidate, so the canonical lines are
    // taken from the set's members instead of the store's records.
    if (candidateCount > StoreCapacity) {
        canonical = all.Members();
    } else {
        canonical = CanonicalLines(*candidates, candidateCount);
    }
    BudgetLimits limits;
    limits.seconds = static_cast<double>(*seconds);
    // The casts keep every value: the budget is at most StoreCapacity, the level is 3 to 6, and
    // the seed is not negative.
    const BudgetSystemResult system = BudgetSystem(canonical, static_cast<std::int32_t>(*budget), static_cast<int>(*level),
                                                   chances, limits, static_cast<std::uint64_t>(*seed));
    const std::vector<std::string> lines = FormatSystemLines(system.lines);
    if (const int code = WriteSystemOutput(*out, lines)) return code;
    PrintOut("CandidateCount: " + std::to_string(candidateCount));
    // SystemCount can be below the budget, since the help text says lines that add no chance are
    // left out.
    PrintOut("SystemCount: " + std::to_string(lines.size()));
    PrintOut("Chance: " + ChanceText(system.chance));
    return ExitOk;
}

// The checks run in this order: --budget is dispatched before the --level/--model check, so those
// options are only refused outside a budget run.
int RunSystem(const Invocation& call) {
    if (call.positional.size() != 1) return call.Usage("one PROFILE expected");
    if (call.Value("--budget")) return RunBudget(call);
    if (call.Value("--level") || call.Value("--model")) return call.Usage("--level and --model belong to --budget");
    const std::string* guarantee = call.Value("--guarantee");
    // --guarantee is required here; its absence gives the same usage error as a value outside 3 to
    // 6.
    const std::optional<long long> level = guarantee ? ParseNumber(*guarantee, 3, 6) : std::nullopt;
    if (!level) return call.Usage("--guarantee must be 6, 5, 4 or 3");
    const std::string* out = call.Value("--out");
    if (!out) return call.Usage("missing --out FILE");
    const bool optimise = call.Flag("--optimise");
    const std::string* secondsText = call.Value("--seconds");
    const std::string* seedText = call.Value("--seed");
    // The plain generator takes no time limit or seed, so these options are refused without
    // --optimise.
    if (!optimise && (secondsText || seedText)) return call.Usage("--seconds and --seed belong to --optimise or --budget");
    // Guarantee 6 is the full system of every candidate, so there is nothing to optimise.
    if (optimise && *level == 6) return call.Usage("--optimise needs --guarantee 5, 4 or 3");
    const std::optional<long long> seconds =
        secondsText ? ParseNumber(*secondsText, 1, MaxSeconds) : std::optional<long long>(DefaultSeconds);
    if (!seconds) return call.Usage("--seconds must be a whole number of seconds, 1 to 86400");
    const std::optional<long long> seed =
        seedText ? ParseNumber(*seedText, 0, 999999999999999999) : std::optional<long long>(1);
    if (!seed) return call.Usage("--seed must be a whole number, 0 or more");
    const std::string& profile = call.positional[0];
    // No model is read on this path, so only the profile needs the same-file check.
    if (SameFile(profile, *out)) return call.Usage("the output file would replace the profile " + profile);

    auto candidates = std::make_unique<CandidateStore>();
    // The system store is used only by GuaranteeSystem on the last path below.
    auto system = std::make_unique<SystemStore>();
    CandidateSet all;
    std::int32_t candidateCount = 0;
    if (const int code = CandidateSetFromProfile(profile, *candidates, all, candidateCount)) return code;
    GuaranteeRequest request;
    request.level = static_cast<int>(*level);
    request.shortest = optimise;
    request.seconds = static_cast<double>(*seconds);
    request.seed = static_cast<std::uint64_t>(*seed);
    // The documented reduction of the store's candidates stays the store's own.
    if (optimise || candidateCount > StoreCapacity) return RunGuarantee(all, request, *out);
    // systemCount is passed by reference, but the printed SystemCount is taken from lines.size().
    std::int32_t systemCount = candidateCount;
    const std::vector<std::string> lines =
        GuaranteeSystem(*candidates, candidateCount, static_cast<int>(*level), *system, systemCount);
    if (const int code = WriteSystemOutput(*out, lines)) return code;
    PrintOut("CandidateCount: " + std::to_string(candidateCount));
    PrintOut("SystemCount: " + std::to_string(lines.size()));
    return ExitOk;
}

}  // namespace

// Registers the command: its name, the usage line, the help text, each option with its value
// placeholder (empty for a flag), and the handler.
const Command SystemCommand = {
    "system",
    "system PROFILE (--guarantee 6|5|4|3 [--optimise] | --budget N --level 6|5|4|3 --model FILE)"
    " [--seconds S] [--seed K] --out FILE",
    "Turn the candidates of a profile (any number of them, 1 to 16,777,216) into a system\n"
    "file: all of them (6; at most 1,000,000) or a reduced system that guarantees 5, 4 or 3\n"
    "exact scores (the scan over every candidate in canonical order). --optimise\n"
    "searches S seconds (20 unless given) for the same guarantee with fewer lines and\n"
    "prints a lower bound (LowerBound) on the lines of any such system and who proved it\n"
    "(LowerBoundSource: computed by this program, or published with its source).\n"
    "--budget N --level L --model FILE keeps at most N candidates with the highest chance\n"
    "that the best line has at least L hits under the score model of a chances file (a\n"
    "greedy start, then S seconds of local search; at L = 6 the N most probable candidates;\n"
    "lines that add no chance are left out) and prints SystemCount: M and Chance: p.",
    {{"--guarantee", "6|5|4|3"},
     {"--out", "FILE"},
     {"--optimise", ""},
     {"--seconds", "S"},
     {"--seed", "N"},
     {"--budget", "N"},
     {"--level", "6|5|4|3"},
     {"--model", "FILE"}},
    RunSystem,
};

}  // namespace kombinator::cli
