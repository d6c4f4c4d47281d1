#pragma once

#include "core/IdOnlyRequest.h"

namespace client_server_protocol {

// Asks for the basic global permissions, which apply to every user.
class BasicGlobalPermissionsRequest final
    : public IdOnlyRequest<BasicGlobalPermissionsRequest, NetworkMessageType::BasicGlobalPermissionsRequest>
{
public:
    using IdOnlyRequest::IdOnlyRequest;
};

} // namespace client_server_protocol
