/*
 * Renames a room by reading it, building a new value with the requested name and storing that in
 * its place.
 */
#include "impl/handlers/rooms/RenamePublicRoomRequestHandler.h"

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "RoomEngine.h"
#include "messages/rooms/RenamePublicRoomResponse.h"
#include "rooms/Room.h"
#include "server/TorvexServer.h"
#include "services/ServerClock.h"

namespace network_message_processor_impl {

using client_server_protocol::RenamePublicRoomResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

Response *RenamePublicRoomRequestHandler::handle()
{
    const qint64 roomId = request().roomId();
    RoomEngine *const roomEngine = server()->engine()->roomEngine();
    // Needed for more than the existence check: the update below takes the unchanged parts from
    // it.
    const Room room = roomEngine->findRoomByRoomId(roomId);
    if (room.isNull()) {
        return new RenamePublicRoomResponse(request().requestId(),
                                            ResponseError::commonError(roomNotFoundErrorText(roomId)));
    }
    // The update is given a whole room, so type, properties and creation time must be carried over
    // or they would be lost. Only the name and the time of the last change are new.
    roomEngine->updateRoom(Room(roomId, room.roomType(), request().roomName(), room.properties(),
                                room.createdUtcMillis(), ServerClock::utcMillis()));
    return new RenamePublicRoomResponse(request().requestId(), ResponseError());
}

} // namespace network_message_processor_impl
