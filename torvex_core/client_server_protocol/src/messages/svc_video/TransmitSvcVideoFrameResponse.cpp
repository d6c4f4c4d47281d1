/*
 * Turns the answer to a transmitted video frame into an argument list, back again, and into debug
 * text. The list is the request id followed by the server time in milliseconds.
 */
#include "messages/svc_video/TransmitSvcVideoFrameResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

TransmitSvcVideoFrameResponse::TransmitSvcVideoFrameResponse()
    : Response(NetworkMessageType::TransmitSvcVideoFrameResponse)
{
}

// This constructor takes no error: it hands a default-built ResponseError to the base.
TransmitSvcVideoFrameResponse::TransmitSvcVideoFrameResponse(qint32 requestId, qint64 serverUtcTimestampInMillis)
    : Response(NetworkMessageType::TransmitSvcVideoFrameResponse, requestId, ResponseError())
    , m_serverUtcTimestampInMillis(serverUtcTimestampInMillis)
{
}

TransmitSvcVideoFrameResponse TransmitSvcVideoFrameResponse::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    // Needs 64 bits, as present-day UTC times in milliseconds, about 1.7 trillion, are far beyond
    // the 32-bit limit of about 2.1 billion.
    qint64 serverUtcTimestampInMillis = 0;
    if (!(args.getInt32(0, &requestId) && args.getInt64(1, &serverUtcTimestampInMillis))) {
        WRONG_ARGS_LOG.log(args);
        return TransmitSvcVideoFrameResponse();
    }
    return TransmitSvcVideoFrameResponse(requestId, serverUtcTimestampInMillis);
}

ArgList TransmitSvcVideoFrameResponse::toArgs() const
{
    // Request 7 answered at 1700000000000 travels as just those two numbers, and fromArgs expects
    // the time at index 1.
    ArgList args;
    args.addInt32(requestId());
    args.addInt64(m_serverUtcTimestampInMillis);
    return args;
}

QString TransmitSvcVideoFrameResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_serverUtcTimestampInMillis"), m_serverUtcTimestampInMillis);
    return builder.toString();
}

} // namespace client_server_protocol
