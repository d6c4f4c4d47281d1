#include "TestGreenClock.h"

#include "green_timer/GreenTimerContext.h"

#include <QDateTime>

std::atomic<qint64> TestGreenClock::s_nowMillis{0};

TestGreenClock::TestGreenClock()
    : m_startMillis(QDateTime::currentMSecsSinceEpoch())
{
    // Near the real time, so that timers scheduled before or after agree about what is due.
    s_nowMillis.store(m_startMillis);
    GreenTimerContext::setClock(&TestGreenClock::read);
}

TestGreenClock::~TestGreenClock()
{
    GreenTimerContext::setClock(nullptr);
}

void TestGreenClock::setElapsed(qint64 elapsedMillis)
{
    s_nowMillis.store(m_startMillis + elapsedMillis);
}

void TestGreenClock::tickAt(qint64 elapsedMillis)
{
    setElapsed(elapsedMillis);
    GreenTimerContext::instance()->onTick();
}

qint64 TestGreenClock::read()
{
    return s_nowMillis.load();
}
