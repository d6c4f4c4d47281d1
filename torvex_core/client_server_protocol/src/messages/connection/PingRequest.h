#pragma once

#include "core/FieldsRequest.h"

namespace client_server_protocol {

// Measures the round trip: the client's clock, and the round-trip time it measured for its previous ping. The
// previous round-trip time is optional (0 when absent).
class PingRequest final : public FieldsRequest<PingRequest, NetworkMessageType::PingRequest, qint64, qint16>
{
public:
    using FieldsRequest::FieldsRequest;

    static constexpr FieldsForm<2> form{.labels = {"m_clientTimestampUtcInMillis", "m_previousRoundTripTimeInMillis"},
                                        .printsRequestId = true,
                                        .lastFieldOptional = true};

    qint64 clientTimestampUtcInMillis() const { return field<0>(); }
    qint16 previousRoundTripTimeInMillis() const { return field<1>(); }
};

} // namespace client_server_protocol
