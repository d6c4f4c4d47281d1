#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Tells whether the user of the session is idle at the client.
class SetIdleStateRequest final
    : public FieldsRequest<SetIdleStateRequest, NetworkMessageType::SetIdleStateRequest, bool>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{.labels = {"m_isIdleState"}, .printsRequestId = true};

    bool isIdleState() const { return field<0>(); }
};

} // namespace client_server_protocol
