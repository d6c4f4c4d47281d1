#pragma once

#include "core/FieldsEvent.h"
#include "permissions/RoomPermissions.h"

namespace client_server_protocol {

// The basic permissions of private rooms changed; sent to every session. Set bytes that are no permission map refuse
// the list; a null event prints its set (all Inherited) like any other.
class BasicPrivateRoomPermissionsChangedEvent final
    : public FieldsEvent<BasicPrivateRoomPermissionsChangedEvent,
                         NetworkMessageType::BasicPrivateRoomPermissionsChangedEvent, RoomPermissions>
{
public:
    using FieldsEvent::FieldsEvent;

    static constexpr FieldsForm<1> form{.labels = {"m_basicPrivateRoomPermissions.toString()"},
                                        .printsNullFlag = false};

    const RoomPermissions &basicPrivateRoomPermissions() const { return field<0>(); }
};

} // namespace client_server_protocol
