#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// A span between two instants in milliseconds since 1970-01-01 00:00 UTC. The order of the two
// instants is the caller's concern.
class TimeRange
{
public:
    TimeRange() = default;
    TimeRange(qint64 fromUtcMillis, qint64 toUtcMillis);

    bool isNull() const { return m_isNull; }
    qint64 from() const { return m_from; }
    qint64 to() const { return m_to; }

    bool operator==(const TimeRange &other) const = default;

    // Both instants in UTC as "MMM d, yyyy HH:mm:ss", joined by " - ".
    QString toString() const;

private:
    bool m_isNull = true;
    qint64 m_from = 0;
    qint64 m_to = 0;
};

// The numbers in the given base joined by "," without spaces; used for id lists in SQL and debug texts.
QString int64ListToString(const QList<qint64> &values, int base = 10);
