#pragma once

#include "core/Response.h"

namespace client_server_protocol {

// Echoes the client's clock with the server's. Carries no error item on the wire: read back, the error is
// always NoError.
class PingResponse final : public Response
{
public:
    PingResponse();
    // Both time stamps 0.
    PingResponse(qint32 requestId, const ResponseError &error);
    PingResponse(qint32 requestId, qint64 clientTimestampUtcInMillis, qint64 serverTimestampUtcInMillis);

    // The server time stamp is optional (0 when absent).
    static PingResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 clientTimestampUtcInMillis() const { return m_clientTimestampUtcInMillis; }
    qint64 serverTimestampUtcInMillis() const { return m_serverTimestampUtcInMillis; }

private:
    qint64 m_clientTimestampUtcInMillis = 0;
    qint64 m_serverTimestampUtcInMillis = 0;
};

} // namespace client_server_protocol
