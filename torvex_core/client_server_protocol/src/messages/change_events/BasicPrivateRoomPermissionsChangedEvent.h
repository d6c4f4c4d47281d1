#pragma once

#include "messages/change_events/BasicPermissionsChangedEvent.h"
#include "permissions/RoomPermissions.h"

namespace client_server_protocol {

// The basic permissions of private rooms changed; sent to every session.
class BasicPrivateRoomPermissionsChangedEvent final
    : public BasicPermissionsChangedEvent<BasicPrivateRoomPermissionsChangedEvent,
                                          NetworkMessageType::BasicPrivateRoomPermissionsChangedEvent, RoomPermissions>
{
public:
    using BasicPermissionsChangedEvent::BasicPermissionsChangedEvent;

    static constexpr const char *permissionsLabel = "m_basicPrivateRoomPermissions.toString()";

    const RoomPermissions &basicPrivateRoomPermissions() const { return permissions(); }
};

} // namespace client_server_protocol
