#pragma once

#include "push_texts/RoomSessionsLookup.h"

#include <QHash>

// The sessions of each room in the order they were added; records which room lists were asked for.
class FakeRoomSessions final : public RoomSessionsLookup
{
public:
    // A session with a device token unless the token is empty; the key and flag follow from the name.
    UserSessionView addSession(qint64 roomId, const QString &name, qint64 userId, ClientType clientType,
                               const QString &clientDeviceToken)
    {
        const UserSessionView session(userId, name.toUtf8().leftJustified(32, '.'), clientType, clientDeviceToken,
                                      {}, ("key-" + name).toUtf8(), name.endsWith(u'P'));
        m_sessionsByRoomId[roomId].append(session);
        return session;
    }
    QList<QList<qint64>> queries() const { return m_queries; }

    QList<UserSessionView> userSessionsByRoomIds(const QList<qint64> &roomIds) const override
    {
        m_queries.append(roomIds);
        QList<UserSessionView> sessions;
        for (qint64 roomId : roomIds)
            sessions += m_sessionsByRoomId.value(roomId);
        return sessions;
    }

private:
    QHash<qint64, QList<UserSessionView>> m_sessionsByRoomId;
    mutable QList<QList<qint64>> m_queries;
};
