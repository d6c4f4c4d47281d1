/*
 * Keeps sessions by id, owns them through raw pointers and deletes the idle ones on a timer.
 * Sessions can also be deleted elsewhere: their destruction signal then removes their entry.
 * Wherever the pool itself deletes a session, it takes the entry out first, so that signal finds
 * nothing to erase.
 */
#include "HttpSessionPool.h"

#include "HttpSession.h"

#include <QDateTime>
#include <QTimer>

namespace {

// One clock for all pools and for the start time of new sessions.
HttpSessionPool::Clock sessionClock = nullptr;

} // namespace

HttpSessionPool::HttpSessionPool(QObject *parent)
    : QObject(parent)
    , m_serviceTimer(new QTimer(this))
{
    m_serviceTimer->setInterval(serviceIntervalMillis);
    connect(m_serviceTimer, &QTimer::timeout, this, &HttpSessionPool::service);
    m_serviceTimer->start();
}

HttpSessionPool::~HttpSessionPool()
{
    const QList<HttpSession *> sessions = m_sessions.values();
    m_sessions.clear();
    qDeleteAll(sessions);
}

void HttpSessionPool::addHttpSession(HttpSession *session)
{
    if (!session || m_sessions.value(session->id()) == session)
        return;
    delete m_sessions.take(session->id());
    m_sessions.insert(session->id(), session);
    connect(session, &HttpSession::isAboutToBeDestroyed, this, &HttpSessionPool::onHttpSessionIsAboutToBeDestroyed);
}

void HttpSessionPool::setClock(Clock newClock)
{
    sessionClock = newClock;
}

qint64 HttpSessionPool::now()
{
    return sessionClock ? sessionClock() : QDateTime::currentMSecsSinceEpoch();
}

void HttpSessionPool::onHttpSessionIsAboutToBeDestroyed(HttpSession *session)
{
    const auto it = m_sessions.constFind(session->id());
    // The pointer is compared too, so a dying session cannot remove another one stored under the
    // same id.
    if (it != m_sessions.cend() && it.value() == session)
        m_sessions.erase(it);
}

void HttpSessionPool::service()
{
    const qint64 current = now();
    QList<HttpSession *> expired;
    for (HttpSession *session : std::as_const(m_sessions)) {
        // Strictly more than the limit: last accessed at 0, a session survives a sweep at 1800000
        // and goes at 1800001.
        if (session->lastAccessTime() + maximumIdleMillis < current)
            expired.append(session);
    }
    // Deleted in a second pass, because removing entries would disturb the loop over the hash.
    for (HttpSession *session : expired) {
        m_sessions.remove(session->id());
        delete session;
    }
}
