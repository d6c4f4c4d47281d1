/*
 * Carries a request id and a client timestamp as a 32-bit and a 64-bit item. toArgs adds them in
 * the order in which the list constructor reads them by index.
 */
#include "protocol/PingResponse.h"

#include "core/WrongArgsLog.h"

namespace torvex_server_control_protocol {

PingResponse::PingResponse() : Response(NetworkMessageType::PingResponse, 0, true) {}

PingResponse::PingResponse(qint32 requestId, qint64 clientTimestampUtcMillis)
    : Response(NetworkMessageType::PingResponse, requestId, false),
      m_clientTimestampUtcMillis(clientTimestampUtcMillis) {}

// Only the assignment from the two-value constructor clears the null flag; if either read fails,
// id and timestamp both stay 0.
PingResponse::PingResponse(const ArgList &args) : PingResponse()
{
    qint32 requestId = 0;
    qint64 timestamp = 0;
    if (args.getInt32(0, &requestId) && args.getInt64(1, &timestamp))
        *this = PingResponse(requestId, timestamp);
    else
        WRONG_ARGS_LOG.log(args);
}

ArgList PingResponse::toArgs() const
{
    ArgList args;
    args.addInt32(m_requestId);
    args.addInt64(m_clientTimestampUtcMillis);
    return args;
}

QString PingResponse::toString() const
{
    return bracketed(QStringLiteral("m_requestId=%1, m_clientTimestampUtcMillis=%2")
                         .arg(m_requestId).arg(m_clientTimestampUtcMillis));
}

} // namespace torvex_server_control_protocol
