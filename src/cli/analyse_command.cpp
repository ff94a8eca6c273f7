// kombinator-cli analyse: what a system guarantees, its hit distribution and its holes.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "report/fault_text.h"
#include "cli/commands.h"
#include "filters/filter_profile.h"
#include "generator/analysis/system_analysis.h"
#include "io/system_file.h"

namespace kombinator::cli {
namespace {

// Every argument check comes before any file is read, so a usage error never touches the disk;
// after that come the system, the outcome source, the analysis, the optional holes file, and then
// the summary on standard output.
int RunAnalyse(const Invocation& call) {
    if (call.positional.size() != 1) return call.Usage("one SYSTEMFILE expected");
    const std::string& systemPath = call.positional[0];
    const std::string* candidatesPath = call.Value("--candidates");
    const std::string* profilePath = call.Value("--profile");
    const bool all = call.Flag("--all");
    // The two pointers and the flag add up as integers and must give exactly 1: none of them gives
    // 0, and "--all --profile p" gives 2, so both are refused.
    if ((candidatesPath != nullptr) + (profilePath != nullptr) + all != 1)
        return call.Usage("give exactly one of --candidates FILE, --profile PROFILE, --all");
    const std::string* guarantee = call.Value("--guarantee");
    // The range 3..6 lets ParseNumber refuse "7", "-4" and non-digits alike; without --guarantee
    // the level stays empty.
    const std::optional<long long> level = guarantee ? ParseNumber(*guarantee, 3, 6) : std::nullopt;
    if (guarantee && !level) return call.Usage("--guarantee must be 6, 5, 4 or 3");
    // A level of 0 stands for "no --guarantee" and suppresses the Holes line further down.
    const int holeLevel = level ? static_cast<int>(*level) : 0;
    const std::string* holesPath = call.Value("--holes");
    if (holesPath && !level) return call.Usage("--holes needs --guarantee");
    // The holes file is checked against every input that was given. A holes path that does not
    // exist yet counts as a different file, so it passes.
    if (holesPath && (SameFile(*holesPath, systemPath) || (candidatesPath && SameFile(*holesPath, *candidatesPath)) ||
                      (profilePath && SameFile(*holesPath, *profilePath))))
        return call.Usage("the holes file would replace an input file");

    std::vector<CanonicalLine> system;
    // ReadSystemInput has already printed its message, and its code (ExitNoSystem or ExitBadInput)
    // becomes the exit status unchanged.
    if (const int read = ReadSystemInput(systemPath, system); read != ExitOk) return read;

    // Stays as every outcome when --all was the choice.
    OutcomeSource outcomes = OutcomeSource::Everything();
    if (candidatesPath) {
        const Result<std::vector<std::string>> text = ReadSystemFile(*candidatesPath);
        if (!text.ok()) {
            FileError(*candidatesPath, FaultInEnglish(text.fault()));
            return ExitBadInput;
        }
        OutcomesRead read = ReadOutcomeLines(*text);
        if (!read.ok) {
            FileError(*candidatesPath, read.error);
            return ExitBadInput;
        }
        outcomes = OutcomeSource::FromList(std::move(read.canonical));
    } else if (profilePath) {
        FilterSettings settings;
        if (!LoadProfile(*profilePath, settings)) return ExitBadInput;
        outcomes = OutcomeSource::Passing(settings);
    }

    // A non-empty message means the analysis refused to run, which gives ExitRefused. The holes
    // file is written before any output, so a failed write leaves standard output empty.
    const SystemAnalysis analysis = AnalyseSystem(AnalysisLines(system), std::move(outcomes));
    if (!analysis.message.empty()) {
        PrintError(analysis.message);
        return ExitRefused;
    }
    if (holesPath) {
        if (const Result<void> written = WriteHolesFile(*holesPath, analysis, holeLevel); !written.ok()) {
            FileError(*holesPath, FaultInEnglish(written.fault()));
            return ExitCannotWrite;
        }
    }
    std::string out = "Lines: " + std::to_string(analysis.lines) + "\nOutcomes: " + std::to_string(analysis.outcomes) + "\n";
    // Prints Best6 down to Best3, in the same order as the help text.
    for (int k = 6; k >= 3; --k) out += "Best" + std::to_string(k) + ": " + std::to_string(analysis.Best(k)) + "\n";
    out += "Best0-2: " + std::to_string(analysis.BestZeroToTwo()) + "\nGuarantee: " + std::to_string(analysis.guarantee);
    if (holeLevel > 0) out += "\nHoles: " + std::to_string(analysis.HoleCount(holeLevel));
    PrintOut(out);
    return ExitOk;
}

}  // namespace

const Command AnalyseCommand = {
    "analyse",
    "analyse SYSTEMFILE (--candidates FILE | --profile PROFILE | --all) [--guarantee 6|5|4|3 [--holes FILE]]",
    "What a saved system is worth: for every outcome (the lines of a candidates file, every\n"
    "Combination passing a profile, or all 16,777,216), the best hit count of any line of the\n"
    "system. Prints Lines, Outcomes (a Combination listed twice counts once), Best6, Best5,\n"
    "Best4, Best3, Best0-2 (outcomes by best hit count) and Guarantee (the smallest best);\n"
    "with --guarantee L also Holes (outcomes whose best is below L), which --holes FILE\n"
    "saves as a system file.",
    {{"--candidates", "FILE"}, {"--profile", "PROFILE"}, {"--guarantee", "6|5|4|3"}, {"--holes", "FILE"}, {"--all", ""}},
    RunAnalyse,
};

}  // namespace kombinator::cli
