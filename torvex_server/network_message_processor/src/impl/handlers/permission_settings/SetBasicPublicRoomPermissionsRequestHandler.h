#pragma once

#include "ServerPropertyEngine.h"
#include "impl/handlers/permission_settings/SetBasicPermissionsRequestHandler.h"
#include "messages/permissions/SetBasicPublicRoomPermissionsRequest.h"
#include "messages/permissions/SetBasicPublicRoomPermissionsResponse.h"

namespace network_message_processor_impl {

// Replaces the permissions of every member of every public room.
class SetBasicPublicRoomPermissionsRequestHandler final
    : public SetBasicPermissionsRequestHandler<
          client_server_protocol::SetBasicPublicRoomPermissionsRequest,
          client_server_protocol::SetBasicPublicRoomPermissionsResponse, RoomPermissions,
          &ServerPropertyEngine::setBasicPublicRoomPermissions,
          &client_server_protocol::SetBasicPublicRoomPermissionsRequest::basicPublicRoomPermissions>
{
public:
    using SetBasicPermissionsRequestHandler::SetBasicPermissionsRequestHandler;
};

} // namespace network_message_processor_impl
