/*
 * Blocks the password pool by giving it one semaphore-waiting job per thread.
 */
#include "HeldPasswordPool.h"

#include "directory/PasswordVerifierThreadPool.h"

#include <QThreadPool>

HeldPasswordPool::HeldPasswordPool()
{
    QThreadPool *const pool = PasswordVerifierThreadPool::instance();
    m_threads = pool->maxThreadCount();
    for (int i = 0; i < m_threads; ++i)
        pool->start([hold = m_hold] { hold->acquire(); });
}

HeldPasswordPool::~HeldPasswordPool()
{
    release();
}

void HeldPasswordPool::release()
{
    m_hold->release(m_threads);
    // A second release, such as the destructor's, then adds no permits.
    m_threads = 0;
}
