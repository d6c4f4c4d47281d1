#pragma once

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <chrono>

namespace system_info_kit_impl {

// The thread of a use measurement: samples once a second while any monitor listens, under the
// execution monitor, and stops cooperatively (its waits and walks end on interruption).
class UseInfoWorker : public QThread
{
    Q_OBJECT

public:
    // Makes the worker follow the monitor's life: it runs while some monitor listens.
    void watchMonitor(QObject *monitor);

    // The wait between two samples of every worker: a second, unless tests shorten it. A change
    // applies from each worker's next wait.
    static std::chrono::milliseconds samplePeriod();
    static void setSamplePeriod(std::chrono::milliseconds period);

protected:
    explicit UseInfoWorker(QObject *parent);

    // Measures once and emits the change signal; called on the worker's thread.
    virtual void sample() = 0;
    virtual bool hasListeners() const = 0;
    // Called once the worker has stopped because nobody listens any more.
    virtual void onIdle() {}

    // Asks the thread to end and waits for it; derived destructors call it before their members go.
    void stop();

private:
    void run() override;
    void updateRunningState();

    QMutex m_mutex;
    QWaitCondition m_wakeUp;
};

} // namespace system_info_kit_impl
