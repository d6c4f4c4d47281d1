#pragma once

#include "ServerPropertyEngine.h"
#include "impl/handlers/permission_settings/BasicPermissionsRequestHandler.h"
#include "messages/permission_responses/BasicGlobalPermissionsResponse.h"
#include "messages/permissions/BasicGlobalPermissionsRequest.h"

namespace network_message_processor_impl {

// The server-wide permissions of every user.
class BasicGlobalPermissionsRequestHandler final
    : public BasicPermissionsRequestHandler<client_server_protocol::BasicGlobalPermissionsRequest,
                                            client_server_protocol::BasicGlobalPermissionsResponse, GlobalPermissions,
                                            &ServerPropertyEngine::basicGlobalPermissions>
{
public:
    using BasicPermissionsRequestHandler::BasicPermissionsRequestHandler;
};

} // namespace network_message_processor_impl
