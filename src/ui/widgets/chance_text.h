#pragma once
// Chances as a Polish reader writes them: a percentage with a decimal comma, "23,45 %", and
// enough places for a small one to show its first three digits, "0,000123 %".

#include <QString>
#include <algorithm>
#include <cmath>

inline QString ChancePercent(double chance) {
    const double percent = 100.0 * std::clamp(chance, 0.0, 1.0);
    if (percent == 0.0) return QStringLiteral("0 %");
    int places = 2;
    if (percent < 0.01) places = std::min(12, 2 - static_cast<int>(std::floor(std::log10(percent))));
    return QString::number(percent, 'f', places).replace('.', ',') + QStringLiteral(" %");
}
