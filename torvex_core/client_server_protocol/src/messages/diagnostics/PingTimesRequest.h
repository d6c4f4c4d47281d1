#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Asks for the most recent ping times of the users' sessions, at most the given number per session.
class PingTimesRequest final : public FieldsRequest<PingTimesRequest, NetworkMessageType::PingTimesRequest, qint32>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<1> form{.labels = {"m_maxPingTimesCount"}, .printsRequestId = true};

    qint32 maxPingTimesCount() const { return field<0>(); }
};

} // namespace client_server_protocol
