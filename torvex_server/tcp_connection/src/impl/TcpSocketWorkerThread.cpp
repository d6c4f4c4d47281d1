#include "impl/TcpSocketWorkerThread.h"

#include "ExecutionMonitor.h"
#include "impl/TcpSocketWorker.h"
#include "prime/StringUtil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMetaObject>
#include <QMutex>
#include <QRandomGenerator>
#include <QtDebug>

#include <openssl/crypto.h>

#include <bit>

namespace tcp_connection_impl {

namespace {

struct PoolState
{
    QMutex mutex;
    QList<TcpSocketWorkerThread *> threads;
    // Threads that outlived a shutdown's wait: kept reachable, never deleted while they may still run.
    QList<TcpSocketWorkerThread *> abandoned;
};

// Never destroyed: a static destructor must not wait for threads.
PoolState &poolState()
{
    static PoolState *const state = new PoolState;
    return *state;
}

} // namespace

TcpSocketWorkerThread::TcpSocketWorkerThread()
    : QThread(nullptr)
{
    setObjectName(StringUtil::shortClassNameFromFullMethodName(
                      QStringLiteral("tcp_connection_impl::TcpSocketWorkerThread::TcpSocketWorkerThread"))
                  + QLatin1Char('-') + QString::number(quintptr(this), 16));
    start(QThread::InheritPriority);
}

void TcpSocketWorkerThread::run()
{
    ExecutionMonitor::execute([this] {
        QObject closingWorkers;
        m_closingWorkers = &closingWorkers;
        exec();
        // The workers still queued for closing or deletion, and those still closing, free their TLS sockets
        // here, so that OpenSSL's state of this thread can go now: wait() returns before the thread's own exit,
        // which may overlap the process's.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_closingWorkers = nullptr;
    });
    OPENSSL_thread_stop();
}

QList<TcpSocketWorkerThread *> TcpSocketWorkerThread::pool()
{
    PoolState &state = poolState();
    QMutexLocker locker(&state.mutex);
    if (state.threads.isEmpty()) {
        const int count = qMax(1, QThread::idealThreadCount());
        for (int i = 0; i < count; ++i)
            state.threads.append(new TcpSocketWorkerThread);
    }
    return state.threads;
}

qsizetype TcpSocketWorkerThread::drawIndex(qsizetype n, const RandomSource &source)
{
    if (n < 1)
        return 0;
    const quint64 mask = std::bit_ceil(quint64(n)) - 1;
    for (;;) {
        const quint64 value = source() & mask;
        if (value < quint64(n))
            return qsizetype(value);
    }
}

TcpSocketWorkerThread *TcpSocketWorkerThread::assignWorker(TcpSocketWorker *worker)
{
    const QList<TcpSocketWorkerThread *> threads = pool();
    const qsizetype index =
        drawIndex(threads.size(), [] { return QRandomGenerator::global()->generate64(); });
    TcpSocketWorkerThread *const thread = threads.at(index);
    worker->moveToThread(thread);
    QMetaObject::invokeMethod(worker, &TcpSocketWorker::setup, Qt::QueuedConnection);
    return thread;
}

void TcpSocketWorkerThread::shutdownPool(std::chrono::milliseconds waitLimit)
{
    PoolState &state = poolState();
    QList<TcpSocketWorkerThread *> threads;
    {
        QMutexLocker locker(&state.mutex);
        threads.swap(state.threads);
    }
    for (TcpSocketWorkerThread *const thread : std::as_const(threads))
        thread->quit();
    const QDeadlineTimer deadline(waitLimit);
    for (TcpSocketWorkerThread *const thread : std::as_const(threads)) {
        if (thread->wait(deadline)) {
            delete thread;
            continue;
        }
        qCritical().noquote() << thread->objectName() << "did not finish within" << waitLimit.count() << "ms.";
        QMutexLocker locker(&state.mutex);
        state.abandoned.append(thread);
    }
}

} // namespace tcp_connection_impl
