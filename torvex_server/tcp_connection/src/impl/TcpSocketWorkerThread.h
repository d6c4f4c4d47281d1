#pragma once

#include <QList>
#include <QThread>

#include <chrono>
#include <functional>

namespace tcp_connection_impl {

class TcpSocketWorker;

// One thread of the process-wide pool that hosts the socket workers: one thread per logical processor,
// each running its event loop under the execution monitor. Built on the first connection; nothing tears it
// down at exit on its own: the application (and the test main) calls shutdownPool once the server is gone.
class TcpSocketWorkerThread : public QThread
{
    Q_OBJECT

public:
    using RandomSource = std::function<quint64()>;
    static constexpr std::chrono::milliseconds ShutdownWaitLimit{5000};

    TcpSocketWorkerThread();

    // The pool, built on the first call; thread-safe.
    static QList<TcpSocketWorkerThread *> pool();
    // Moves the worker (and its socket) to a pool thread drawn at random, queues its set-up there and
    // returns that thread.
    static TcpSocketWorkerThread *assignWorker(TcpSocketWorker *worker);
    // Quits every pool thread and waits for them together, at most the limit; a thread still running then is
    // reported at Critical and left to end on its own. A later pool() builds a new pool.
    static void shutdownPool(std::chrono::milliseconds waitLimit = ShutdownWaitLimit);

    // An index in 0..n-1, each equally likely: the source's values masked to the smallest power of two not
    // below n, drawn again while not below n. n must be at least 1.
    static qsizetype drawIndex(qsizetype n, const RandomSource &source);

    // On this thread only, while it runs: the parent of the workers still sending their last bytes, deleted
    // with them when the thread ends.
    QObject *closingWorkers() const { return m_closingWorkers; }

protected:
    void run() override;

private:
    QObject *m_closingWorkers = nullptr;
};

} // namespace tcp_connection_impl
