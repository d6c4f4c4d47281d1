/*
 * Runs a populator's life on one timer: prepare() first, then tick() at each timeout until the
 * subclass calls finishTicking().
 */
#include "impl/TimedPopulator.h"

#include "green_timer/GreenTimer.h"

#include <QDebug>

namespace initial_data_filler_impl {

TimedPopulator::TimedPopulator(TestDataFillerContext *context, qint64 intervalMillis)
    : Populator(context)
    , m_intervalMillis(intervalMillis)
{
}

void TimedPopulator::startAndDeleteLaterWhenDone()
{
    if (m_timer) {
        qCritical() << "Already started";
        return;
    }
    // Made before prepare(), which may call finishTicking() and so needs a timer to stop; it also
    // marks the populator as started.
    m_timer = new GreenTimer(this);
    if (!prepare())
        return;
    m_timer->setInterval(m_intervalMillis);
    connect(m_timer, &GreenTimer::timeout, this, &TimedPopulator::tick);
    m_timer->start();
}

void TimedPopulator::finishTicking()
{
    qDebug() << "Done.";
    m_timer->stop();
    finish();
}

} // namespace initial_data_filler_impl
