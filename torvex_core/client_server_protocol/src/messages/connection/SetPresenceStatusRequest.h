#pragma once

#include "core/FieldsRequest.h"
#include "values/PresenceStatus.h"

namespace client_server_protocol {

// Sets the presence that the user chose for the session.
class SetPresenceStatusRequest final
    : public FieldsRequest<SetPresenceStatusRequest, NetworkMessageType::SetPresenceStatusRequest, PresenceStatus>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{.labels = {"m_presenceStatus.name()"}, .printsRequestId = true};

    PresenceStatus presenceStatus() const { return field<0>(); }
};

} // namespace client_server_protocol
