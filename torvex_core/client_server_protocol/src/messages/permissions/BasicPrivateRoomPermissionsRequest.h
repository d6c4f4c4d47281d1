#pragma once

#include "core/IdOnlyRequest.h"

namespace client_server_protocol {

// Asks for the basic permissions of every private room.
class BasicPrivateRoomPermissionsRequest final
    : public IdOnlyRequest<BasicPrivateRoomPermissionsRequest, NetworkMessageType::BasicPrivateRoomPermissionsRequest>
{
public:
    using IdOnlyRequest::IdOnlyRequest;
};

} // namespace client_server_protocol
