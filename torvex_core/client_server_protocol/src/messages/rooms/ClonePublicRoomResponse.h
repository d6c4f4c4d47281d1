#pragma once

#include "core/IdResponse.h"

namespace client_server_protocol {

// The outcome of cloning a public room: the new room's id, or -1 when no room was created.
class ClonePublicRoomResponse final
    : public IdResponse<ClonePublicRoomResponse, NetworkMessageType::ClonePublicRoomResponse>
{
public:
    using IdResponse::IdResponse;

    static constexpr IdResponseForm form{.label = "m_createdRoomId"};

    qint64 createdRoomId() const { return id(); }
};

} // namespace client_server_protocol
