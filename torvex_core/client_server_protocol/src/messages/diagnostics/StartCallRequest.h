#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Starts a call to another user in a room; the caller names the call with bytes of its choice.
class StartCallRequest final
    : public FieldsRequest<StartCallRequest, NetworkMessageType::StartCallRequest, QByteArray, qint64, qint64>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<3> form{.labels = {"m_callId", "m_roomId", "m_calleeUserId"},
                                        .printsRequestId = true,
                                        .hexFields = {0}};

    const QByteArray &callId() const { return field<0>(); }
    qint64 roomId() const { return field<1>(); }
    qint64 calleeUserId() const { return field<2>(); }
};

} // namespace client_server_protocol
