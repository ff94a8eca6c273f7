#pragma once
// The analysis dialog's sentences, built from the window's Polish number texts.

#include <QString>
#include <cstdint>

#include "ui/widgets/number_text.h"

// "System gwarantuje 4 trafienia dla każdego z 22 235 wyników" and its forms for other figures.
QString GuaranteeInWords(int guarantee, std::int64_t outcomes);
// "System: 1 234 linie".
QString SystemSizeText(std::int64_t lines);
// The optimiser's bound beside the system's size: "gw 5: co najmniej 71 linii", and
// "gw 5: co najmniej 73 linie – optymalny" when the system has no more lines than that.
QString LowerBoundText(std::int64_t systemLines, std::int64_t lowerBound, int level);
