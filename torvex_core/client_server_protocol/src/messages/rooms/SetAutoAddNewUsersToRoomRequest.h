#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Sets whether every new user becomes a member of the room.
class SetAutoAddNewUsersToRoomRequest final
    : public FieldsRequest<SetAutoAddNewUsersToRoomRequest, NetworkMessageType::SetAutoAddNewUsersToRoomRequest,
                           qint64, bool>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{.labels = {"m_roomId", "m_autoAddNewUsersToRoom"}};

    qint64 roomId() const { return field<0>(); }
    bool autoAddNewUsersToRoom() const { return field<1>(); }
};

} // namespace client_server_protocol
