#include "UseInfoWorker.h"

#include "ExecutionMonitor.h"

#include <QDebug>
#include <QDeadlineTimer>
#include <QTimer>

#include <atomic>

namespace system_info_kit_impl {

namespace {

constexpr unsigned long StopWaitMillis = 2000;

std::atomic<qint64> samplePeriodMillis{1000};

} // namespace

UseInfoWorker::UseInfoWorker(QObject *parent)
    : QThread(parent)
{
}

std::chrono::milliseconds UseInfoWorker::samplePeriod()
{
    return std::chrono::milliseconds(samplePeriodMillis.load());
}

void UseInfoWorker::setSamplePeriod(std::chrono::milliseconds period)
{
    samplePeriodMillis.store(period.count());
}

void UseInfoWorker::watchMonitor(QObject *monitor)
{
    // Deferred, so that the destroyed monitor's connections are gone when the listeners are counted.
    connect(monitor, &QObject::destroyed, this,
            [this] { QTimer::singleShot(0, this, &UseInfoWorker::updateRunningState); });
    updateRunningState();
}

void UseInfoWorker::updateRunningState()
{
    if (hasListeners()) {
        if (!isRunning())
            start(QThread::LowestPriority);
        return;
    }
    if (isRunning())
        stop();
    onIdle();
}

void UseInfoWorker::run()
{
    ExecutionMonitor::execute([this] {
        while (!isInterruptionRequested()) {
            sample();
            const QMutexLocker locker(&m_mutex);
            if (!isInterruptionRequested())
                m_wakeUp.wait(&m_mutex, QDeadlineTimer(samplePeriod()));
        }
    });
}

void UseInfoWorker::stop()
{
    {
        // Under the mutex, so that the request cannot fall between the worker's check and its wait.
        const QMutexLocker locker(&m_mutex);
        requestInterruption();
        m_wakeUp.wakeAll();
    }
    if (wait(StopWaitMillis))
        return;
    // Forcing the thread to end could leave locks held in the process; a measurement that is stuck
    // in the file system is waited for instead.
    qCritical() << "Can't normally exit thread. Terminating...";
    wait();
}

} // namespace system_info_kit_impl
