#include "misc/Percentage.h"

#include <cmath>

QString formatPercentage(double part, double total)
{
    if (total == 0.0)
        return QStringLiteral("00.00%");
    // Rounded in double rather than through a 32-bit integer, so that huge ratios print their value
    // instead of overflowing; for every ratio that fits the result is the same.
    double hundredths = part / total * 10000.0;
    hundredths = std::trunc(hundredths >= 0.0 ? hundredths + 0.5 : hundredths - 0.5);
    QString text = QString::number(hundredths / 100.0, 'g', 6);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0)
        text += QStringLiteral(".00%");
    else if (dot == text.size() - 2)
        text += QStringLiteral("0%");
    else
        text += QLatin1Char('%');
    return text;
}
