#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The time of a meeting: its start (milliseconds since 1970 UTC) and its length in milliseconds.
class DateTimeDuration
{
public:
    static constexpr int SerializedSize = 16;

    DateTimeDuration() = default;
    DateTimeDuration(qint64 dateTimeUtcMillis, qint64 durationMillis);

    bool isNull() const { return m_isNull; }
    qint64 dateTimeUtcMillis() const { return m_dateTimeUtcMillis; }
    qint64 durationMillis() const { return m_durationMillis; }

    // Empty bytes give the null value; any length but 16 is logged at level Critical and gives it too.
    static DateTimeDuration fromByteArray(const QByteArray &serializedForm);
    // Zero bytes for the null value, else start and length as signed little-endian 64-bit numbers.
    QByteArray toByteArray() const;

    QString toDebugString() const;

    bool operator==(const DateTimeDuration &other) const = default;

private:
    bool m_isNull = true;
    qint64 m_dateTimeUtcMillis = 0;
    qint64 m_durationMillis = 0;
};
