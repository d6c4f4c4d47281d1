#pragma once

#include "core/FieldsReply.h"
#include "permissions/RoomPermissions.h"

namespace client_server_protocol {

// The basic permission set of private rooms. No error item travels: the request id, then the set's bytes (bytes that
// are no permission map refuse the list).
class BasicPrivateRoomPermissionsResponse final
    : public FieldsReply<BasicPrivateRoomPermissionsResponse,
                         NetworkMessageType::BasicPrivateRoomPermissionsResponse, RoomPermissions>
{
public:
    using FieldsReply::FieldsReply;

    static constexpr FieldsForm<1> form{.labels = {"m_basicPrivateRoomPermissions.toString()"}, .printsError = true};

    const RoomPermissions &basicPrivateRoomPermissions() const { return field<0>(); }
};

} // namespace client_server_protocol
