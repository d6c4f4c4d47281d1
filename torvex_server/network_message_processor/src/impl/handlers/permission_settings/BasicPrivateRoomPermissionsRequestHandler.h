#pragma once

#include "ServerPropertyEngine.h"
#include "impl/handlers/permission_settings/BasicPermissionsRequestHandler.h"
#include "messages/permission_responses/BasicPrivateRoomPermissionsResponse.h"
#include "messages/permissions/BasicPrivateRoomPermissionsRequest.h"

namespace network_message_processor_impl {

// The permissions of both members of every private room.
class BasicPrivateRoomPermissionsRequestHandler final
    : public BasicPermissionsRequestHandler<client_server_protocol::BasicPrivateRoomPermissionsRequest,
                                            client_server_protocol::BasicPrivateRoomPermissionsResponse,
                                            RoomPermissions, &ServerPropertyEngine::basicPrivateRoomPermissions>
{
public:
    using BasicPermissionsRequestHandler::BasicPermissionsRequestHandler;
};

} // namespace network_message_processor_impl
