/*
 * Parses and writes the key = value prize file. ReadPrizeRules hands each line after the header to
 * a lambda through ReadKeyValueText. The lambda rejects an unknown key, suggesting a known key
 * that differs only in case, and rejects a repeated key, naming the line it first appeared on. It
 * then checks the value by key and stores it into the rules. Only after every line passes does it
 * require Price, LinesSold and a paid class. PrizeFileText writes the rules back in a fixed order
 * that ReadPrizeRules accepts.
 */
#include "io/prize_file.h"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "io/text_reader.h"
#include "model/chances_model.h"

namespace kombinator {

namespace {

constexpr std::string_view HeaderWord = "kombinator-prizes";

// A key's position here is its slot in seenOnLine.
constexpr std::array<std::string_view, 10> Keys = {"Price",  "LinesSold", "Share6",    "Share5", "Share4",
                                                   "Share3", "Share2",    "Jackpot",   "Unclaimed", "Merge"};

// The key is always the first value, followed by any extras such as a suggested key or an earlier
// line.
Fault KeyFault(FaultKind kind, std::string_view key, std::vector<std::string> more = {}) {
    Fault fault;
    fault.kind = kind;
    fault.values = {std::string(key)};
    for (std::string& v : more) fault.values.push_back(std::move(v));
    return fault;
}

// The whole value as one decimal number, finite; false when it is anything else.
bool ReadDecimal(std::string_view text, double& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    // The whole text must be consumed, so "2.5x" fails; from_chars rejects a leading '+' or blank;
    // isfinite refuses the "inf" and "nan" that from_chars accepts.
    const auto result = std::from_chars(text.data(), end, value, std::chars_format::general);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

// The known key that differs from `key` in case only, or empty.
std::string SameButCase(std::string_view key) {
    for (std::string_view known : Keys) {
        if (known.size() != key.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < key.size() && same; ++i)
            same = (known[i] | 0x20) == (key[i] | 0x20);
        if (same) return std::string(known);
    }
    return {};
}

// The class of "ShareK", or 0.
int ClassOfKey(std::string_view key) {
    if (key.size() != 6 || key.substr(0, 5) != "Share") return 0;
    const char digit = key.back();
    return digit >= '0' + LowestPrizeClass && digit <= '6' ? digit - '0' : 0;
}

// A whole number in digits ("4000000", not "4e+06").
std::string WholeText(double value) {
    char buffer[64];
    // Fixed format never uses an exponent, and LinesSold is checked to be whole, so 4e6 is written
    // "4000000" without a fraction.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

}  // namespace

Result<PrizeRules> ReadPrizeRules(std::string_view text) {
    PrizeRules rules;
    // Line number of each key's first appearance, with 0 meaning not seen yet; the required-key
    // check reads it too.
    std::array<int, Keys.size()> seenOnLine{};
    double shareSum = 0;
    const Fault fault = ReadKeyValueText(text, HeaderWord, "1", [&](const KeyValueLine& line) -> Fault {
        std::size_t which = Keys.size();
        for (std::size_t i = 0; i < Keys.size(); ++i)
            if (Keys[i] == line.key) which = i;
        if (which == Keys.size())
            return KeyFault(FaultKind::UnknownKey, line.key, {SameButCase(line.key)});
        if (seenOnLine[which] != 0)
            return KeyFault(FaultKind::KeyTwice, line.key, {std::to_string(seenOnLine[which])});
        // Recorded before the value is checked, though a bad value ends the read anyway.
        seenOnLine[which] = line.number;
        const std::string_view v = line.values;
        if (v.empty()) return KeyFault(FaultKind::PrizeValueMissing, line.key);
        const Fault bad = KeyFault(FaultKind::PrizeValueBad, line.key, {std::string(v)});
        double number = 0;
        // Unclaimed and Merge take words compared exactly, so "Down" or "ON" is refused.
        if (line.key == "Unclaimed") {
            if (v == "next-round")
                rules.unclaimed = Unclaimed::NextRound;
            else if (v == "down")
                rules.unclaimed = Unclaimed::Down;
            else
                return bad;
        } else if (line.key == "Merge") {
            if (v != "on" && v != "off") return bad;
            rules.merge = v == "on";
        } else if (!ReadDecimal(v, number)) {
            return bad;
        } else if (line.key == "Price") {
            if (!(number > 0 && number <= MaxPrizeAmount)) return bad;
            rules.price = number;
        } else if (line.key == "LinesSold") {
            if (!(number >= 0 && number <= MaxLinesSold && number == std::floor(number))) return bad;
            rules.linesSold = number;
        } else if (line.key == "Jackpot") {
            if (!(number >= 0 && number <= MaxPrizeAmount)) return bad;
            rules.jackpot = number;
        } else {
            // Every other key left in Keys is a ShareK, and k is its class.
            const std::size_t k = static_cast<std::size_t>(ClassOfKey(line.key));
            if (!(number >= 0 && number <= 100)) return bad;
            shareSum += number;
            // A little room for shares written with decimals that add up to 100 on paper.
            if (shareSum > 100 + 1e-9) return KeyFault(FaultKind::SharesAbove100, line.key, {NumberText(shareSum)});
            rules.share[k] = number;
            rules.paid[k] = true;
        }
        return {};
    });
    if (fault) return fault;
    // Checked only after all lines are read, so these faults carry no line of their own.
    for (std::string_view required : {std::string_view("Price"), std::string_view("LinesSold")})
        for (std::size_t i = 0; i < Keys.size(); ++i)
            if (Keys[i] == required && seenOnLine[i] == 0) return KeyFault(FaultKind::PrizeKeyMissing, required);
    bool anyPaid = false;
    for (bool p : rules.paid) anyPaid = anyPaid || p;
    // Any ShareK counts as paying, even with a share of 0.
    if (!anyPaid) return Failure(FaultKind::NoClassPaid);
    return rules;
}

Result<PrizeRules> ReadPrizeFile(const std::string& path) {
    const Result<std::string> read = ReadWholeFile(path, ProfileFileLimit);
    if (!read.ok()) return read.fault();
    return ReadPrizeRules(*read);
}

std::string PrizeFileText(const PrizeRules& rules) {
    std::string out(PrizeFileHeader);
    out += "\r\nPrice = " + NumberText(rules.price) + "\r\nLinesSold = " + WholeText(rules.linesSold) + "\r\n";
    // Only paid classes are written, from 6 down; a class left out reads back as not paid.
    for (int k = 6; k >= LowestPrizeClass; --k)
        if (rules.paid[static_cast<std::size_t>(k)])
            out += "Share" + std::to_string(k) + " = " + NumberText(rules.share[static_cast<std::size_t>(k)]) + "\r\n";
    out += "Jackpot = " + NumberText(rules.jackpot) + "\r\n";
    out += std::string("Unclaimed = ") + (rules.unclaimed == Unclaimed::Down ? "down" : "next-round") + "\r\n";
    out += std::string("Merge = ") + (rules.merge ? "on" : "off") + "\r\n";
    return out;
}

}  // namespace kombinator
