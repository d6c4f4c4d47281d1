/*
 * Turns a session, a user, a set of users or a room into the list of connections an event should
 * go to. Rooms and mutual rooms are first resolved to user ids through the engine's relations, the
 * ids to sessions through the session pool, and each session to one connection through the
 * connection pool. Sessions without a connection simply add nothing, so a result may be empty or
 * shorter than the list of sessions. The object holds only a pointer to the session pool.
 */
#include "sessions/TorvexServerUtil.h"

#include "Engine.h"
#include "TcpConnectionPool.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"
#include "server/TorvexServer.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"

#include <QSet>

#include <algorithm>

// The pool is read once, here. It is not owned and must outlive this object.
TorvexServerUtil::TorvexServerUtil(const TorvexServer *server)
    : m_userSessionPool(server->userSessionPool())
{
}

TorvexServerUtil::TorvexServerUtil(const UserSessionPool *userSessionPool)
    : m_userSessionPool(userSessionPool)
{
}

void TorvexServerUtil::appendConnectionOfSession(const QByteArray &userSessionId, TcpConnectionList *result) const
{
    // An unknown id appends nothing, so a session that has just ended gives an empty list and no
    // error.
    if (const UserSession *const session = m_userSessionPool->userSessionById(userSessionId))
        appendConnectionOfPooledSession(session, result);
}

void TorvexServerUtil::appendConnectionOfPooledSession(const UserSession *session, TcpConnectionList *result) const
{
    const TcpConnectionList connections =
        m_userSessionPool->tcpConnectionPool()->connectionsByUserSessionId(session->userSessionId());
    // Only the first connection is taken, so a client that has reconnected while its old
    // connection lingers gets the event once.
    if (!connections.isEmpty())
        result->append(connections.first());
}

TcpConnectionList TorvexServerUtil::tcpConnectionsByUserSessionId(const QByteArray &userSessionId) const
{
    TcpConnectionList result;
    appendConnectionOfSession(userSessionId, &result);
    return result;
}

TcpConnectionList TorvexServerUtil::tcpConnectionsOfAllUserSessions() const
{
    TcpConnectionList result;
    for (const UserSession *const session : m_userSessionPool->allUserSessions())
        appendConnectionOfPooledSession(session, &result);
    return result;
}

TcpConnectionList TorvexServerUtil::tcpConnectionsByUserId(qint64 userId) const
{
    TcpConnectionList result;
    for (const UserSession *const session : m_userSessionPool->userSessionsOfUser(userId))
        appendConnectionOfPooledSession(session, &result);
    return result;
}

TcpConnectionList TorvexServerUtil::tcpConnectionsByUserIds(const QList<qint64> &userIds) const
{
    TcpConnectionList result;
    for (const qint64 userId : userIds) {
        for (const UserSession *const session : m_userSessionPool->userSessionsOfUser(userId))
            appendConnectionOfPooledSession(session, &result);
    }
    // A set instead of the list search, so that a room of thousands stays linear; only an id named twice
    // brings a connection twice.
    QSet<const TcpConnection *> taken;
    // Sized for the case without duplicates, so that the set does not have to grow while it is
    // filled.
    taken.reserve(result.size());
    // A connection whose insertion leaves the set's size unchanged was seen before and is removed.
    // For A, B, A the size goes 0 to 1, 1 to 2 and then stays 2, so the second A goes and the
    // first keeps its place.
    result.removeIf([&taken](const TcpConnection *connection) {
        const qsizetype takenBefore = taken.size();
        taken.insert(connection);
        return taken.size() == takenBefore;
    });
    return result;
}

TcpConnectionList TorvexServerUtil::tcpConnectionsByRoomId(qint64 roomId) const
{
    UserToRoomRelationEngine *const relations = m_userSessionPool->engine()->userToRoomRelationEngine();
    // The room's members are taken from the stored relations, whether online or not; those without
    // a session drop out in the lookup by user.
    return tcpConnectionsByUserIds(relations->userIdsByRoomId(roomId).values());
}

QList<qint64> TorvexServerUtil::mutualRoomUserIds(qint64 userId) const
{
    UserToRoomRelationEngine *const relations = m_userSessionPool->engine()->userToRoomRelationEngine();
    // The relation engine names a user without rooms as the user's own mutual; such a user shares nothing.
    if (relations->roomIdsByUserId(userId).isEmpty())
        return {};
    return relations->userIdsByMutualRooms(userId).values();
}

TcpConnectionList TorvexServerUtil::tcpConnectionsByMutualRooms(qint64 userId) const
{
    return tcpConnectionsByUserIds(mutualRoomUserIds(userId));
}

TcpConnectionList TorvexServerUtil::tcpConnectionsByMutualRoomsAndAdmins(qint64 userId) const
{
    Engine *const engine = m_userSessionPool->engine();
    QList<qint64> userIds = mutualRoomUserIds(userId);
    // Without a user engine the event still reaches the users of the mutual rooms.
    if (UserEngine *const users = engine->userEngine())
        userIds.append(users->selectAllUsers().filterByIsAdmin(true).userIds().values());
    else
        qCritical("No user engine: the administrators cannot be reached.");
    // An administrator who shares a room with the user is in the list twice. std::unique drops
    // only neighbours that are equal, hence the sort: 7, 3, 7 becomes 3, 7, 7 and then 3, 7. The
    // connections thus come in ascending order of user id.
    std::sort(userIds.begin(), userIds.end());
    userIds.erase(std::unique(userIds.begin(), userIds.end()), userIds.end());
    return tcpConnectionsByUserIds(userIds);
}
