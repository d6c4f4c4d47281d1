#pragma once

#include "core/FieldsRequest.h"
#include "permissions/RoomPermissions.h"

namespace client_server_protocol {

// Replaces the permissions specific to one room (kept with the room).
// Permission bytes that are no permission map refuse the request.
class SetSpecificRoomPermissionsRequest final
    : public FieldsRequest<SetSpecificRoomPermissionsRequest, NetworkMessageType::SetSpecificRoomPermissionsRequest,
                           qint64, RoomPermissions>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{.labels = {"m_roomId", "m_specificRoomPermissions.toString()"}};

    qint64 roomId() const { return field<0>(); }
    const RoomPermissions &specificRoomPermissions() const { return field<1>(); }
};

} // namespace client_server_protocol
