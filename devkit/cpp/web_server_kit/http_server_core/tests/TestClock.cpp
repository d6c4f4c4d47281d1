/*
 * Keeps one process-wide millisecond count, installed as time source by the constructor and
 * withdrawn by the destructor; it moves only through advance and carries over between instances.
 */
#include "TestClock.h"

#include "HttpSessionPool.h"
#include "green_timer/GreenTimerContext.h"

#include <atomic>

namespace {

std::atomic<qint64> currentMillis{1'700'000'000'000};

} // namespace

TestClock::TestClock()
{
    GreenTimerContext::setClock(&TestClock::now);
    HttpSessionPool::setClock(&TestClock::now);
}

TestClock::~TestClock()
{
    GreenTimerContext::setClock(nullptr);
    HttpSessionPool::setClock(nullptr);
}

qint64 TestClock::now()
{
    return currentMillis.load();
}

void TestClock::advance(qint64 millis)
{
    currentMillis += millis;
}
