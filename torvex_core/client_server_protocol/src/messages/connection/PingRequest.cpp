/*
 * Carries the client's clock and its last measured round trip, both in milliseconds, behind the
 * request id. The round-trip item may be missing on reading but is written by toArgs in every
 * case, so a request read from a two-item list grows to the full form when written again.
 */
#include "messages/connection/PingRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

PingRequest::PingRequest()
    : Request(NetworkMessageType::PingRequest)
{
}

PingRequest::PingRequest(qint32 requestId, qint64 clientTimestampUtcInMillis, qint16 previousRoundTripTimeInMillis)
    : Request(NetworkMessageType::PingRequest, requestId)
    , m_clientTimestampUtcInMillis(clientTimestampUtcInMillis)
    , m_previousRoundTripTimeInMillis(previousRoundTripTimeInMillis)
{
}

PingRequest PingRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint64 clientTimestamp = 0;
    qint16 previousRoundTripTime = 0;
    // Two items, id and timestamp, are enough and leave the round trip at 0. A third item, once
    // present, must be readable as 16 bits, or the whole ping is refused.
    if (!(args.getInt32(0, &requestId) && args.getInt64(1, &clientTimestamp)
          && (args.count() <= 2 || args.getInt16(2, &previousRoundTripTime)))) {
        WRONG_ARGS_LOG.log(args);
        return PingRequest();
    }
    return PingRequest(requestId, clientTimestamp, previousRoundTripTime);
}

ArgList PingRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addInt64(m_clientTimestampUtcInMillis);
    // The 16-bit field holds at most 32767 ms, so a caller has to bring a longer round trip into
    // range before constructing the request.
    args.addInt16(m_previousRoundTripTimeInMillis);
    return args;
}

QString PingRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_clientTimestampUtcInMillis"), m_clientTimestampUtcInMillis);
    builder.addInt(QStringLiteral("m_previousRoundTripTimeInMillis"), m_previousRoundTripTimeInMillis);
    return builder.toString();
}

} // namespace client_server_protocol
