/*
 * Replaces the process-wide clock functions for the lifetime of one object. The state is global
 * because the clocks are plain function pointers, so two of these objects must not overlap: the
 * second resets the first's time, and whichever goes first removes the clocks.
 */
#include "ServerTestClock.h"

#include "green_timer/GreenTimerContext.h"
#include "services/ServerClock.h"

#include <atomic>

namespace {

std::atomic<qint64> testClockOffset{0};
std::atomic<qint64> testClockUtcStep{0};

qint64 testUtcClock()
{
    // With an offset of 5000 and a step of -2000 this gives UtcStart + 3000, while the monotonic
    // clock gives MonotonicStart + 5000.
    return ServerTestClock::UtcStart + testClockOffset.load() + testClockUtcStep.load();
}

qint64 testMonotonicClock()
{
    return ServerTestClock::MonotonicStart + testClockOffset.load();
}

} // namespace

ServerTestClock::ServerTestClock()
{
    testClockOffset = 0;
    testClockUtcStep = 0;
    ServerClock::setClocks(&testUtcClock, &testMonotonicClock);
    // The timers read the UTC clock, so stepUtc() shifts their time too.
    GreenTimerContext::setClock(&testUtcClock);
}

ServerTestClock::~ServerTestClock()
{
    ServerClock::setClocks(nullptr, nullptr);
    GreenTimerContext::setClock(nullptr);
}

void ServerTestClock::setTime(qint64 offsetMillis)
{
    testClockOffset = offsetMillis;
}

void ServerTestClock::advance(qint64 millis)
{
    testClockOffset += millis;
}

void ServerTestClock::tickAt(qint64 offsetMillis)
{
    setTime(offsetMillis);
    GreenTimerContext::instance()->onTick();
}

qint64 ServerTestClock::offset() const
{
    return testClockOffset.load();
}

qint64 ServerTestClock::utcNow() const
{
    return testUtcClock();
}

void ServerTestClock::stepUtc(qint64 millis)
{
    testClockUtcStep += millis;
}
