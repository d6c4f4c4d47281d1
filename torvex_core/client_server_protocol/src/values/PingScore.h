#pragma once

#include <QString>
#include <QtGlobal>

// The mean round-trip time of a session's recent pings and how much it varies between pings.
class PingScore
{
public:
    PingScore() = default;
    PingScore(qint16 latencyInMillis, qint16 jitterInMillis)
        : m_latencyInMillis(latencyInMillis)
        , m_jitterInMillis(jitterInMillis)
    {
    }

    qint16 latencyInMillis() const { return m_latencyInMillis; }
    qint16 jitterInMillis() const { return m_jitterInMillis; }

    bool operator==(const PingScore &other) const = default;
    QString toString() const;

private:
    qint16 m_latencyInMillis = 0;
    qint16 m_jitterInMillis = 0;
};
