#pragma once

#include "protocol/NetworkMessage.h"

namespace torvex_server_control_protocol {

// Reads its items in wire order; a missing item or another tag gives the null message of its type after a
// "Wrong args:" line. Items after the listed ones are ignored.
class PingResponse : public Response
{
public:
    PingResponse();
    PingResponse(qint32 requestId, qint64 clientTimestampUtcMillis);
    explicit PingResponse(const ArgList &args);

    qint64 clientTimestampUtcMillis() const { return m_clientTimestampUtcMillis; }
    ArgList toArgs() const override;
    QString toString() const override;

private:
    qint64 m_clientTimestampUtcMillis = 0;
};

} // namespace torvex_server_control_protocol
