#include "directory/PasswordVerifierThreadPool.h"

#include "users/PasswordVerifier.h"

#include <QSemaphore>

#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace {

struct BoundedThreadPool : QThreadPool
{
    BoundedThreadPool() { setMaxThreadCount(std::min(4, QThread::idealThreadCount())); }
};

Q_GLOBAL_STATIC(BoundedThreadPool, s_passwordVerifierThreadPool)

} // namespace

QThreadPool *PasswordVerifierThreadPool::instance()
{
    return s_passwordVerifierThreadPool();
}

void PasswordVerifierThreadPool::startJob(std::function<void()> job)
{
    instance()->start(std::move(job));
}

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
    finished.acquire(int(passwords.size()));
    return verifiers;
}
