/*
 * Starts one probe timer on each socket-worker thread and one on the calling thread, then waits
 * until a shared counter has reached their number: five for a pool of four.
 */
#include "GreenTimerTicks.h"

#include "WaitUntil.h"
#include "green_timer/GreenTimer.h"
#include "impl/TcpSocketWorkerThread.h"

#include <QMetaObject>

#include <atomic>
#include <memory>

namespace {

// A zero-interval timer fires on the first tick after it was started.
void armProbe(QObject *context, const std::shared_ptr<std::atomic<int>> &fired)
{
    auto *const timer = new GreenTimer(context);
    timer->setSingleShot(true);
    QObject::connect(timer, &GreenTimer::timeout, context, [context, fired] {
        ++*fired;
        context->deleteLater();
    });
    timer->startWithInterval(0);
}

} // namespace

bool waitForGreenTimerTicks(int timeoutMillis)
{
    // Shared with the probes, since one may still fire after a time-out has ended this call.
    const auto fired = std::make_shared<std::atomic<int>>(0);
    int expected = 0;
    for (QThread *const thread : tcp_connection_impl::TcpSocketWorkerThread::pool()) {
        auto *const context = new QObject;
        context->moveToThread(thread);
        // A timer must be started on the thread it lives in, so the probe is armed by a queued
        // call.
        QMetaObject::invokeMethod(context, [context, fired] { armProbe(context, fired); }, Qt::QueuedConnection);
        ++expected;
    }
    armProbe(new QObject, fired);
    ++expected;
    return waitUntil([&] { return fired->load() == expected; }, timeoutMillis);
}
