#pragma once
// A fault in words: English for kombinator-cli, Polish (UTF-8) for the window, both from the same
// fault. The runtime's own reports ("Cannot open file NAME", "I/O error N") read the same in both.

#include <string>

#include "model/fault.h"

namespace kombinator {

// The runtime's own reports (a file, a conversion): the window shows them in its error box.
bool IsRuntimeReport(FaultKind kind);
// The program's own sentences: shown in a plain box, the same words on the command line.
bool IsProgramSentence(FaultKind kind);

// "line N: reason", "Position K missing", "Cannot open file NAME", ...
std::string FaultInEnglish(const Fault& fault);

// "Wiersz N: powód", "Pozycja K: powód.", "Cannot open file NAME", ...
std::string FaultInPolish(const Fault& fault);

}  // namespace kombinator
