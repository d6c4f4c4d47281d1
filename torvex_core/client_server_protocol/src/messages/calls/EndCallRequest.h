#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Ends a call, or declines or cancels it before it is answered. The call id is the calling client's choice and
// opaque here.
class EndCallRequest final : public FieldsRequest<EndCallRequest, NetworkMessageType::EndCallRequest, QByteArray>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{.labels = {"m_callId"}, .printsRequestId = true, .hexFields = {0}};

    const QByteArray &callId() const { return field<0>(); }
};

} // namespace client_server_protocol
