#pragma once

#include "TcpConnectionList.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

class TorvexServer;
class UserSession;
class UserSessionPool;

// Which connections must receive an event for a session, a user, some users or a room. Each session
// contributes at most its most recently bound connection. Made on the stack around the server or its session
// pool.
class TorvexServerUtil
{
public:
    explicit TorvexServerUtil(const TorvexServer *server);
    explicit TorvexServerUtil(const UserSessionPool *userSessionPool);

    TcpConnectionList tcpConnectionsByUserSessionId(const QByteArray &userSessionId) const;
    TcpConnectionList tcpConnectionsOfAllUserSessions() const;
    // Newest session first.
    TcpConnectionList tcpConnectionsByUserId(qint64 userId) const;
    // Each connection once, in the order of the ids.
    TcpConnectionList tcpConnectionsByUserIds(const QList<qint64> &userIds) const;
    TcpConnectionList tcpConnectionsByRoomId(qint64 roomId) const;
    // The users sharing a room with the user, the user included when related to any room.
    TcpConnectionList tcpConnectionsByMutualRooms(qint64 userId) const;
    // The same plus every administrator.
    TcpConnectionList tcpConnectionsByMutualRoomsAndAdmins(qint64 userId) const;

private:
    QList<qint64> mutualRoomUserIds(qint64 userId) const;
    void appendConnectionOfSession(const QByteArray &userSessionId, TcpConnectionList *result) const;
    // For a session the pool itself handed out, which needs no lookup by its id.
    void appendConnectionOfPooledSession(const UserSession *session, TcpConnectionList *result) const;

    const UserSessionPool *m_userSessionPool;
};
