#include "directory/PasswordVerifierThreadPool.h"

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
