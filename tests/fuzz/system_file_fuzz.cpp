// The system file reader: any bytes split into lines without CR, LF or NUL; the lines written
// back as a file split into the same lines; every line reads as twelve digits or gives the
// conversion message of its first bad place; a file is refused as a system exactly at its first
// line without a digit 0 to 3 at each digit place, and both renderings of that fault name it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "io/system_line.h"
#include "io/system_file.h"
#include "report/fault_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kombinator;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = SplitSystemText(bytes);
    std::size_t total = 0;
    std::size_t firstBad = lines.size();
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        FUZZ_CHECK(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
        total += line.size();
        const SystemLineDigits digits = ReadSystemLineDigits(line);
        bool systemLine = digits.ok;
        if (digits.ok)
            for (std::uint8_t d : digits.digits) {
                FUZZ_CHECK(d <= 9);
                systemLine = systemLine && d <= 3;
            }
        else
            FUZZ_CHECK(digits.error.rfind('\'', 0) == 0 &&
                       digits.error.find("' is not a valid integer value") == digits.error.size() - 30);
        if (!systemLine && firstBad == lines.size()) firstBad = n;
    }
    const Fault fault = FirstNonSystemLine(lines);
    FUZZ_CHECK(static_cast<bool>(fault) == (firstBad < lines.size()));
    if (fault) {
        FUZZ_CHECK(fault.kind == FaultKind::NotASystemLine && fault.line == static_cast<int>(firstBad + 1));
        FUZZ_CHECK(FaultInEnglish(fault).rfind("line " + std::to_string(fault.line) + ": ", 0) == 0);
        FUZZ_CHECK(FaultInPolish(fault).find("wiersz " + std::to_string(fault.line) + " ") != std::string::npos);
    }
    FUZZ_CHECK(total <= bytes.size());
    const std::string text = SystemFileText(lines);
    FUZZ_CHECK(text.size() == total + 2 * lines.size());
    FUZZ_CHECK(SplitSystemText(text) == lines);
    return 0;
}
