#pragma once

#include "core/NetworkMessage.h"
#include "services/MessageSink.h"
#include "services/TorvexServerServices.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <map>
#include <memory>

// A session pool, its connections, push sender and room memberships in memory. Every message sent to a
// connection is recorded with the name of the session it is bound to, in the order sent. Sessions are
// named in tests; their ids are the name padded to 32 bytes.
class FakeServerServices final : public TorvexServerServices
{
public:
    FakeServerServices();
    ~FakeServerServices() override;

    static QByteArray sessionIdOf(const QString &sessionName);
    static QString sessionNameOf(const QByteArray &userSessionId);

    // Joins the pool (announced) with a connection or without.
    UserSessionView addSession(const QString &sessionName, qint64 userId, bool isConnected,
                               ClientType clientType = ClientType::Windows, const QString &clientDeviceToken = {},
                               const QString &voIpDeviceToken = {});
    // Announced first, then forgotten with its connection.
    void removeSession(const QString &sessionName);
    // Gone from the pool without the announcement, as a session the pool has already let go of.
    void forgetSessionSilently(const QString &sessionName);
    void disconnectSession(const QString &sessionName);
    void relateUserToRoom(qint64 userId, qint64 roomId);

    // "session <- message" per delivery, described by describeMessage.
    QStringList deliveries() const;
    // "session <- push callId token" per incoming-call push.
    QStringList pushes() const;
    void clearRecords();

    QList<UserSessionView> userSessionsByUserId(qint64 userId) const override;
    UserSessionView userSessionById(const QByteArray &userSessionId) const override;
    MessageSink *latestConnectionByUserSessionId(const QByteArray &userSessionId) const override;
    QList<MessageSink *> connectionsByUserIds(const QList<qint64> &userIds) const override;
    void sendIncomingCallPushNotification(const Call &call, const UserSessionView &calleeSession) override;
    UserToRoomRelation findUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) const override;
    QList<qint64> userIdsByRoomId(qint64 roomId) const override;

private:
    class RecordingConnection;

    QList<UserSessionView> m_sessions;
    std::map<QByteArray, std::unique_ptr<RecordingConnection>> m_connections;
    QHash<qint64, QList<qint64>> m_roomMembers;
    QStringList m_deliveries;
    QStringList m_pushes;
};

// A short text of the protocol events these components send, for rows of expected deliveries.
QString describeMessage(const client_server_protocol::NetworkMessage &message);
