/*
 * Runs password hashing on a small shared pool and keeps its own count of what waits there. A job
 * is counted when it is queued, by admit() or startOwnJob(), and leaves the counts in begin() on
 * the pool thread, just before its work. The generation number ties the two together:
 * dropQueuedJobs() advances it, and a job that carries an older number ends without working. The
 * counts and the generation are guarded by one mutex. verifiersOf() goes to the pool directly and
 * takes no part in this counting.
 */
#include "directory/PasswordVerifierThreadPool.h"

#include "services/ServerClock.h"
#include "users/PasswordVerifier.h"

#include <QHash>
#include <QMutex>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QtDebug>

#include <QMap>

#include <algorithm>
#include <limits>

namespace {

struct BoundedThreadPool : QThreadPool
{
    // With 2 cores this gives 2 threads, with 16 it gives 4.
    BoundedThreadPool() { setMaxThreadCount(std::min(4, QThread::idealThreadCount())); }
};

Q_GLOBAL_STATIC(BoundedThreadPool, s_passwordVerifierThreadPool)

// What the queued jobs are for, so that a stop can say what it dropped; one entry per purpose literal.
struct QueuedJobs
{
    QMutex mutex;
    // Keyed by the address of the text, not its content, so the purpose must be a string that
    // lives as long as the process, such as a literal.
    QHash<const char *, qint64> countByPurpose;
    // Waiting jobs of run() only; this is the figure held against MaxQueuedJobs.
    int boundedCount = 0;
    // Advanced by each drop: the jobs of an older generation are dropped when a thread takes them.
    quint64 generation = 1;
};

Q_GLOBAL_STATIC(QueuedJobs, s_queuedJobs)

std::atomic<qint64> s_startedJobCount{0};
// Far enough in the past that the first refusal is logged at once. Half the minimum is used
// because subtracting the minimum itself from the current time would overflow.
qint64 s_lastFullLogMillis = std::numeric_limits<qint64>::min() / 2;

} // namespace

QThreadPool *PasswordVerifierThreadPool::instance()
{
    return s_passwordVerifierThreadPool();
}

// The check and the increment share one lock, so the limit holds exactly: with 511 jobs waiting
// one more is admitted, the next is refused. A refusal returns 0, which is never a live generation
// because counting starts at 1.
quint64 PasswordVerifierThreadPool::admit(const char *purpose)
{
    QueuedJobs *const queued = s_queuedJobs();
    {
        const QMutexLocker locker(&queued->mutex);
        if (queued->boundedCount < MaxQueuedJobs) {
            ++queued->boundedCount;
            ++queued->countByPurpose[purpose];
            return queued->generation;
        }
    }
    // Only the main thread admits jobs of peers.
    const qint64 nowMillis = ServerClock::monotonicMillis();
    if (nowMillis - s_lastFullLogMillis >= FullLogIntervalMillis) {
        s_lastFullLogMillis = nowMillis;
        qWarning("Password pool full: %d jobs wait; further password checks are refused until it drains.",
                 MaxQueuedJobs);
    }
    return 0;
}

// Called on the pool thread. The order matters: generation first, then the counts, then the
// receiver.
bool PasswordVerifierThreadPool::begin(const char *purpose, quint64 generation, bool isBounded,
                                       const Liveness &receiverAlive)
{
    QueuedJobs *const queued = s_queuedJobs();
    const QMutexLocker locker(&queued->mutex);
    // Already left out of the counts by the drop.
    if (generation != queued->generation)
        return false;
    // Comes before the check of the receiver, because a job whose receiver has gone leaves the
    // queue too; otherwise its place would stay taken.
    --queued->countByPurpose[purpose];
    if (isBounded)
        --queued->boundedCount;
    if (receiverAlive && !receiverAlive->load())
        return false;
    ++s_startedJobCount;
    return true;
}

// The pool thread reads this flag instead of the receiver itself. The flag is shared by the
// connection and the job, so it stays valid whichever of them ends last. Call it while the
// receiver still lives.
PasswordVerifierThreadPool::Liveness PasswordVerifierThreadPool::watch(QObject *receiver)
{
    auto alive = std::make_shared<std::atomic_bool>(true);
    QObject::connect(receiver, &QObject::destroyed, [alive] { alive->store(false); });
    return alive;
}

QString PasswordVerifierThreadPool::fullText()
{
    return QStringLiteral("The server is busy with password checks, please try again later");
}

void PasswordVerifierThreadPool::startJob(std::function<void()> job)
{
    instance()->start(std::move(job));
}

void PasswordVerifierThreadPool::startOwnJob(const char *purpose, std::function<void()> job)
{
    quint64 generation = 0;
    {
        QueuedJobs *const queued = s_queuedJobs();
        const QMutexLocker locker(&queued->mutex);
        // Counted by purpose only, without boundedCount; the false passed to begin() below keeps
        // the two sides in step.
        ++queued->countByPurpose[purpose];
        generation = queued->generation;
    }
    startJob([purpose, generation, job = std::move(job)] {
        if (begin(purpose, generation, false, nullptr))
            job();
    });
}

// Results keep the order of the passwords, since each task writes to its own index. Do not call it
// from a pool thread: the caller would hold a thread that its own tasks may need.
QStringList PasswordVerifierThreadPool::verifiersOf(const QStringList &passwords)
{
    QStringList verifiers(passwords.size());
    // Detached once here: the tasks write their own slots only.
    QString *results = verifiers.data();
    QSemaphore finished;
    for (qsizetype i = 0; i < passwords.size(); ++i) {
        instance()->start([results, &passwords, &finished, i] {
            results[i] = PasswordVerifier::fromPassword(passwords.at(i));
            finished.release();
        });
    }
    // Takes one permit per task, so three passwords need three releases. The tasks refer to locals
    // and to the caller's list, so returning earlier would leave them with dangling references. An
    // empty list passes straight through.
    finished.acquire(int(passwords.size()));
    return verifiers;
}

void PasswordVerifierThreadPool::dropQueuedJobs()
{
    QueuedJobs *const queued = s_queuedJobs();
    QMap<QString, qint64> droppedByPurpose;
    qint64 droppedCount = 0;
    {
        const QMutexLocker locker(&queued->mutex);
        // Done under the lock that begin() takes, so a job has either started before this point or
        // finds a newer generation.
        ++queued->generation;
        for (auto it = queued->countByPurpose.cbegin(); it != queued->countByPurpose.cend(); ++it) {
            // begin() lowers a count to 0 but leaves its entry in place.
            if (it.value() <= 0)
                continue;
            droppedCount += it.value();
            // Equal texts at different addresses are merged here, so each purpose appears once in
            // the log line.
            droppedByPurpose[QLatin1String(it.key())] += it.value();
        }
        // Dropped jobs return from begin() before it lowers any count, so the counts have to be
        // reset here.
        queued->countByPurpose.clear();
        queued->boundedCount = 0;
    }
    // Most go without a thread ever taking them; one taken meanwhile finds its generation gone.
    instance()->clear();
    if (droppedCount == 0)
        return;
    QStringList purposes;
    for (auto it = droppedByPurpose.cbegin(); it != droppedByPurpose.cend(); ++it)
        purposes << QStringLiteral("%1 for %2").arg(it.value()).arg(it.key());
    qInfo().noquote() << QStringLiteral("Stop: %1 password jobs dropped before they started (%2).")
                             .arg(droppedCount)
                             .arg(purposes.join(QLatin1String(", ")));
}

int PasswordVerifierThreadPool::queuedJobCount()
{
    QueuedJobs *const queued = s_queuedJobs();
    const QMutexLocker locker(&queued->mutex);
    return queued->boundedCount;
}

// Includes the jobs of startOwnJob() as well as those of run(). Read without the mutex, hence the
// atomic.
qint64 PasswordVerifierThreadPool::startedJobCount()
{
    return s_startedJobCount.load();
}
