#pragma once

#include "core/IdResponse.h"

namespace client_server_protocol {

// The id of the public room that the request created, or -1 after an error.
class CreatePublicRoomResponse final
    : public IdResponse<CreatePublicRoomResponse, NetworkMessageType::CreatePublicRoomResponse>
{
public:
    using IdResponse::IdResponse;

    static constexpr IdResponseForm form{.label = "m_createdRoomId"};

    qint64 createdRoomId() const { return id(); }
};

} // namespace client_server_protocol
