/*
 * Derives one presence status per user from the chosen status, the sessions, their connections and
 * the intercom summary. Signals from the pools do not change a status directly: they schedule a
 * refresh by user id, which recalculates, compares with the stored status and sends an event on a
 * difference. The stored statuses also answer queries.
 */
#include "presence/PresenceStatusManager.h"

#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "intercom/IntercomSummaryManager.h"
#include "messages/status_events/PresenceStatusChangedEvent.h"
#include "sessions/TorvexServerUtil.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"

#include <QTimer>

PresenceStatusManager::PresenceStatusManager(UserSessionPool *userSessionPool, QObject *parent)
    : QObject(parent)
    , m_userSessionPool(userSessionPool)
{
    connect(userSessionPool, &UserSessionPool::userSessionCreated, this, &PresenceStatusManager::scheduleRefresh);
    connect(userSessionPool, &UserSessionPool::userSessionIsAboutToBeDestroyed, this,
            &PresenceStatusManager::scheduleRefresh);
    connect(userSessionPool, &UserSessionPool::lastConnectionForUserSessionIsAboutToBeDestroyed, this,
            &PresenceStatusManager::scheduleRefresh);
    connect(userSessionPool, &UserSessionPool::userSessionIdleStateChanged, this,
            &PresenceStatusManager::scheduleRefresh);
    connect(userSessionPool, &UserSessionPool::userSessionUserIntercomSummaryChanged, this,
            &PresenceStatusManager::scheduleRefresh);
    connect(userSessionPool->tcpConnectionPool(), &TcpConnectionPool::userSessionIdSet, this,
            &PresenceStatusManager::onUserSessionIdSet);
}

// Schedules no refresh, so stored statuses stay as they are until the next signal. A null pointer
// turns the meeting check off.
void PresenceStatusManager::setIntercomSummaryManager(const IntercomSummaryManager *intercomSummaryManager)
{
    m_intercomSummaryManager = intercomSummaryManager;
}

void PresenceStatusManager::setPresenceStatus(qint64 userId, PresenceStatus presenceStatus)
{
    // Kept by user and not by session, so the choice covers all sessions of the user.
    m_chosenStatuses.insert(userId, presenceStatus);
    scheduleRefreshByUserId(userId);
}

PresenceStatus PresenceStatusManager::presenceStatus(qint64 userId)
{
    auto it = m_finalStatuses.find(userId);
    if (it == m_finalStatuses.end())
        it = m_finalStatuses.insert(userId, calcPresenceStatus(userId));
    return it.value();
}

bool PresenceStatusManager::isEveryUserSessionIsIdleOrNoConnections(const QList<UserSession *> &sessions) const
{
    // An empty list would pass the loop below and count as away. calcPresenceStatus keeps to this
    // precondition by answering Offline first.
    if (sessions.isEmpty()) {
        qCritical("Must never enter here");
        return false;
    }
    const TcpConnectionPool *const connections = m_userSessionPool->tcpConnectionPool();
    for (const UserSession *session : sessions) {
        // One session that is both active and connected settles the answer. An idle session
        // together with an active one that has no connection still gives true.
        if (!session->isIdleState() && !connections->connectionsByUserSessionId(session->userSessionId()).isEmpty())
            return false;
    }
    return true;
}

// A connection that joins an existing session can lift the user out of Away, because a session
// without connections counts as absent.
void PresenceStatusManager::onUserSessionIdSet(TcpConnection *connection)
{
    const UserSession *const session = m_userSessionPool->userSessionById(connection->userSessionId());
    if (!session) {
        // The id is the client's secret: only its length is written.
        qCritical("UserSession not found by userSessionId %lld", qlonglong(connection->userSessionId().size()));
        return;
    }
    scheduleRefreshByUserId(session->userId());
}

void PresenceStatusManager::scheduleRefresh(UserSession *session)
{
    scheduleRefreshByUserId(session->userId());
}

// The zero timer waits for the event loop. The signals about a coming destruction arrive while the
// session or connection still counts, so calculating at once would give the old status.
void PresenceStatusManager::scheduleRefreshByUserId(qint64 userId)
{
    // The id by value: the session may be gone when the refresh runs.
    QTimer::singleShot(0, this, [this, userId] { refreshFinalPresenceStatus(userId); });
}

void PresenceStatusManager::refreshFinalPresenceStatus(qint64 userId)
{
    const PresenceStatus newStatus = calcPresenceStatus(userId);
    // A user without a stored status counts as Offline, so a first refresh that finds no session
    // sends nothing.
    const PresenceStatus oldStatus = m_finalStatuses.value(userId, PresenceStatus::Offline);
    if (newStatus == oldStatus)
        return;
    m_finalStatuses.insert(userId, newStatus);
    const client_server_protocol::PresenceStatusChangedEvent event(QMap<qint64, PresenceStatus>{{userId, newStatus}});
    TorvexServerUtil(m_userSessionPool).tcpConnectionsByMutualRoomsAndAdmins(userId).sendToClients(event);
}

PresenceStatus PresenceStatusManager::calcPresenceStatus(qint64 userId) const
{
    const QList<UserSession *> sessions = m_userSessionPool->userSessionsByUserId(userId);
    if (sessions.isEmpty())
        return PresenceStatus::Offline;
    // The order of the checks is the order of precedence. A chosen status other than Available
    // wins over idleness and meetings; choosing Available equals having chosen nothing and lets
    // the checks below decide.
    const PresenceStatus base = m_chosenStatuses.value(userId, PresenceStatus::Available);
    if (base != PresenceStatus(PresenceStatus::Available))
        return base;
    if (isEveryUserSessionIsIdleOrNoConnections(sessions))
        return PresenceStatus::Away;
    if (m_intercomSummaryManager) {
        const UserIntercomSummary summary = m_intercomSummaryManager->userIntercomSummary(userId);
        // Audio in either direction is enough for a meeting; camera streams alone leave the user
        // Available.
        if (!summary.peersToReceiveAudioFrom().isEmpty() || !summary.peersToStreamAudioTo().isEmpty())
            return PresenceStatus::BusyMeeting;
    }
    return PresenceStatus::Available;
}
