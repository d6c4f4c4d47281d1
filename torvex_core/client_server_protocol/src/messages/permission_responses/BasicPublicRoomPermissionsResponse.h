#pragma once

#include "messages/permission_responses/BasicPermissionsResponse.h"
#include "permissions/RoomPermissions.h"

namespace client_server_protocol {

// The basic permission set of public rooms.
class BasicPublicRoomPermissionsResponse final
    : public BasicPermissionsResponse<BasicPublicRoomPermissionsResponse,
                                      NetworkMessageType::BasicPublicRoomPermissionsResponse, RoomPermissions>
{
public:
    using BasicPermissionsResponse::BasicPermissionsResponse;

    static constexpr const char *permissionsLabel = "m_basicPublicRoomPermissions.toString()";

    const RoomPermissions &basicPublicRoomPermissions() const { return permissions(); }
};

} // namespace client_server_protocol
