#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

class QThreadPool;

// The one pool of the process for Argon2id work: at most min(4, ideal thread count) threads, so that slow
// verifiers never run on the main thread and never take every core. Created on first use.
class PasswordVerifierThreadPool
{
public:
    // Jobs that requests of peers may have waiting for a thread: about six seconds of Argon2 work on four
    // threads, so a queued login is still answered while its client waits. Past it, run() refuses the job (the
    // caller gives the throttled answer) and "pool full" is logged at most once a second.
    static constexpr int MaxQueuedJobs = 512;
    static constexpr qint64 FullLogIntervalMillis = 1000;

    static QThreadPool *instance();

    // Queues the work for the receiver, unless MaxQueuedJobs jobs of run() wait already: then nothing runs and
    // false comes back. A receiver deleted before the work starts (its requester has gone) drops the work unrun;
    // else onResult(receiver, result) follows on the main thread, unless the receiver has been deleted meanwhile.
    // The receiver is only ever looked at on the main thread, where it is deleted. The purpose names the work in
    // the line of a stop that drops it.
    template<class Receiver, class Work, class OnResult>
    [[nodiscard]] static bool run(const char *purpose, Receiver *receiver, Work work, OnResult onResult);

    // The error text of a request refused because the pool is full.
    static QString fullText();

    // Work the server gives itself (no peer's request): not bounded by MaxQueuedJobs, but dropped by
    // dropQueuedJobs().
    static void startOwnJob(const char *purpose, std::function<void()> job);

    // PasswordVerifier::fromPassword of each password, all computed at once on the pool while the caller
    // waits: for callers that must finish synchronously without running Argon2 on their own thread.
    static QStringList verifiersOf(const QStringList &passwords);

    // For the start of a stop: drops every job queued so far that has not started and logs once what the dropped
    // ones were for; the running ones go on (the pool's waitForDone waits for them), and later jobs run as usual.
    static void dropQueuedJobs();

    // Jobs of run() waiting for a thread, and those that have started their work since the process began.
    static int queuedJobCount();
    static qint64 startedJobCount();

private:
    using Liveness = std::shared_ptr<std::atomic_bool>;

    // The generation of the admitted job, or 0 when it is refused.
    static quint64 admit(const char *purpose);
    // False when the job is dropped: the queue of its generation was dropped or its receiver has gone.
    static bool begin(const char *purpose, quint64 generation, bool isBounded, const Liveness &receiverAlive);
    static Liveness watch(QObject *receiver);
    static void startJob(std::function<void()> job);
};

template<class Receiver, class Work, class OnResult>
bool PasswordVerifierThreadPool::run(const char *purpose, Receiver *receiver, Work work, OnResult onResult)
{
    const quint64 generation = admit(purpose);
    if (generation == 0)
        return false;
    const QPointer<Receiver> guard(receiver);
    startJob([purpose, generation, alive = watch(receiver), guard, work = std::move(work),
              onResult = std::move(onResult)] {
        if (!begin(purpose, generation, true, alive))
            return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, onResult, result = work()] {
                if (guard)
                    onResult(guard.data(), result);
            },
            Qt::QueuedConnection);
    });
    return true;
}
