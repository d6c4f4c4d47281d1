/*
 * Declares a request of a room id and a flag, held by the base template and read by position.
 */
#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Sets whether users may add themselves to the room.
class SetCanUsersSelfAddToRoomRequest final
    : public FieldsRequest<SetCanUsersSelfAddToRoomRequest, NetworkMessageType::SetCanUsersSelfAddToRoomRequest,
                           qint64, bool>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{.labels = {"m_roomId", "m_canUsersSelfAddToRoom"}};

    qint64 roomId() const { return field<0>(); }
    // Carries the wanted value itself rather than a toggle, so repeating the request asks for the
    // same state.
    bool canUsersSelfAddToRoom() const { return field<1>(); }
};

} // namespace client_server_protocol
