#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Asks for a new Web API access token for a user, valid until the given time.
class RenewWebApiAccessTokenRequest final
    : public FieldsRequest<RenewWebApiAccessTokenRequest, NetworkMessageType::RenewWebApiAccessTokenRequest, qint64,
                           qint64>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{.labels = {"m_targetUserId", "m_expireUtcInMillis"}, .printsRequestId = true};

    qint64 targetUserId() const { return field<0>(); }
    qint64 expireUtcInMillis() const { return field<1>(); }
};

} // namespace client_server_protocol
