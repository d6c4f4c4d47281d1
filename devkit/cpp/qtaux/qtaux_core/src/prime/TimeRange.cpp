/*
 * Formats time spans and number lists as text that does not vary with the machine's language or
 * time zone.
 */
#include "TimeRange.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

TimeRange::TimeRange(qint64 fromUtcMillis, qint64 toUtcMillis)
    : m_isNull(false)
    , m_from(fromUtcMillis)
    , m_to(toUtcMillis)
{
}

QString TimeRange::toString() const
{
    // The C locale gives English month names whatever the machine's language is.
    const QLocale english = QLocale::c();
    const auto format = [&english](qint64 utcMillis) {
        return english.toString(QDateTime::fromMSecsSinceEpoch(utcMillis, QTimeZone::utc()),
                                QStringLiteral("MMM d, yyyy HH:mm:ss"));
    };
    // The null flag is not consulted: a default-made range prints "Jan 1, 1970 00:00:00" on both
    // sides.
    return format(m_from) + QStringLiteral(" - ") + format(m_to);
}

QString int64ListToString(const QList<qint64> &values, int base)
{
    QString result;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            result += QLatin1Char(',');
        result += QString::number(values[i], base);
    }
    // An empty list gives an empty text.
    return result;
}
