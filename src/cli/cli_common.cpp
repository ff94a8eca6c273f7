/*
 * Shared plumbing for the kombinator-cli commands. ParseArguments turns argv into an Invocation
 * that holds the positional arguments, valued options, flags, the help request and the first parse
 * error. Each command's Run function queries it with Value and Flag and answers bad arguments with
 * Usage. The Load and Read helpers report a failed file through FileError and hand back false or
 * an exit code, and the caller's output is replaced only on success. PrintError passes text
 * through Printable, so control bytes and broken UTF-8 reach standard error escaped, while
 * PrintOut writes its text unchanged.
 */
#include "cli/cli_common.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "filters/filter_profile.h"
#include "io/chances_file.h"
#include "io/prize_file.h"
#include "model/runtime_errors.h"
#include "io/system_file.h"
#include "io/text_reader.h"
#include "report/fault_text.h"

namespace kombinator::cli {

// A linear search that returns the first match. A repeated option is still appended after parsing
// records the error, so its first value wins here.
const std::string* Invocation::Value(std::string_view name) const {
    for (const auto& [key, value] : values)
        if (key == name) return &value;
    return nullptr;
}

bool Invocation::Flag(std::string_view name) const {
    for (const std::string& f : flags)
        if (f == name) return true;
    return false;
}

// Writes three lines to standard error and returns ExitUsage, so a caller can simply "return
// call.Usage(...)".
int Invocation::Usage(std::string_view problem) const {
    const std::string program(ProgramName);
    const std::string name(command.name);
    PrintError(program + " " + name + ": " + std::string(problem));
    PrintError("usage: " + program + " " + std::string(command.synopsis));
    PrintError("Try '" + program + " " + name + " --help' for more.");
    return ExitUsage;
}

// Only the first problem is kept in call.error, but parsing goes on, so a later -h or --help is
// still recorded.
Invocation ParseArguments(const Command& command, int argc, char** argv) {
    Invocation call(command);
    auto fail = [&call](std::string problem) {
        if (call.error.empty()) call.error = std::move(problem);
    };
    bool onlyPositional = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Only a dash followed by a letter or a second dash starts an option. "-", "-0" and "-5"
        // therefore stay positional, which is how results such as "-0" reach the check command.
        const bool dashed = arg.size() >= 2 && arg[0] == '-' &&
                            (arg[1] == '-' || (arg[1] >= 'a' && arg[1] <= 'z') || (arg[1] >= 'A' && arg[1] <= 'Z'));
        if (onlyPositional || !dashed) {
            call.positional.emplace_back(arg);
            continue;
        }
        // "--" counts as dashed, so it is caught here. Every argument after it is positional, even
        // "--all".
        if (arg == "--") {
            onlyPositional = true;
            continue;
        }
        if (arg == "-h" || arg == "--help") {
            call.help = true;
            continue;
        }
        // "--model=a.ksz" gives the name "--model" and the value "a.ksz". Without '=', substr(0,
        // npos) takes the whole argument as the name.
        const std::size_t eq = arg.find('=');
        const std::string name(arg.substr(0, eq));
        const Option* option = nullptr;
        for (const Option& o : command.options)
            if (o.name == name) option = &o;
        if (option == nullptr) {
            fail("unknown option " + name);
            continue;
        }
        // Checked before this occurrence is stored, so it detects only a second or later
        // appearance.
        const bool given = call.Value(name) != nullptr || call.Flag(name);
        // An empty value placeholder marks a flag, so "--all=x" is refused.
        if (option->value.empty()) {
            if (eq != std::string_view::npos) fail("option " + name + " takes no value");
            if (given) fail("option " + name + " given twice");
            call.flags.push_back(name);
            continue;
        }
        std::string value;
        if (eq != std::string_view::npos) {
            value = std::string(arg.substr(eq + 1));
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            fail("option " + name + " needs a value " + std::string(option->value));
            continue;
        }
        // "--model=" gives an empty value and is refused, just like a missing one.
        if (value.empty()) fail("option " + name + " needs a value " + std::string(option->value));
        if (given) fail("option " + name + " given twice");
        call.values.emplace_back(name, std::move(value));
    }
    return call;
}

// Accepts an optional leading '-' followed by 1 to 18 digits; no '+', spaces or lone "-" are
// accepted. 18 digits stay below 10^18, so value * 10 never overflows long long. For example, "-5"
// gives -5, which is then checked against low..high.
std::optional<long long> ParseNumber(std::string_view text, long long low, long long high) {
    const std::size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() == first || text.size() - first > 18) return std::nullopt;
    long long value = 0;
    for (std::size_t k = first; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
        value = value * 10 + (text[k] - '0');
    }
    if (first == 1) value = -value;
    if (value < low || value > high) return std::nullopt;
    return value;
}

// Bytes below 0x20 and 0x7f become \x with two lowercase hex digits (a tab becomes "\x09"); other
// ASCII is copied unchanged.
std::string Printable(std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    auto escape = [&shown](unsigned char b) {
        shown += "\\x";
        shown += Hex[b >> 4];
        shown += Hex[b & 15];
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x20 || b == 0x7f) {
            escape(b);
            ++i;
            continue;
        }
        if (b < 0x80) {
            shown += static_cast<char>(b);
            ++i;
            continue;
        }
        // A well-formed UTF-8 sequence (the program's Polish texts) passes; anything else is escaped.
        const std::size_t length = Utf8SequenceLength(text, i);
        // Only the lead byte is escaped, and scanning resumes at the next byte; a lone 0x80, for
        // example, becomes "\x80".
        if (length == 0) {
            escape(b);
            ++i;
            continue;
        }
        shown.append(text.substr(i, length));
        i += length;
    }
    return shown;
}

// Unlike PrintError, no escaping is done, so output text reaches standard output byte for byte.
void PrintOut(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

void PrintError(std::string_view text) {
    const std::string shown = Printable(text);
    std::fwrite(shown.data(), 1, shown.size(), stderr);
    std::fputc('\n', stderr);
}

// When the reason is exactly the cannot-open or cannot-create message built for this path, it is
// printed alone; any other reason gets the path as a prefix.
void FileError(std::string_view path, std::string_view reason) {
    if (reason == CannotOpenFileMessage(path) || reason == CannotCreateFileMessage(path))
        PrintError(reason);
    else
        PrintError(std::string(path) + ": " + std::string(reason));
}

bool LoadProfile(const std::string& path, FilterSettings& settings) {
    const ProfileReadResult r = ReadFilterProfileFile(path);
    if (!r.ok) {
        FileError(path, FaultInEnglish(r.fault));
        return false;
    }
    settings = r.settings;
    return true;
}

// Turns the file's model into per-position chances, whereas LoadChancesModel keeps the model
// itself. On failure, chances is left unchanged.
bool LoadChances(const std::string& path, PositionChances& chances) {
    const ChancesReadResult r = ReadChancesFile(path);
    if (!r.ok) {
        FileError(path, FaultInEnglish(r.fault));
        return false;
    }
    chances = ModelChances(r.model);
    return true;
}

bool LoadChancesModel(const std::string& path, ChancesModel& model) {
    const ChancesReadResult r = ReadChancesFile(path);
    if (!r.ok) {
        FileError(path, FaultInEnglish(r.fault));
        return false;
    }
    model = r.model;
    return true;
}

bool LoadPrizes(const std::string& path, PrizeRules& rules) {
    const Result<PrizeRules> r = ReadPrizeFile(path);
    if (!r.ok()) {
        FileError(path, FaultInEnglish(r.fault()));
        return false;
    }
    rules = *r;
    return true;
}

// Prints in fixed notation with about ten significant digits: decimals = 9 - floor(log10|v|),
// clamped to 0..330. For example, 1234.5 has exponent 3, giving 6 decimals and "1234.500000". The
// extra 340 characters cover the integer digits of the largest double plus the sign and point.
// Zero gives "0", and infinities and NaN go through std::to_string.
std::string PlainNumber(double value) {
    if (value == 0 || !std::isfinite(value)) return value == 0 ? "0" : std::to_string(value);
    const int exponent = static_cast<int>(std::floor(std::log10(std::abs(value))));
    const int decimals = std::clamp(9 - exponent, 0, 330);
    std::vector<char> text(static_cast<std::size_t>(decimals) + 340);
    std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    return text.data();
}

// The clamp keeps a sum that rounding pushed slightly past 1 or below 0 from being shown.
std::string ChanceText(double chance) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", std::clamp(chance, 0.0, 1.0));
    return text;
}

// The error_code overload does not throw; a path that does not exist, or any other error, gives
// false.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

// A NotASystemLine fault gives ExitNoSystem, and any other fault gives ExitBadInput. The lines are
// replaced only on success.
int ReadSystemInput(const std::string& path, std::vector<CanonicalLine>& lines) {
    Result<std::vector<CanonicalLine>> read = LoadSystemFile(path);
    if (!read.ok()) {
        FileError(path, FaultInEnglish(read.fault()));
        return read.fault().kind == FaultKind::NotASystemLine ? ExitNoSystem : ExitBadInput;
    }
    lines = std::move(read).value();
    return ExitOk;
}

// A write fault is reported with its path and gives ExitCannotWrite.
int WriteSystemOutput(const std::string& path, const std::vector<std::string>& lines) {
    const Result<void> written = WriteSystemFile(path, lines);
    if (!written.ok()) {
        FileError(path, FaultInEnglish(written.fault()));
        return ExitCannotWrite;
    }
    return ExitOk;
}

}  // namespace kombinator::cli
