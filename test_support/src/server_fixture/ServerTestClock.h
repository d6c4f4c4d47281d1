#pragma once

#include <QtGlobal>

// Drives the server's UTC and monotonic clocks and the timer schedule of the calling thread by hand, all from
// one offset: time moves only when a test says so, and timers fire only on tickAt.
class ServerTestClock
{
public:
    static constexpr qint64 UtcStart = 1'800'000'000'000;
    static constexpr qint64 MonotonicStart = 7'000'000;

    ServerTestClock();
    ~ServerTestClock();
    ServerTestClock(const ServerTestClock &) = delete;
    ServerTestClock &operator=(const ServerTestClock &) = delete;

    void setTime(qint64 offsetMillis);
    void advance(qint64 millis);
    void tickAt(qint64 offsetMillis);
    qint64 offset() const;
    qint64 utcNow() const;
    // Steps only the wall clock, as when the system time is set back or forth.
    void stepUtc(qint64 millis);
};
