/*
 * Declares a request of a room id and a flag, held by the base template and read by position.
 */
#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Sets whether members may leave the room by themselves.
class SetCanUsersSelfRemoveFromRoomRequest final
    : public FieldsRequest<SetCanUsersSelfRemoveFromRoomRequest,
                           NetworkMessageType::SetCanUsersSelfRemoveFromRoomRequest, qint64, bool>
{
public:
    using FieldsRequest::FieldsRequest;

    // The field types equal those of SetCanUsersSelfAddToRoomRequest, so the message type and this
    // second label tell the two apart.
    static constexpr FieldsForm<2> form{.labels = {"m_roomId", "m_canUsersSelfRemoveFromRoom"}};

    qint64 roomId() const { return field<0>(); }
    bool canUsersSelfRemoveFromRoom() const { return field<1>(); }
};

} // namespace client_server_protocol
