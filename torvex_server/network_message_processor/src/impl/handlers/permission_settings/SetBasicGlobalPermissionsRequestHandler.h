#pragma once

#include "ServerPropertyEngine.h"
#include "impl/handlers/permission_settings/SetBasicPermissionsRequestHandler.h"
#include "messages/permissions/SetBasicGlobalPermissionsRequest.h"
#include "messages/permissions/SetBasicGlobalPermissionsResponse.h"

namespace network_message_processor_impl {

// Replaces the server-wide permissions of every user.
class SetBasicGlobalPermissionsRequestHandler final
    : public SetBasicPermissionsRequestHandler<
          client_server_protocol::SetBasicGlobalPermissionsRequest,
          client_server_protocol::SetBasicGlobalPermissionsResponse, GlobalPermissions,
          &ServerPropertyEngine::setBasicGlobalPermissions,
          &client_server_protocol::SetBasicGlobalPermissionsRequest::basicGlobalPermissions>
{
public:
    using SetBasicPermissionsRequestHandler::SetBasicPermissionsRequestHandler;
};

} // namespace network_message_processor_impl
