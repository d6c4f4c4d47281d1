/*
 * Carries the room and the inviting user as two 64-bit ids behind the request id.
 */
#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Accepts the sender's invitation into the room.
class AcceptInviteRequest final
    : public FieldsRequest<AcceptInviteRequest, NetworkMessageType::AcceptInviteRequest, qint64, qint64>
{
public:
    using FieldsRequest::FieldsRequest;

    // Labels follow the order of the template's field types; both are qint64, so a swap would
    // still compile.
    static constexpr FieldsForm<2> form{.labels = {"m_roomId", "m_senderUserId"}, .printsRequestId = true};

    qint64 roomId() const { return field<0>(); }
    qint64 senderUserId() const { return field<1>(); }
};

} // namespace client_server_protocol
