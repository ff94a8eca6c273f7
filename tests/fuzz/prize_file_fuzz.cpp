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
    const Result<PrizeRules> first = ReadPrizeRules(text);
    if (!first.ok()) {
        const Fault& fault = first.fault();
        const std::string error = FaultInEnglish(fault);
        FUZZ_CHECK(!error.empty() && !FaultInPolish(fault).empty());
        if (fault.line > 0) {
            FUZZ_CHECK(error.rfind("line " + std::to_string(fault.line) + ": ", 0) == 0);
            FUZZ_CHECK(FaultInPolish(fault).rfind("Wiersz " + std::to_string(fault.line) + ": ", 0) == 0);
        }
        return 0;
    }
    const PrizeRules& r = *first;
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
    const Result<PrizeRules> again = ReadPrizeRules(PrizeFileText(r));
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(*again == r);
    return 0;
}
