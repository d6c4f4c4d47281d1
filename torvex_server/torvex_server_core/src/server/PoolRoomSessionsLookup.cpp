/*
 * Asks the pool for the sessions of the given rooms and turns each into a view, in the pool's
 * order, so that callers are not handed the session pointers themselves.
 */
#include "server/PoolRoomSessionsLookup.h"

#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"

PoolRoomSessionsLookup::PoolRoomSessionsLookup(const UserSessionPool *userSessionPool)
    : m_userSessionPool(userSessionPool)
{
}

QList<UserSessionView> PoolRoomSessionsLookup::userSessionsByRoomIds(const QList<qint64> &roomIds) const
{
    const QList<UserSession *> sessions = m_userSessionPool->userSessionsByRoomIds(roomIds);
    QList<UserSessionView> views;
    views.reserve(sessions.size());
    for (const UserSession *session : sessions)
        views.append(session->view());
    return views;
}
