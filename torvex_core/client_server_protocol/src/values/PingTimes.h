#pragma once

#include "values/PingScore.h"

#include <QList>
#include <QMultiMap>
#include <QString>
#include <QtGlobal>

// The recent round-trip times of every session of some users: one list per session, oldest time first, under
// the session's user id. Also the functions that keep and score one such list.
class PingTimes
{
public:
    // A session keeps no more than this many times.
    static constexpr qsizetype MaxPingTimeCount = 64;

    PingTimes() = default;

    // Adds one session's list after the lists already held for the user.
    void insert(qint64 userId, const QList<qint16> &pingTimes);

    const QMultiMap<qint64, QList<qint16>> &userIdToPingTimes() const { return m_userIdToPingTimes; }
    bool isEmpty() const { return m_userIdToPingTimes.isEmpty(); }
    qsizetype size() const { return m_userIdToPingTimes.size(); }

    bool operator==(const PingTimes &other) const = default;
    QString toString() const;

    // Appends the time and drops the oldest ones beyond MaxPingTimeCount.
    static void appendPingTime(QList<qint16> *pingTimes, qint16 roundTripTimeInMillis);
    // The newest count times in their order; none for a count of 0 or less.
    static QList<qint16> lastPingTimes(const QList<qint16> &pingTimes, int count);
    // Latency is the mean time, jitter the mean change from one time to the next; both 0 for no times.
    static PingScore calcPingScore(const QList<qint16> &pingTimes);

private:
    QMultiMap<qint64, QList<qint16>> m_userIdToPingTimes;
};
