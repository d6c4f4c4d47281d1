#include "GreenTimer.h"

#include "green_timer/GreenTimerContext.h"

GreenTimer::GreenTimer(QObject *parent)
    : QObject(parent)
{
}

void GreenTimer::setInterval(qint64 intervalMillis)
{
    m_interval = intervalMillis;
}

void GreenTimer::setSingleShot(bool singleShot)
{
    m_singleShot = singleShot;
}

void GreenTimer::start()
{
    GreenTimerContext::instance()->startTimer(this, m_interval);
}

void GreenTimer::startWithInterval(qint64 intervalMillis)
{
    m_interval = intervalMillis;
    start();
}

void GreenTimer::stop()
{
    GreenTimerContext::instance()->stopTimer(this);
}

bool GreenTimer::isActive() const
{
    return GreenTimerContext::instance()->isTimerActive(this);
}

void GreenTimer::fire()
{
    // Rescheduling before the signal lets a handler end the repetition with stop(); the next due
    // time counts from now, so a late tick is not caught up.
    if (!m_singleShot)
        GreenTimerContext::instance()->startTimer(this, m_interval);
    Q_EMIT timeout();
}
