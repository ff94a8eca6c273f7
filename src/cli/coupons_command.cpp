// kombinator-cli coupons SYSTEMFILE --offsets DIR --from A --to B --z 1..4 | --test:
// every text a print would draw, in drawing order.
#include <string>
#include <vector>

#include "cli/cli_common.h"
#include "cli/commands.h"
#include "io/coupon_pages.h"
#include "io/offset_files.h"
#include "report/fault_text.h"

namespace kombinator::cli {
namespace {

// Each text is printed as "page N X Y TEXT", with N counting from 1. For example, "page 1 120 45
// 3-0".
void PrintPage(int number, const CouponPage& page) {
    const std::string prefix = "page " + std::to_string(number) + " ";
    for (const CouponText& t : page)
        PrintOut(prefix + std::to_string(t.x) + " " + std::to_string(t.y) + " " + t.text);
}

// --offsets is required even with --test. With --test, one positional argument is still allowed
// but is never read, because the test page returns before the system file is opened.
int RunCoupons(const Invocation& call) {
    const bool test = call.Flag("--test");
    const std::string* offsets = call.Value("--offsets");
    if (!offsets) return call.Usage("missing --offsets DIR");
    if (call.positional.size() > 1 || (!test && call.positional.empty())) return call.Usage("one SYSTEMFILE expected");
    int zChoice = 0;
    if (const std::string* z = call.Value("--z")) {
        const std::optional<long long> value = ParseNumber(*z, 1, 4);
        if (!value) return call.Usage("--z must be 1, 2, 3 or 4");
        // --z 1..4 becomes the index 0..3. Without --z the index stays 0, the same as --z 1.
        zChoice = static_cast<int>(*value) - 1;
    }

    // The offsets as the program loads them at start-up, stopping at the first fault.
    const Result<PrintSettings> load = LoadPrintSettings(*offsets);
    if (!load.ok()) {
        // The fault carries the name of the offset file within DIR that failed, and that name is
        // used in the report.
        FileError(load.fault().file, FaultInEnglish(load.fault()));
        return ExitBadInput;
    }
    if (test) {
        PrintPage(1, BuildTestPage(*load));
        return ExitOk;
    }

    std::vector<CanonicalLine> lines;
    // ReadSystemInput has already reported its own error, so its ExitBadInput or ExitNoSystem is
    // passed on unchanged.
    if (const int read = ReadSystemInput(call.positional[0], lines); read != ExitOk) return read;
    const std::string* from = call.Value("--from");
    const std::string* to = call.Value("--to");
    // A missing --from or --to is passed on as an empty string, leaving BuildCouponPages to judge
    // it. A refusal prints its message and returns ExitRefused.
    const CouponPages pages = BuildCouponPages(lines, from ? *from : "", to ? *to : "", zChoice, *load);
    if (!pages.ok) {
        PrintError(pages.message);
        return ExitRefused;
    }
    for (std::size_t p = 0; p < pages.pages.size(); ++p) PrintPage(static_cast<int>(p + 1), pages.pages[p]);
    return ExitOk;
}

}  // namespace

const Command CouponsCommand = {
    "coupons",
    "coupons SYSTEMFILE --offsets DIR --from A --to B [--z 1..4]\n  coupons --offsets DIR --test",
    "List every text that printing coupons A to B of a saved system would draw, placed by\n"
    "the printer offset files in DIR; --test lists the calibration page.",
    {{"--offsets", "DIR"}, {"--from", "A"}, {"--to", "B"}, {"--z", "1..4"}, {"--test", ""}},
    RunCoupons,
};

}  // namespace kombinator::cli
