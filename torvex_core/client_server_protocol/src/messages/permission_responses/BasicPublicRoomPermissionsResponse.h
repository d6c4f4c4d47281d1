#pragma once

#include "core/FieldsReply.h"
#include "permissions/RoomPermissions.h"

namespace client_server_protocol {

// The basic permission set of public rooms. No error item travels: the request id, then the set's bytes (bytes that
// are no permission map refuse the list).
class BasicPublicRoomPermissionsResponse final
    : public FieldsReply<BasicPublicRoomPermissionsResponse,
                         NetworkMessageType::BasicPublicRoomPermissionsResponse, RoomPermissions>
{
public:
    using FieldsReply::FieldsReply;

    static constexpr FieldsForm<1> form{.labels = {"m_basicPublicRoomPermissions.toString()"}, .printsError = true};

    const RoomPermissions &basicPublicRoomPermissions() const { return field<0>(); }
};

} // namespace client_server_protocol
