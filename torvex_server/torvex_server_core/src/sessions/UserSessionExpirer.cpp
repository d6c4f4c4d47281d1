/*
 * Runs a single-shot countdown for one session: the constructor starts it, each access restarts
 * it, and when it runs out the session is scheduled for deletion.
 */
#include "sessions/UserSessionExpirer.h"

#include "green_timer/GreenTimer.h"
#include "services/ServerClock.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"
#include "sessions/UserSessionTimeouts.h"
#include "sessions/UserSessionUtil.h"

#include <QtDebug>

UserSessionExpirer::UserSessionExpirer(UserSession *session)
    : QObject(session)
    , m_session(session)
    , m_lastAccessTimeUtcInMillis(ServerClock::utcMillis())
{
    // A session without a pool falls back to the default time-outs.
    const UserSessionTimeouts timeouts = session->pool() ? session->pool()->timeouts() : UserSessionTimeouts();
    const qint64 timeout = userSessionTimeoutInMillis(session->clientType(), timeouts);
    if (timeout == UserSessionTimeouts::NoTimeout)
        return;
    m_expiryTimer = new GreenTimer(this);
    connect(m_expiryTimer, &GreenTimer::timeout, this, &UserSessionExpirer::onExpireTimeout);
    m_expiryTimer->setInterval(timeout);
    m_expiryTimer->setSingleShot(true);
    m_expiryTimer->start();
}

void UserSessionExpirer::updateLastAccessTime()
{
    m_lastAccessTimeUtcInMillis = ServerClock::utcMillis();
    // The access time above is kept even without a timer.
    if (m_expiryTimer)
        m_expiryTimer->start();
}

void UserSessionExpirer::onExpireTimeout()
{
    qDebug().noquote() << "The" << m_session->clientType().name()
                       << "client UserSession will be deleted because it has expired by timeout.";
    // Deferred because the emitting timer is a descendant of the session: deleting at once would
    // destroy the timer inside its own signal.
    m_session->deleteLater();
}
