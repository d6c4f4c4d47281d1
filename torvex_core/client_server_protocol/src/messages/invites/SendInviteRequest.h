/*
 * Declares a request of two 64-bit ids, the room first, whose labels and accessors follow the
 * order of the template arguments.
 */
#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Invites the recipient into the room.
class SendInviteRequest final
    : public FieldsRequest<SendInviteRequest, NetworkMessageType::SendInviteRequest, qint64, qint64>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{.labels = {"m_roomId", "m_recipientUserId"}, .printsRequestId = true};

    // Both fields are qint64, so swapped indexes would still compile.
    qint64 roomId() const { return field<0>(); }
    qint64 recipientUserId() const { return field<1>(); }
};

} // namespace client_server_protocol
