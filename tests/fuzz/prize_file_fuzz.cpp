// The prize file reader: any bytes are read cleanly or refused with "line N: reason" (or a key
// missing from the whole file); rules read write out and read back as themselves, within bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "io/prize_file.h"
#include "report/fault_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kombinator;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const PrizeReadResult first = ReadPrizeRules(text);
    if (!first.ok) {
        FUZZ_CHECK(first.rules == PrizeRules{});
        const std::string error = FaultInEnglish(first.fault);
        FUZZ_CHECK(!error.empty() && !FaultInPolish(first.fault).empty());
        if (first.fault.line > 0) {
            FUZZ_CHECK(error.rfind("line " + std::to_string(first.fault.line) + ": ", 0) == 0);
            FUZZ_CHECK(FaultInPolish(first.fault).rfind("Wiersz " + std::to_string(first.fault.line) + ": ", 0) == 0);
        }
        return 0;
    }
    const PrizeRules& r = first.rules;
    double sum = 0;
    bool anyPaid = false;
    for (int k = 0; k < 7; ++k) {
        FUZZ_CHECK(r.share[static_cast<std::size_t>(k)] >= 0);
        FUZZ_CHECK(k >= LowestPrizeClass || !r.paid[static_cast<std::size_t>(k)]);
        sum += r.share[static_cast<std::size_t>(k)];
        anyPaid = anyPaid || r.paid[static_cast<std::size_t>(k)];
    }
    FUZZ_CHECK(anyPaid && sum <= 100 + 1e-6);
    FUZZ_CHECK(r.price > 0 && r.linesSold >= 0 && r.jackpot >= 0);
    const PrizeReadResult again = ReadPrizeRules(PrizeFileText(r));
    FUZZ_CHECK(again.ok);
    FUZZ_CHECK(again.rules == r);
    return 0;
}
