#include "values/PingTimes.h"

#include "prime/DebugStringBuilder.h"

#include <limits>

void PingTimes::insert(qint64 userId, const QList<qint16> &pingTimes)
{
    // A plain insert would put the list before the user's earlier ones; the upper bound keeps them in order.
    m_userIdToPingTimes.insert(m_userIdToPingTimes.upperBound(userId), userId, pingTimes);
}

QString PingTimes::toString() const
{
    DebugStringBuilder builder(QStringLiteral("PingTimes"));
    for (auto it = m_userIdToPingTimes.cbegin(); it != m_userIdToPingTimes.cend(); ++it)
        builder.addInt16Vector(QString::number(it.key()), it.value());
    return builder.toString();
}

void PingTimes::appendPingTime(QList<qint16> *pingTimes, qint16 roundTripTimeInMillis)
{
    pingTimes->append(roundTripTimeInMillis);
    if (pingTimes->size() > MaxPingTimeCount)
        pingTimes->remove(0, pingTimes->size() - MaxPingTimeCount);
}

QList<qint16> PingTimes::lastPingTimes(const QList<qint16> &pingTimes, int count)
{
    if (count <= 0)
        return {};
    return pingTimes.mid(qMax<qsizetype>(0, pingTimes.size() - count));
}

PingScore PingTimes::calcPingScore(const QList<qint16> &pingTimes)
{
    if (pingTimes.isEmpty())
        return PingScore();
    // 64-bit sums: the quotients are those of the 32-bit arithmetic wherever that does not overflow.
    qint64 sum = 0;
    qint64 changeSum = 0;
    for (qsizetype i = 0; i < pingTimes.size(); ++i) {
        sum += pingTimes[i];
        if (i > 0)
            changeSum += qAbs(qint64(pingTimes[i]) - qint64(pingTimes[i - 1]));
    }
    const qint64 count = pingTimes.size();
    const qint64 latency = sum / count;
    const qint64 jitter = count > 1 ? changeSum / (count - 1) : 0;
    // Changes between extreme times can average above the 16-bit range; a wrapped jitter would read as negative.
    return PingScore(qint16(latency), qint16(qMin<qint64>(jitter, std::numeric_limits<qint16>::max())));
}
