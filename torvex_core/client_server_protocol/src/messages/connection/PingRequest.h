#pragma once

#include "core/Request.h"

namespace client_server_protocol {

// Measures the round trip: the client's clock, and the round-trip time it measured for its previous ping.
class PingRequest final : public Request
{
public:
    PingRequest();
    PingRequest(qint32 requestId, qint64 clientTimestampUtcInMillis, qint16 previousRoundTripTimeInMillis);

    // The previous round-trip time is optional (0 when absent).
    static PingRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 clientTimestampUtcInMillis() const { return m_clientTimestampUtcInMillis; }
    qint16 previousRoundTripTimeInMillis() const { return m_previousRoundTripTimeInMillis; }

private:
    qint64 m_clientTimestampUtcInMillis = 0;
    qint16 m_previousRoundTripTimeInMillis = 0;
};

} // namespace client_server_protocol
