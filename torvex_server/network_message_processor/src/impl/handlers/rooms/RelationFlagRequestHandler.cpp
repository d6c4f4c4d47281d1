/*
 * The shared read, change and write step behind the membership flag handlers, kept out of their
 * template so that it needs no engine headers there.
 */
#include "impl/handlers/rooms/RelationFlagRequestHandler.h"

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "UserToRoomRelationEngine.h"
#include "rooms/UserToRoomRelation.h"
#include "server/TorvexServer.h"

namespace network_message_processor_impl {

QString changeRelationProperties(TorvexServer *server, qint64 userId, qint64 roomId,
                                 const std::function<void(UserToRoomRelationProperties &)> &change)
{
    UserToRoomRelationEngine *const relationEngine = server->engine()->userToRoomRelationEngine();
    const UserToRoomRelation relation = relationEngine->findUserToRoomRelationByUserIdAndRoomId(userId, roomId);
    if (relation.isNull())
        return userToRoomRelationNotFoundErrorText(userId, roomId);
    // The change works on a copy, which keeps the properties the function leaves alone; nothing is
    // stored until the update.
    UserToRoomRelationProperties properties = relation.properties();
    change(properties);
    relationEngine->updateUserToRoomRelation(UserToRoomRelation(userId, roomId, properties));
    // Null, not merely empty, is the sign of success: the handler tests it with isNull.
    return QString();
}

} // namespace network_message_processor_impl
