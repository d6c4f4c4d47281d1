/*
 * Declares a request of two ids that the base template holds and the accessors read by position.
 */
#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Adds a user to a public room.
class AddUserToPublicRoomRequest final
    : public FieldsRequest<AddUserToPublicRoomRequest, NetworkMessageType::AddUserToPublicRoomRequest, qint64, qint64>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{.labels = {"m_userId", "m_roomId"}};

    // Both fields are qint64, so swapped indexes would still compile.
    qint64 userId() const { return field<0>(); }
    qint64 roomId() const { return field<1>(); }
};

} // namespace client_server_protocol
