#pragma once

#include "core/Response.h"

namespace client_server_protocol {

// Answers a transmitted video frame with the server's clock, by which the sender measures its delays. It has no
// error item on the wire.
class TransmitSvcVideoFrameResponse final : public Response
{
public:
    TransmitSvcVideoFrameResponse();
    TransmitSvcVideoFrameResponse(qint32 requestId, qint64 serverUtcTimestampInMillis);

    static TransmitSvcVideoFrameResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 serverUtcTimestampInMillis() const { return m_serverUtcTimestampInMillis; }

private:
    qint64 m_serverUtcTimestampInMillis = 0;
};

} // namespace client_server_protocol
