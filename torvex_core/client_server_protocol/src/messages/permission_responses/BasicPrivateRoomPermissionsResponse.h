#pragma once

#include "messages/permission_responses/BasicPermissionsResponse.h"
#include "permissions/RoomPermissions.h"

namespace client_server_protocol {

// The basic permission set of private rooms.
class BasicPrivateRoomPermissionsResponse final
    : public BasicPermissionsResponse<BasicPrivateRoomPermissionsResponse,
                                      NetworkMessageType::BasicPrivateRoomPermissionsResponse, RoomPermissions>
{
public:
    using BasicPermissionsResponse::BasicPermissionsResponse;

    static constexpr const char *permissionsLabel = "m_basicPrivateRoomPermissions.toString()";

    const RoomPermissions &basicPrivateRoomPermissions() const { return permissions(); }
};

} // namespace client_server_protocol
