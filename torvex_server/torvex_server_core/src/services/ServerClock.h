#pragma once

#include <QtGlobal>

// The server's two readings of time: UTC milliseconds since the epoch for what clients see and compare, and
// monotonic milliseconds for stopwatches, which must not jump when the wall clock is set. Tests replace both,
// together with the clock of GreenTimerContext.
class ServerClock
{
public:
    using Clock = qint64 (*)();

    ServerClock() = delete;

    static qint64 utcMillis();
    static qint64 monotonicMillis();

    // Null restores the system's clock.
    static void setClocks(Clock utcClock, Clock monotonicClock);
};
