/*
 * Detects a blocked event loop by measuring how late a repeating timer is served; each tick is
 * compared with the one before it.
 */
#include "prime/EventLoopFreezeLogger.h"

#include <QDateTime>
#include <QDebug>
#include <QThread>
#include <QTimer>

EventLoopFreezeLogger::EventLoopFreezeLogger(QObject *parent)
    : EventLoopFreezeLogger(&QDateTime::currentMSecsSinceEpoch, parent)
{
}

// The clock member must stay declared before m_lastServiceTime, whose first value comes from
// calling it.
EventLoopFreezeLogger::EventLoopFreezeLogger(Clock clock, QObject *parent)
    : QObject(parent)
    , m_clock(std::move(clock))
    , m_lastServiceTime(m_clock())
    , m_timer(new QTimer(this))
{
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(periodMillis);
    connect(m_timer, &QTimer::timeout, this, &EventLoopFreezeLogger::onService);
    m_timer->start();
}

void EventLoopFreezeLogger::onService()
{
    const qint64 now = m_clock();
    const qint64 lateness = now - m_lastServiceTime - periodMillis;
    m_lastServiceTime = now;
    // A gap of 250 ms gives lateness 150 and is logged; 180 ms gives 80 and is not.
    if (lateness > periodMillis)
        qWarning() << "Freeze for" << lateness << "millis in" << QThread::currentThread()->objectName();
}
