/*
 * Defines a request that carries one RoomPermissions value as its single field; the class holds
 * only a label and a named accessor, and the rest is inherited from FieldsRequest.
 */
#pragma once

#include "core/FieldsRequest.h"
#include "permissions/RoomPermissions.h"

namespace client_server_protocol {

// Replaces the basic permissions of every public room.
class SetBasicPublicRoomPermissionsRequest final
    : public FieldsRequest<SetBasicPublicRoomPermissionsRequest,
                           NetworkMessageType::SetBasicPublicRoomPermissionsRequest, RoomPermissions>
{
public:
    using FieldsRequest::FieldsRequest;

    // The label belongs to field 0, the same position the accessor below reads.
    static constexpr FieldsForm<1> form{.labels = {"m_basicPublicRoomPermissions.toString()"}};

    const RoomPermissions &basicPublicRoomPermissions() const { return field<0>(); }
};

} // namespace client_server_protocol
