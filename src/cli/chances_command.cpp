// kombinator-cli chances SYSTEMFILE --model FILE: how likely the best line of a system is to
// have 6, 5, 4 or 3 hits under a score model, over all 16,777,216 outcomes.
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "cli/commands.h"
#include "generator/chances/chances.h"

namespace kombinator::cli {
namespace {

// The system file is read before the model, so a bad system is reported first. The chances are
// then summed over every outcome, and each Chance line goes through ChanceText, which clamps to
// 0..1 and shows 15 significant digits.
int RunChances(const Invocation& call) {
    if (call.positional.size() != 1) return call.Usage("one SYSTEMFILE expected");
    const std::string* model = call.Value("--model");
    if (!model) return call.Usage("missing --model FILE");
    const std::string& systemPath = call.positional[0];
    std::vector<CanonicalLine> system;
    if (const int read = ReadSystemInput(systemPath, system); read != ExitOk) return read;
    // Value-initialised. When LoadChances fails, the command has already printed the error and
    // returns ExitBadInput without using it.
    PositionChances chances{};
    if (!LoadChances(*model, chances)) return ExitBadInput;
    const SystemChances result = AnalyseChances(AnalysisLines(system), OutcomeSource::Everything(), chances);
    std::string out = "Lines: " + std::to_string(result.lines);
    for (int k = 6; k >= 3; --k) out += "\nChance" + std::to_string(k) + ": " + ChanceText(result.AtLeast(k));
    PrintOut(out);
    return ExitOk;
}

}  // namespace

const Command ChancesCommand = {
    "chances",
    "chances SYSTEMFILE --model FILE",
    "How likely a saved system is to win under the score model of a chances file (*.ksz):\n"
    "prints Lines, then Chance6, Chance5, Chance4 and Chance3, the chance that the best line\n"
    "of the system has at least 6, 5, 4 or 3 hits, summed exactly over all 16,777,216 outcomes.",
    {{"--model", "FILE"}},
    RunChances,
};

}  // namespace kombinator::cli
