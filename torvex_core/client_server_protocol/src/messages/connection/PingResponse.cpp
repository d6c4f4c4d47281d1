/*
 * Returns the client's timestamp together with the server's, so that the sender can match its own
 * clock reading to the reply. The list holds request id, client time and server time, and the last
 * may be missing on reading.
 */
#include "messages/connection/PingResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

PingResponse::PingResponse()
    : Response(NetworkMessageType::PingResponse)
{
}

// The error stays in this object: toArgs doesn't write it, so a receiver sees only the id and the
// two timestamps.
PingResponse::PingResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::PingResponse, requestId, error)
{
}

PingResponse::PingResponse(qint32 requestId, qint64 clientTimestampUtcInMillis, qint64 serverTimestampUtcInMillis)
    : Response(NetworkMessageType::PingResponse, requestId, ResponseError())
    , m_clientTimestampUtcInMillis(clientTimestampUtcInMillis)
    , m_serverTimestampUtcInMillis(serverTimestampUtcInMillis)
{
}

PingResponse PingResponse::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint64 clientTimestamp = 0;
    qint64 serverTimestamp = 0;
    // A list of two items passes and leaves the server time at 0, which a reader should take as
    // absent and not as a clock value. With three or more items the third must be a readable
    // 64-bit number.
    if (!(args.getInt32(0, &requestId) && args.getInt64(1, &clientTimestamp)
          && (args.count() < 3 || args.getInt64(2, &serverTimestamp)))) {
        WRONG_ARGS_LOG.log(args);
        return PingResponse();
    }
    return PingResponse(requestId, clientTimestamp, serverTimestamp);
}

ArgList PingResponse::toArgs() const
{
    // Starts from an empty list and adds the id itself, because fromArgs expects the client time
    // directly at item 1, with no error item between.
    ArgList args;
    args.addInt32(requestId());
    args.addInt64(m_clientTimestampUtcInMillis);
    args.addInt64(m_serverTimestampUtcInMillis);
    return args;
}

QString PingResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_clientTimestampUtcInMillis"), m_clientTimestampUtcInMillis);
    builder.addInt64(QStringLiteral("m_serverTimestampUtcInMillis"), m_serverTimestampUtcInMillis);
    return builder.toString();
}

} // namespace client_server_protocol
