/*
 * Finds the users who share a room with the given one, then asks the session pool for their
 * sessions; the id set names each user once.
 */
#include "impl/handlers/sessions/MutualRoomUserSessions.h"

#include "Engine.h"
#include "UserToRoomRelationEngine.h"
#include "server/TorvexServer.h"
#include "sessions/UserSessionPool.h"

namespace network_message_processor_impl {

QList<UserSession *> mutualRoomUserSessions(const TorvexServer *server, qint64 userId)
{
    const FlatSet<qint64> userIds = server->engine()->userToRoomRelationEngine()->userIdsByMutualRooms(userId);
    return server->userSessionPool()->userSessionsByUserIds(userIds.values());
}

} // namespace network_message_processor_impl
