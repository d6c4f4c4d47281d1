/*
 * Turns four signals of the session pool and its connection pool into events for the clients of
 * the session's user. Each handler copies what it needs and posts a zero-delay call. Created and
 * updated events look the session up again by id and are dropped if it has gone, while the deleted
 * event is built from the copied values alone.
 */
#include "sessions/UserSessionInfoWatcher.h"

#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "messages/entity_events/UserSessionCreatedEvent.h"
#include "messages/entity_events/UserSessionDeletedEvent.h"
#include "messages/entity_events/UserSessionInfoUpdatedEvent.h"
#include "sessions/TorvexServerUtil.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"
#include "sessions/UserSessionUtil.h"

#include <QTimer>

UserSessionInfoWatcher::UserSessionInfoWatcher(UserSessionPool *userSessionPool, QObject *parent)
    : QObject(parent)
    , m_userSessionPool(userSessionPool)
{
    connect(m_userSessionPool, &UserSessionPool::userSessionCreated, this, [this](UserSession *session) {
        // The pool emits this signal before createUserSession returns, so the delay also lets the
        // creating caller finish first.
        QTimer::singleShot(0, this, [this, userSessionId = session->userSessionId()] {
            sendUserSessionCreatedEvent(userSessionId);
        });
    });
    connect(m_userSessionPool->tcpConnectionPool(), &TcpConnectionPool::userSessionIdSet, this,
            [this](TcpConnection *connection) {
                QTimer::singleShot(0, this, [this, userSessionId = connection->userSessionId()] {
                    sendUserSessionInfoUpdatedEvent(userSessionId);
                });
            });
    connect(m_userSessionPool, &UserSessionPool::userSessionIsAboutToBeDestroyed, this, [this](UserSession *session) {
        // Both values are read now because the session is being destroyed; on the later turn the
        // pool no longer lists it.
        QTimer::singleShot(0, this,
                           [this, userId = session->userId(), userSessionIdHash = session->userSessionIdHash()] {
                               sendUserSessionDeletedEvent(userId, userSessionIdHash);
                           });
    });
    connect(m_userSessionPool, &UserSessionPool::lastConnectionForUserSessionIsAboutToBeDestroyed, this,
            [this](UserSession *session) {
                // The closing connection still counts for the session at this moment. If the
                // session ends as well, the lookup on the later turn fails and no update is sent.
                QTimer::singleShot(0, this, [this, userSessionId = session->userSessionId()] {
                    sendUserSessionInfoUpdatedEvent(userSessionId);
                });
            });
}

void UserSessionInfoWatcher::sendUserSessionCreatedEvent(const QByteArray &userSessionId)
{
    const UserSession *const session = m_userSessionPool->userSessionById(userSessionId);
    if (!session)
        return;
    TorvexServerUtil(m_userSessionPool)
        .tcpConnectionsByUserId(session->userId())
        .sendToClients(client_server_protocol::UserSessionCreatedEvent(userSessionInfo(session)));
}

void UserSessionInfoWatcher::sendUserSessionInfoUpdatedEvent(const QByteArray &userSessionId)
{
    const UserSession *const session = m_userSessionPool->userSessionById(userSessionId);
    if (!session)
        return;
    TorvexServerUtil(m_userSessionPool)
        .tcpConnectionsByUserId(session->userId())
        .sendToClients(client_server_protocol::UserSessionInfoUpdatedEvent(userSessionInfo(session)));
}

// Needs no lookup of the session: the user id alone selects the receivers, here the connections of
// the user's remaining sessions.
void UserSessionInfoWatcher::sendUserSessionDeletedEvent(qint64 userId, const QByteArray &userSessionIdHash)
{
    TorvexServerUtil(m_userSessionPool)
        .tcpConnectionsByUserId(userId)
        .sendToClients(client_server_protocol::UserSessionDeletedEvent(userSessionIdHash));
}
