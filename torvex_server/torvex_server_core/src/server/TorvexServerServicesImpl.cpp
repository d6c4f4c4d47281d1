/*
 * Answers questions about sessions, connections and rooms by asking the server's pools and engine
 * at each call, handing out views instead of sessions and sinks instead of connections. Signals of
 * the session pool are passed on with the session's id in place of its pointer. The sinks are the
 * only state built up here: one is made when a connection is first asked for and dropped when the
 * connection pool announces that connection's end.
 */
#include "server/TorvexServerServicesImpl.h"

#include "Engine.h"
#include "PushNotificationSender.h"
#include "TcpConnectionPool.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"
#include "calls/Call.h"
#include "push_texts/PushNotificationTexts.h"
#include "server/TcpConnectionMessageSink.h"
#include "server/TorvexServer.h"
#include "sessions/TorvexServerUtil.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"

TorvexServerServicesImpl::TorvexServerServicesImpl(TorvexServer *server, const PushTextEngine &pushTextEngine)
    : TorvexServerServices(server)
    , m_server(server)
    , m_pushTextEngine(pushTextEngine)
{
    // The server sets both pools before it creates this object; they are used here at once, unlike
    // the push sender, which does not exist yet at this point.
    UserSessionPool *const pool = server->userSessionPool();
    connect(pool, &UserSessionPool::userSessionCreated, this,
            [this](UserSession *session) { Q_EMIT userSessionCreated(session->userSessionId()); });
    connect(pool, &UserSessionPool::userSessionIsAboutToBeDestroyed, this,
            [this](UserSession *session) { Q_EMIT userSessionIsAboutToBeDestroyed(session->userSessionId()); });
    connect(server->tcpConnectionPool(), &TcpConnectionPool::connectionIsAboutToBeDestroyed, this,
            &TorvexServerServicesImpl::onConnectionIsAboutToBeDestroyed);
}

TorvexServerServicesImpl::~TorvexServerServicesImpl() = default;

QList<UserSessionView> TorvexServerServicesImpl::userSessionsByUserId(qint64 userId) const
{
    QList<UserSessionView> views;
    for (const UserSession *session : m_server->userSessionPool()->userSessionsOfUser(userId))
        views.append(session->view());
    return views;
}

UserSessionView TorvexServerServicesImpl::userSessionById(const QByteArray &userSessionId) const
{
    const UserSession *const session = m_server->userSessionPool()->userSessionById(userSessionId);
    // The pool gives null for an unknown id, which becomes a default-made view, so callers need no
    // pointer check.
    return session ? session->view() : UserSessionView();
}

MessageSink *TorvexServerServicesImpl::latestConnectionByUserSessionId(const QByteArray &userSessionId) const
{
    const TcpConnectionList connections = m_server->tcpConnectionPool()->connectionsByUserSessionId(userSessionId);
    // Relies on the pool listing the most recently bound connection first.
    return connections.isEmpty() ? nullptr : sinkOf(connections.first());
}

QList<MessageSink *> TorvexServerServicesImpl::connectionsByUserIds(const QList<qint64> &userIds) const
{
    const TcpConnectionList connections = TorvexServerUtil(m_server).tcpConnectionsByUserIds(userIds);
    QList<MessageSink *> sinks;
    sinks.reserve(connections.size());
    for (TcpConnection *const connection : connections)
        sinks.append(sinkOf(connection));
    return sinks;
}

void TorvexServerServicesImpl::sendIncomingCallPushNotification(const Call &call,
                                                                const UserSessionView &calleeSession)
{
    // The sender is fetched at the call because the server creates it only after this object.
    m_server->pushNotificationSender()->send(PushNotificationTexts::pushNotificationOfIncomingCall(
        calleeSession.clientType(), m_pushTextEngine, call.callId(), calleeSession.callPushNotificationDeviceToken(),
        call.caller().m_userId, call.callee().m_userId, call.roomId(),
        calleeSession.isClientSignedByProductionCertificate(), calleeSession.pushNotificationEncryptionKey()));
}

UserToRoomRelation TorvexServerServicesImpl::findUserToRoomRelationByUserIdAndRoomId(qint64 userId,
                                                                                     qint64 roomId) const
{
    return m_server->engine()->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(userId, roomId);
}

QList<qint64> TorvexServerServicesImpl::userIdsByRoomId(qint64 roomId) const
{
    return m_server->engine()->userEngine()->userIdsByRoomId(roomId);
}

MessageSink *TorvexServerServicesImpl::sinkOf(TcpConnection *connection) const
{
    // operator[] inserts an empty pointer for a connection not seen before, and the reference lets
    // the new sink be stored without a second lookup. A later request for the same connection gets
    // the same sink.
    std::shared_ptr<TcpConnectionMessageSink> &sink = m_sinks[connection];
    if (!sink)
        sink = std::make_shared<TcpConnectionMessageSink>(connection);
    // The hash keeps ownership, so the returned pointer is valid only until the connection is
    // about to be destroyed.
    return sink.get();
}

void TorvexServerServicesImpl::onConnectionIsAboutToBeDestroyed(TcpConnection *connection)
{
    // The key is a bare address, which a later connection may be given again. If the entry stayed,
    // that connection would find the old sink, whose QPointer is null, and its messages would be
    // dropped.
    m_sinks.remove(connection);
}
