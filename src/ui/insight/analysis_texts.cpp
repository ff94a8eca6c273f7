/*
 * Builds the analysis dialog's Polish sentences from figures. GroupedNumber groups the digits, and
 * HitsWord and LinesWord choose the noun's form for the count.
 */
#include "ui/insight/analysis_texts.h"

QString GuaranteeInWords(int guarantee, std::int64_t outcomes) {
    // Checked first, so with no outcomes even a zero guarantee reads as nothing to compare.
    if (outcomes == 0) return "Brak wyników do porównania";
    if (guarantee == 0) return "System nie gwarantuje żadnego trafienia dla " + GroupedNumber(outcomes) + " wyników";
    const QString hits = QString::number(guarantee) + " " + HitsWord(guarantee);
    if (outcomes == 1) return "System gwarantuje " + hits + " dla jedynego wyniku";
    return "System gwarantuje " + hits + " dla każdego z " + GroupedNumber(outcomes) + " wyników";
}

QString SystemSizeText(std::int64_t lines) { return "System: " + GroupedNumber(lines) + " " + LinesWord(lines); }

QString LowerBoundText(std::int64_t systemLines, std::int64_t lowerBound, int level) {
    const QString text = "gw " + QString::number(level) + ": co najmniej " + GroupedNumber(lowerBound) + " " +
                         LinesWord(lowerBound);
    // An equal count counts as optimal: with a bound of 73, a 73-line system gets the suffix and a
    // 74-line one does not.
    return systemLines <= lowerBound ? text + " – optymalny" : text;
}
