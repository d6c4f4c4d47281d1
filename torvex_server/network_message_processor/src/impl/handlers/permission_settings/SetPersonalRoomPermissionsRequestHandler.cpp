/*
 * Passes the change to changeRelationProperties as a callback that overwrites one field of the
 * user's relation to the room, then turns the returned text into the response.
 */
#include "impl/handlers/permission_settings/SetPersonalRoomPermissionsRequestHandler.h"

#include "impl/handlers/rooms/RelationFlagRequestHandler.h"
#include "messages/permission_settings/SetPersonalRoomPermissionsResponse.h"

namespace network_message_processor_impl {

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetPersonalRoomPermissionsResponse;

Response *SetPersonalRoomPermissionsRequestHandler::handle()
{
    // The lambda captures this by reference, so it may run only while handle() is still running.
    const RoomPermissions &permissions = request().personalRoomPermissions();
    const QString errorText = changeRelationProperties(server(), request().userId(), request().roomId(),
                                                       [&permissions](UserToRoomRelationProperties &properties) {
                                                           properties.m_personalRoomPermissions = permissions;
                                                       });
    // Success is a null text, not an empty one: an empty but non-null string would be answered as
    // an error.
    return new SetPersonalRoomPermissionsResponse(
        request().requestId(), errorText.isNull() ? ResponseError() : ResponseError::commonError(errorText));
}

} // namespace network_message_processor_impl
