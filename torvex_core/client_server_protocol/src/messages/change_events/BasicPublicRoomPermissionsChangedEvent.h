#pragma once

#include "messages/change_events/BasicPermissionsChangedEvent.h"
#include "permissions/RoomPermissions.h"

namespace client_server_protocol {

// The basic permissions of public rooms changed; sent to every session.
class BasicPublicRoomPermissionsChangedEvent final
    : public BasicPermissionsChangedEvent<BasicPublicRoomPermissionsChangedEvent,
                                          NetworkMessageType::BasicPublicRoomPermissionsChangedEvent, RoomPermissions>
{
public:
    using BasicPermissionsChangedEvent::BasicPermissionsChangedEvent;

    static constexpr const char *permissionsLabel = "m_basicPublicRoomPermissions.toString()";

    const RoomPermissions &basicPublicRoomPermissions() const { return permissions(); }
};

} // namespace client_server_protocol
