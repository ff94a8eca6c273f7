// kombinator-cli value SYSTEMFILE --model FILE --prizes FILE [--lines]: what a saved system is
// expected to return in a pool that shares each prize class among everyone who hits it.
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "cli/commands.h"
#include "generator/value/value.h"
#include "io/system_line.h"

namespace kombinator::cli {
namespace {

// The system line as written, without the blanks at its end.
std::string LineText(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.pop_back();
    // Trailing spaces, tabs and carriage returns are removed, e.g. "abc \t\r" becomes "abc". A
    // line made only of blanks becomes empty.
    return text;
}

// Arguments are checked first, then the system, the model and the prizes are loaded in that order.
// Each failure returns its own exit code before anything is printed.
int RunValue(const Invocation& call) {
    if (call.positional.size() != 1) return call.Usage("one SYSTEMFILE expected");
    const std::string* modelPath = call.Value("--model");
    if (!modelPath) return call.Usage("missing --model FILE");
    const std::string* prizesPath = call.Value("--prizes");
    if (!prizesPath) return call.Usage("missing --prizes FILE");
    std::vector<CanonicalLine> system;
    // Any code other than ExitOk from reading the system file is passed back unchanged.
    if (const int read = ReadSystemInput(call.positional[0], system); read != ExitOk) return read;
    ChancesModel model;
    if (!LoadChancesModel(*modelPath, model)) return ExitBadInput;
    PrizeRules rules;
    if (!LoadPrizes(*prizesPath, rules)) return ExitBadInput;
    // Merged prize classes are not counted by the value figures, so the run stops with
    // ExitRefused, which the help text gives as exit 3.
    if (rules.merge) {
        FileError(*prizesPath, "Merge = on: the value figures do not count merged classes; set Merge = off");
        return ExitRefused;
    }
    // Two tables come from one model: the model's chances and the public's. Both are passed to
    // every value call below.
    const PositionChances chances = ModelChances(model), publicChances = PublicChances(model);
    const SystemValue v = AnalyseValue(AnalysisLines(system), chances, publicChances, rules);
    // The summary is built as one string and printed in a single PrintOut call.
    std::string out = "Lines: " + std::to_string(v.lines);
    out += "\nCost: " + PlainNumber(v.cost);
    out += "\nExpectedReturn: " + PlainNumber(v.expectedReturn);
    out += "\nReturnToCost: " + PlainNumber(v.ReturnToCost());
    out += "\nChanceOfProfit: " + PlainNumber(v.chanceOfProfit);
    out += "\nSelfSharing: " + PlainNumber(v.selfSharing);
    // The labels pair with v.quantiles by index: 0 is the median, 1 and 2 are the upper quantiles.
    const char* levels[] = {"50", "90", "99"};
    for (std::size_t i = 0; i < 3; ++i) out += "\nReturn" + std::string(levels[i]) + ": " + PlainNumber(v.quantiles[i]);
    // Classes are printed from 6 down to LowestPrizeClass. v.classes is indexed directly by class
    // number.
    for (int k = 6; k >= LowestPrizeClass; --k) {
        const ClassValue& c = v.classes[static_cast<std::size_t>(k)];
        out += "\nClass" + std::to_string(k) + ": Chance " + PlainNumber(c.chance) + " Return " + PlainNumber(c.expected) +
               " CoWinners " + PlainNumber(c.coWinners);
    }
    PrintOut(out);
    if (call.Flag("--lines")) {
        // AnalysisLines is built again here. Index i ties lines[i] to system[i], so rows follow
        // the file's order and are numbered from 1.
        const std::vector<AnalysisLine> lines = AnalysisLines(system);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // v.lines, the whole system's line count, is given to each line's analysis alongside
            // the line itself.
            const LineValue l = AnalyseLineValue(lines[i], v.lines, chances, publicChances, rules);
            std::string row = "Line" + std::to_string(i + 1) + ": " + LineText(FormatSystemLine(system[i]));
            for (int k = 6; k >= LowestPrizeClass; --k)
                row += " Chance" + std::to_string(k) + " " + PlainNumber(l.chance[static_cast<std::size_t>(k)]);
            row += " Return " + PlainNumber(l.expectedReturn) + " Ratio6 " + PlainNumber(l.ratio6) + " CoWinners6 " +
                   PlainNumber(l.coWinners6);
            PrintOut(row);
        }
    }
    return ExitOk;
}

}  // namespace

const Command ValueCommand = {
    "value",
    "value SYSTEMFILE --model FILE --prizes FILE [--lines]",
    "What a saved system is expected to return in a pool that shares each prize class among all\n"
    "who hit it: the score model and the public's play (PublicK lines) of a chances file (*.ksz),\n"
    "the pool's rules of a prize file (*.knw). Prints Lines, Cost, ExpectedReturn, ReturnToCost,\n"
    "ChanceOfProfit, SelfSharing (what the lines lose to each other), Return50, Return90 and\n"
    "Return99 (the return's quantiles over the outcomes, each outcome's return its expectation over\n"
    "the other players' lines), then Class6 .. Class2 (the chance of an own line in the class, the\n"
    "expected return from it, the other winners expected there), exactly over all 16,777,216\n"
    "outcomes. --lines adds a row per line: the chance of each class, the line's expected return,\n"
    "the model's chance of its 6 hits over the public's (Ratio6) and the other lines expected to\n"
    "hold the same 6 hits. Merge = on is refused (exit 3): merged classes are not counted.",
    {{"--model", "FILE"}, {"--prizes", "FILE"}, {"--lines", ""}},
    RunValue,
};

}  // namespace kombinator::cli
