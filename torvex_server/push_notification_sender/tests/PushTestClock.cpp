/*
 * Keeps one process-wide atomic millisecond count that tests move by hand, and makes it the clock
 * of GreenTimerContext from a PushTestClock object's construction until its destruction.
 */
#include "PushTestClock.h"

#include "green_timer/GreenTimerContext.h"

#include <atomic>

namespace {

std::atomic<qint64> pushTestClockMillis{0};

} // namespace

PushTestClock::PushTestClock(qint64 startMillis)
{
    set(startMillis);
    GreenTimerContext::setClock(&PushTestClock::now);
}

PushTestClock::~PushTestClock()
{
    GreenTimerContext::setClock(nullptr);
}

qint64 PushTestClock::now()
{
    return pushTestClockMillis.load();
}

void PushTestClock::set(qint64 millis)
{
    pushTestClockMillis.store(millis);
}

void PushTestClock::advance(qint64 millis)
{
    pushTestClockMillis.fetch_add(millis);
}
