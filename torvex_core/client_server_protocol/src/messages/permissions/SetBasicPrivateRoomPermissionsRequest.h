/*
 * Defines a request that carries one RoomPermissions value and adds no reading, writing or
 * printing code of its own, so FieldsRequest supplies that behaviour.
 */
#pragma once

#include "core/FieldsRequest.h"
#include "permissions/RoomPermissions.h"

namespace client_server_protocol {

// Replaces the basic permissions of every private room.
class SetBasicPrivateRoomPermissionsRequest final
    : public FieldsRequest<SetBasicPrivateRoomPermissionsRequest,
                           NetworkMessageType::SetBasicPrivateRoomPermissionsRequest, RoomPermissions>
{
public:
    using FieldsRequest::FieldsRequest;

    // One label for the one field type passed to the base; another field would need its own label
    // and a larger count.
    static constexpr FieldsForm<1> form{.labels = {"m_basicPrivateRoomPermissions.toString()"}};

    const RoomPermissions &basicPrivateRoomPermissions() const { return field<0>(); }
};

} // namespace client_server_protocol
