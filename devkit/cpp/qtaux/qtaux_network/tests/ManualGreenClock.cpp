#include "ManualGreenClock.h"

#include "green_timer/GreenTimerContext.h"

#include <QDateTime>

#include <atomic>

namespace {

std::atomic<qint64> manualNowMillis{0};

} // namespace

ManualGreenClock::ManualGreenClock()
    : m_startMillis(QDateTime::currentMSecsSinceEpoch())
{
    // Near the real time, so that timers started before agree about what is due.
    manualNowMillis.store(m_startMillis);
    GreenTimerContext::setClock(&ManualGreenClock::now);
}

ManualGreenClock::~ManualGreenClock()
{
    GreenTimerContext::setClock(nullptr);
}

void ManualGreenClock::tickAt(qint64 elapsedMillis)
{
    manualNowMillis.store(m_startMillis + elapsedMillis);
    GreenTimerContext::instance()->onTick();
}

qint64 ManualGreenClock::now()
{
    return manualNowMillis.load();
}
