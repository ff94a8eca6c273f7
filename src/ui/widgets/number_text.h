#pragma once
// Counts as a Polish reader writes them: groups of three digits apart ("22 235"), the noun in the
// form its number asks for ("1 linia", "2 linie", "5 linii"), shares with a decimal comma.

#include <QString>
#include <cstdint>

inline QString GroupedNumber(std::int64_t n) {
    QString digits = QString::number(n < 0 ? -n : n);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, ' ');
    return n < 0 ? "-" + digits : digits;
}

// The noun's form for n: `one` for 1, `few` when n ends in 2..4 but not in 12..14, `many` otherwise.
inline QString PolishPlural(std::int64_t n, const QString& one, const QString& few, const QString& many) {
    if (n < 0) n = -n;
    if (n == 1) return one;
    const std::int64_t ones = n % 10, tens = n % 100;
    return ones >= 2 && ones <= 4 && !(tens >= 12 && tens <= 14) ? few : many;
}

// "linia", "linie", "linii" for n lines.
inline QString LinesWord(std::int64_t n) { return PolishPlural(n, "linia", "linie", "linii"); }
// "trafienie", "trafienia", "trafień" for n hits.
inline QString HitsWord(std::int64_t n) { return PolishPlural(n, "trafienie", "trafienia", "trafień"); }

// A share of 0..1 as a percentage with one decimal: "12,5 %".
inline QString PercentText(double share) {
    return QString::number(100.0 * share, 'f', 1).replace('.', ',') + " %";
}
