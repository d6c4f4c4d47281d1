#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <utility>

class QThreadPool;

// The one pool of the process for Argon2id work: at most min(4, ideal thread count) threads, so that slow
// verifiers never run on the main thread and never take every core. Created on first use.
class PasswordVerifierThreadPool
{
public:
    static QThreadPool *instance();

    // Runs the work on the pool and returns at once; onResult(receiver, result) follows on the main thread,
    // unless the receiver has been deleted meanwhile. The receiver is only ever looked at on the main thread,
    // where it is deleted.
    template<class Receiver, class Work, class OnResult>
    static void run(Receiver *receiver, Work work, OnResult onResult);

    // PasswordVerifier::fromPassword of each password, all computed at once on the pool while the caller
    // waits: for callers that must finish synchronously without running Argon2 on their own thread.
    static QStringList verifiersOf(const QStringList &passwords);

private:
    static void startJob(std::function<void()> job);
};

template<class Receiver, class Work, class OnResult>
void PasswordVerifierThreadPool::run(Receiver *receiver, Work work, OnResult onResult)
{
    const QPointer<Receiver> guard(receiver);
    startJob([guard, work = std::move(work), onResult = std::move(onResult)] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, onResult, result = work()] {
                if (guard)
                    onResult(guard.data(), result);
            },
            Qt::QueuedConnection);
    });
}
