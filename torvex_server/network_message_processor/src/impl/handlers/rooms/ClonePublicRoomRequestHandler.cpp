/*
 * Copies a public room's membership list under a new room id. The source room is only read: its
 * relations are rebuilt one by one for the new id, then handed over with the new room in a single
 * call. The answer carries the new id, or an error when the source room is not found.
 */
#include "impl/handlers/rooms/ClonePublicRoomRequestHandler.h"

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "RoomEngine.h"
#include "UserToRoomRelationEngine.h"
#include "messages/rooms/ClonePublicRoomResponse.h"
#include "rooms/Room.h"
#include "server/TorvexServer.h"
#include "services/ServerClock.h"
#include "sets/UserToRoomRelationSet.h"

namespace network_message_processor_impl {

using client_server_protocol::ClonePublicRoomResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

Response *ClonePublicRoomRequestHandler::handle()
{
    const qint64 sourceRoomId = request().roomIdToBeCloned();
    Engine *const engine = server()->engine();
    RoomEngine *const roomEngine = engine->roomEngine();
    if (roomEngine->findRoomByRoomId(sourceRoomId).isNull()) {
        return new ClonePublicRoomResponse(request().requestId(),
                                           ResponseError::commonError(roomNotFoundErrorText(sourceRoomId)));
    }
    const qint64 now = ServerClock::utcMillis();
    // Taken before the loop, since each copied relation has to name the new room.
    const qint64 roomId = roomEngine->nextRoomId();
    const UserToRoomRelationSet sourceRelations =
        engine->userToRoomRelationEngine()->selectUserToRoomRelationsByRoomId(sourceRoomId);
    QList<UserToRoomRelation> relations;
    relations.reserve(sourceRelations.size());
    for (const UserToRoomRelation &relation : sourceRelations) {
        // A copy of the member's properties, so the change below does not touch the source
        // membership.
        UserToRoomRelationProperties properties = relation.properties();
        // Other members keep the moderator flag they had in the source room. A sender who is not
        // among them is not added, so the clone then has only the copied members.
        if (relation.userId() == userId())
            properties.m_isModerator = true;
        relations.append(UserToRoomRelation(relation.userId(), roomId, properties));
    }
    // The room and its memberships are stored together or not at all.
    roomEngine->createRoom(Room(roomId, RoomType::Public, request().clonedRoomName(), RoomProperties(), now, now),
                           UserToRoomRelationSet(relations));
    return new ClonePublicRoomResponse(request().requestId(), roomId);
}

} // namespace network_message_processor_impl
