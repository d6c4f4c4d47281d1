#pragma once

#include "core/IdOnlyRequest.h"

namespace client_server_protocol {

// Asks for the basic permissions of every public room.
class BasicPublicRoomPermissionsRequest final
    : public IdOnlyRequest<BasicPublicRoomPermissionsRequest, NetworkMessageType::BasicPublicRoomPermissionsRequest>
{
public:
    using IdOnlyRequest::IdOnlyRequest;
};

} // namespace client_server_protocol
