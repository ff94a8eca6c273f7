// The chances file reader: any bytes are read cleanly or refused with "line N: reason" or
// "Position K missing"; a model read writes out and reads back as itself, and its score chances
// are sound (each in [0, 1], each Position's adding up to 1).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "io/chances_file.h"
#include "report/fault_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kombinator;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ChancesReadResult first = ReadChancesModel(text);
    if (!first.ok) {
        FUZZ_CHECK(first.model == ChancesModel{});
        const std::string error = FaultInEnglish(first.fault);
        if (first.fault.line == 0) {
            FUZZ_CHECK(error.size() == 18 && error.rfind("Position ", 0) == 0 && error.substr(10) == " missing" &&
                       error[9] >= '1' && error[9] <= '6');
        } else {
            FUZZ_CHECK(error.rfind("line " + std::to_string(first.fault.line) + ": ", 0) == 0);
            FUZZ_CHECK(FaultInPolish(first.fault).rfind("Wiersz " + std::to_string(first.fault.line) + ": ", 0) == 0);
        }
        return 0;
    }
    const std::string written = ChancesFileText(first.model);
    const ChancesReadResult again = ReadChancesModel(written);
    FUZZ_CHECK(again.ok);
    FUZZ_CHECK(again.model == first.model);
    for (const MatchForm& m : first.model.positions) {
        double sum = 0;
        for (double p : ScoreChancesOf(m)) {
            FUZZ_CHECK(p >= 0 && p <= 1);
            sum += p;
        }
        FUZZ_CHECK(std::abs(sum - 1) < 1e-9);
    }
    for (const ScoreChances& position : PublicChances(first.model)) {
        double sum = 0;
        for (double p : position) {
            FUZZ_CHECK(p >= 0 && p <= 1);
            sum += p;
        }
        FUZZ_CHECK(std::abs(sum - 1) < 1e-9);
    }
    return 0;
}
