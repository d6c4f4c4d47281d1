#pragma once

#include "ServerPropertyEngine.h"
#include "impl/handlers/permission_settings/BasicPermissionsRequestHandler.h"
#include "messages/permission_responses/BasicPublicRoomPermissionsResponse.h"
#include "messages/permissions/BasicPublicRoomPermissionsRequest.h"

namespace network_message_processor_impl {

// The permissions of every member of every public room.
class BasicPublicRoomPermissionsRequestHandler final
    : public BasicPermissionsRequestHandler<client_server_protocol::BasicPublicRoomPermissionsRequest,
                                            client_server_protocol::BasicPublicRoomPermissionsResponse, RoomPermissions,
                                            &ServerPropertyEngine::basicPublicRoomPermissions>
{
public:
    using BasicPermissionsRequestHandler::BasicPermissionsRequestHandler;
};

} // namespace network_message_processor_impl
