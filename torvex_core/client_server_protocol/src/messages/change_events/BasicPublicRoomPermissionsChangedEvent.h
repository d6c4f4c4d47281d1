#pragma once

#include "core/FieldsEvent.h"
#include "permissions/RoomPermissions.h"

namespace client_server_protocol {

// The basic permissions of public rooms changed; sent to every session. Set bytes that are no permission map refuse the
// list; a null event prints its set (all Inherited) like any other.
class BasicPublicRoomPermissionsChangedEvent final
    : public FieldsEvent<BasicPublicRoomPermissionsChangedEvent,
                         NetworkMessageType::BasicPublicRoomPermissionsChangedEvent, RoomPermissions>
{
public:
    using FieldsEvent::FieldsEvent;

    static constexpr FieldsForm<1> form{.labels = {"m_basicPublicRoomPermissions.toString()"}, .printsNullFlag = false};

    const RoomPermissions &basicPublicRoomPermissions() const { return field<0>(); }
};

} // namespace client_server_protocol
