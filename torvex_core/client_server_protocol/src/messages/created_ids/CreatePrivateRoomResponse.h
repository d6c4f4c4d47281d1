#pragma once

#include "core/IdResponse.h"

namespace client_server_protocol {

// The id of the private room that the request created (or found), or -1 after an error. The id is optional on the wire.
class CreatePrivateRoomResponse final
    : public IdResponse<CreatePrivateRoomResponse, NetworkMessageType::CreatePrivateRoomResponse>
{
public:
    using IdResponse::IdResponse;

    static constexpr IdResponseForm form{.label = "m_createdRoomId", .nullId = -1, .idIsOptional = true};

    qint64 createdRoomId() const { return id(); }
};

} // namespace client_server_protocol
