// The filter profile reader: any bytes are read cleanly or refused with a fault of a line, said
// "line N: reason" in English and "Wiersz N: powód" in Polish, and whatever is read writes out and
// reads back to the same settings, and writes out again to the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "filters/filter_profile.h"
#include "fuzz_support.h"
#include "report/fault_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kombinator;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ProfileReadResult first = ReadFilterProfile(text);
    if (!first.ok) {
        FUZZ_CHECK(first.fault.line >= 1);
        FUZZ_CHECK(FaultInEnglish(first.fault).rfind("line " + std::to_string(first.fault.line) + ": ", 0) == 0);
        FUZZ_CHECK(FaultInPolish(first.fault).rfind("Wiersz " + std::to_string(first.fault.line) + ": ", 0) == 0);
        FUZZ_CHECK(first.settings == FilterSettings{});
        return 0;
    }
    const std::string written = WriteFilterProfile(first.settings);
    const ProfileReadResult again = ReadFilterProfile(written);
    FUZZ_CHECK(again.ok);
    FUZZ_CHECK(again.settings == first.settings);
    FUZZ_CHECK(WriteFilterProfile(again.settings) == written);
    return 0;
}
