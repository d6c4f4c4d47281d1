/*
 * Answers a request for rooms by id by intersecting the requested ids with the sender's own room
 * ids, then loading the rooms that remain. The memberships are gathered room by room from the
 * rooms found, and both sets travel in one response.
 */
#include "impl/handlers/rooms/RoomsByRoomIdsRequestHandler.h"

#include "Engine.h"
#include "RoomEngine.h"
#include "UserToRoomRelationEngine.h"
#include "messages/by_ids/RoomsByRoomIdsResponse.h"
#include "server/TorvexServer.h"

namespace network_message_processor_impl {

using client_server_protocol::Response;
using client_server_protocol::RoomsByRoomIdsResponse;

Response *RoomsByRoomIdsRequestHandler::handle()
{
    Engine *const engine = server()->engine();
    UserToRoomRelationEngine *const relationEngine = engine->userToRoomRelationEngine();
    // Sorted and without repeats; the sender's own rooms only, so that nobody reads another's rooms by id.
    const FlatSet<qint64> ownRoomIds = relationEngine->roomIdsByUserId(userId());
    QList<qint64> roomIds;
    // Requested ids 7, 3, 7 with own rooms 3 and 5 leave only 3: the set drops the repeat, the
    // membership test drops 7.
    for (const qint64 roomId : FlatSet<qint64>(request().roomIds())) {
        if (ownRoomIds.contains(roomId))
            roomIds.append(roomId);
    }
    const RoomSet rooms = engine->roomEngine()->selectRoomsByRoomIds(roomIds);
    QList<UserToRoomRelation> relations;
    for (const Room &room : rooms) {
        for (const UserToRoomRelation &relation : relationEngine->selectUserToRoomRelationsByRoomId(room.roomId()))
            relations.append(relation);
    }
    // An id without a loaded room adds no memberships, since the loop above runs over the rooms
    // found.
    return new RoomsByRoomIdsResponse(request().requestId(), rooms, UserToRoomRelationSet(relations));
}

} // namespace network_message_processor_impl
