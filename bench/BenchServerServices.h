/*
 * Answers session, connection and room lookups from three in-memory hash tables. addUser fills
 * them and has to run before the lookups that should see the user; the lookups only read. Every
 * connection handed out is the same object, whose send does nothing, so a benchmark's time goes to
 * the component under test and not to delivery.
 */
#pragma once

#include "calls/Call.h"
#include "services/MessageSink.h"
#include "services/TorvexServerServices.h"

#include <QHash>

#include <memory>

// A session pool in memory for the benchmarks of the call, remote-control and video components: one
// connected session per user, every user in every room, and connections that drop what they are sent.
class BenchServerServices final : public TorvexServerServices
{
public:
    void addUser(qint64 userId, const QList<qint64> &roomIds = {})
    {
        // The number padded with dots to 32 bytes: user 7 gets "7" and 31 dots, so two users never
        // share an id.
        const QByteArray userSessionId = QByteArray::number(userId).leftJustified(32, '.');
        m_sessionsByUserId.insert(userId,
                                  UserSessionView(userId, userSessionId, ClientType::Windows, {}, {}, {}, false));
        m_sessionIdsToUserIds.insert(userSessionId, userId);
        // Appended without a check: adding a user twice with the same room lists them twice there,
        // while their session entry is merely replaced.
        for (const qint64 roomId : roomIds)
            m_roomMembers[roomId].append(userId);
    }
    UserSessionView sessionOf(qint64 userId) const { return m_sessionsByUserId.value(userId); }

    QList<UserSessionView> userSessionsByUserId(qint64 userId) const override
    {
        const auto session = m_sessionsByUserId.constFind(userId);
        return session == m_sessionsByUserId.constEnd() ? QList<UserSessionView>() : QList{session.value()};
    }
    UserSessionView userSessionById(const QByteArray &userSessionId) const override
    {
        const auto userId = m_sessionIdsToUserIds.constFind(userSessionId);
        return userId == m_sessionIdsToUserIds.constEnd() ? UserSessionView() : sessionOf(userId.value());
    }
    MessageSink *latestConnectionByUserSessionId(const QByteArray &userSessionId) const override
    {
        return m_sessionIdsToUserIds.contains(userSessionId) ? m_connection.get() : nullptr;
    }
    QList<MessageSink *> connectionsByUserIds(const QList<qint64> &userIds) const override
    {
        QList<MessageSink *> connections;
        connections.reserve(userIds.size());
        for (const qint64 userId : userIds) {
            // Unknown users are skipped and each known one adds the same pointer: with users 1 and
            // 2 added, asking for 1, 2 and 99 gives it twice.
            if (m_sessionsByUserId.contains(userId))
                connections.append(m_connection.get());
        }
        return connections;
    }
    void sendIncomingCallPushNotification(const Call &, const UserSessionView &) override {}
    UserToRoomRelation findUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) const override
    {
        // Made up for any pair, without a look at m_roomMembers.
        return UserToRoomRelation(userId, roomId, UserToRoomRelationProperties());
    }
    QList<qint64> userIdsByRoomId(qint64 roomId) const override { return m_roomMembers.value(roomId); }

private:
    class DroppingConnection final : public MessageSink
    {
    public:
        void sendToClient(const client_server_protocol::NetworkMessage &) override {}
    };

    QHash<qint64, UserSessionView> m_sessionsByUserId;
    QHash<QByteArray, qint64> m_sessionIdsToUserIds;
    QHash<qint64, QList<qint64>> m_roomMembers;
    // Callers get bare pointers to it, valid only while this object lives.
    std::unique_ptr<DroppingConnection> m_connection = std::make_unique<DroppingConnection>();
};
