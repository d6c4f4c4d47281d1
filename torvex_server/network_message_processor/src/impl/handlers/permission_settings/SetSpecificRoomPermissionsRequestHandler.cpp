/*
 * Reads the room, changes one field in a copy of its properties and gives the engine a whole new
 * Room under the same id. An unknown id is answered with an error and nothing is written.
 */
#include "impl/handlers/permission_settings/SetSpecificRoomPermissionsRequestHandler.h"

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "RoomEngine.h"
#include "messages/permission_settings/SetSpecificRoomPermissionsResponse.h"
#include "rooms/Room.h"
#include "server/TorvexServer.h"
#include "services/ServerClock.h"

namespace network_message_processor_impl {

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetSpecificRoomPermissionsResponse;

Response *SetSpecificRoomPermissionsRequestHandler::handle()
{
    const qint64 roomId = request().roomId();
    RoomEngine *const roomEngine = server()->engine()->roomEngine();
    const Room room = roomEngine->findRoomByRoomId(roomId);
    if (room.isNull()) {
        return new SetSpecificRoomPermissionsResponse(request().requestId(),
                                                      ResponseError::commonError(roomNotFoundErrorText(roomId)));
    }
    // The copy keeps the other room properties at their stored values, because updateRoom receives
    // the full set and not a difference.
    RoomProperties properties = room.properties();
    properties.m_specificRoomPermissions = request().specificRoomPermissions();
    // Type, name and creation time come from the room just read; only the last timestamp is taken
    // from the clock.
    roomEngine->updateRoom(
        Room(roomId, room.roomType(), room.roomName(), properties, room.createdUtcMillis(), ServerClock::utcMillis()));
    return new SetSpecificRoomPermissionsResponse(request().requestId(), ResponseError());
}

} // namespace network_message_processor_impl
