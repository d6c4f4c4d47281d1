/*
 * Creates a public room with the sender as its first and only member, then reads it back to decide
 * between the new id and an error.
 */
#include "impl/handlers/rooms/CreatePublicRoomRequestHandler.h"

#include "Engine.h"
#include "RoomEngine.h"
#include "messages/created_ids/CreatePublicRoomResponse.h"
#include "rooms/Room.h"
#include "server/TorvexServer.h"
#include "services/ServerClock.h"
#include "sets/UserToRoomRelationSet.h"

namespace network_message_processor_impl {

using client_server_protocol::CreatePublicRoomResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

Response *CreatePublicRoomRequestHandler::handle()
{
    const qint32 requestId = request().requestId();
    // Only a name of no characters is refused; one made of spaces passes.
    if (request().roomName().isEmpty())
        return new CreatePublicRoomResponse(requestId,
                                            ResponseError::commonError(QStringLiteral("Room name is empty.")));
    RoomEngine *const roomEngine = server()->engine()->roomEngine();
    // One reading of the clock serves both times of the room, so a new room's creation and last
    // change are equal.
    const qint64 now = ServerClock::utcMillis();
    const qint64 roomId = roomEngine->nextRoomId();
    UserToRoomRelationProperties creatorProperties;
    creatorProperties.m_isModerator = true;
    // The creator's membership goes in with the room, so no separate call is needed to add it.
    roomEngine->createRoom(Room(roomId, RoomType::Public, request().roomName(), RoomProperties(), now, now),
                           UserToRoomRelationSet({UserToRoomRelation(userId(), roomId, creatorProperties)}));
    // The lookup is what tells a stored room from a failed creation; the id alone, drawn
    // beforehand, proves nothing.
    if (roomEngine->findRoomByRoomId(roomId).isNull()) {
        return new CreatePublicRoomResponse(
            requestId, ResponseError::commonError(QStringLiteral("Cannot create room in database.")));
    }
    return new CreatePublicRoomResponse(requestId, roomId);
}

} // namespace network_message_processor_impl
