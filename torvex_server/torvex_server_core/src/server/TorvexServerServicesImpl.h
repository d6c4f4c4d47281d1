#pragma once

#include "services/TorvexServerServices.h"

#include <QHash>

#include <memory>

class PushTextEngine;
class TcpConnection;
class TcpConnectionMessageSink;
class TorvexServer;

// The server around calls, remote-control grants and video adaptation, over the real session pool, connection
// pool, engine and push sender, all reached through the server when asked for.
class TorvexServerServicesImpl final : public TorvexServerServices
{
public:
    // The server is the parent; the push texts read the engine and must outlive this object. Connects to the
    // server's session and connection pools, which must exist already.
    TorvexServerServicesImpl(TorvexServer *server, const PushTextEngine &pushTextEngine);
    ~TorvexServerServicesImpl() override;

    QList<UserSessionView> userSessionsByUserId(qint64 userId) const override;
    UserSessionView userSessionById(const QByteArray &userSessionId) const override;
    MessageSink *latestConnectionByUserSessionId(const QByteArray &userSessionId) const override;
    QList<MessageSink *> connectionsByUserIds(const QList<qint64> &userIds) const override;
    void sendIncomingCallPushNotification(const Call &call, const UserSessionView &calleeSession) override;
    UserToRoomRelation findUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) const override;
    QList<qint64> userIdsByRoomId(qint64 roomId) const override;

private:
    // One sink per live connection, so that callers may hold what they were given while they send.
    MessageSink *sinkOf(TcpConnection *connection) const;
    void onConnectionIsAboutToBeDestroyed(TcpConnection *connection);

    TorvexServer *const m_server;
    const PushTextEngine &m_pushTextEngine;
    mutable QHash<const TcpConnection *, std::shared_ptr<TcpConnectionMessageSink>> m_sinks;
};
