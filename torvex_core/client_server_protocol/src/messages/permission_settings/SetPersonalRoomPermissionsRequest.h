#pragma once

#include "core/FieldsRequest.h"
#include "permissions/RoomPermissions.h"

namespace client_server_protocol {

// Replaces the personal permissions that a user has in one room (kept with the user's relation to the room).
// Permission bytes that are no permission map refuse the request.
class SetPersonalRoomPermissionsRequest final
    : public FieldsRequest<SetPersonalRoomPermissionsRequest, NetworkMessageType::SetPersonalRoomPermissionsRequest,
                           qint64, qint64, RoomPermissions>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<3> form{.labels = {"m_userId", "m_roomId", "m_personalRoomPermissions.toString()"},
                                        .printOrder = {1, 0, 2}};

    qint64 userId() const { return field<0>(); }
    qint64 roomId() const { return field<1>(); }
    const RoomPermissions &personalRoomPermissions() const { return field<2>(); }
};

} // namespace client_server_protocol
