#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Deletes a room with its messages and memberships.
class DeleteRoomRequest final : public FieldsRequest<DeleteRoomRequest, NetworkMessageType::DeleteRoomRequest, qint64>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{.labels = {"m_roomId"}};

    qint64 roomId() const { return field<0>(); }
};

} // namespace client_server_protocol
