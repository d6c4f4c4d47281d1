/*
 * Keeps one start reading and subtracts it from a fresh one: started at 5000 and asked at 5250, it
 * gives 250 and keeps running.
 */
#include "services/MonotonicStopwatch.h"

#include "services/ServerClock.h"

MonotonicStopwatch::MonotonicStopwatch()
    : m_startMillis(ServerClock::monotonicMillis())
{
}

void MonotonicStopwatch::restart()
{
    m_startMillis = ServerClock::monotonicMillis();
}

qint64 MonotonicStopwatch::elapsedMillis() const
{
    return ServerClock::monotonicMillis() - m_startMillis;
}
