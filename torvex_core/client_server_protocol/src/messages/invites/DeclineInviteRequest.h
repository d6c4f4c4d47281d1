/*
 * Carries the same two ids as AcceptInviteRequest, under a message type of its own.
 */
#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Declines the sender's invitation into the room.
class DeclineInviteRequest final
    : public FieldsRequest<DeclineInviteRequest, NetworkMessageType::DeclineInviteRequest, qint64, qint64>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{.labels = {"m_roomId", "m_senderUserId"}, .printsRequestId = true};

    // The index is the field's place after the request id, so field 0 is the room.
    qint64 roomId() const { return field<0>(); }
    qint64 senderUserId() const { return field<1>(); }
};

} // namespace client_server_protocol
