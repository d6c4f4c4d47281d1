/*
 * Carries the request for recent ping times, with the largest number wanted as its one field after
 * the request id. The number is stored, sent and read back unchanged, so zero and negative values
 * reach the receiver too.
 */
#include "messages/diagnostics/PingTimesRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

PingTimesRequest::PingTimesRequest()
    : Request(NetworkMessageType::PingTimesRequest)
{
}

PingTimesRequest::PingTimesRequest(qint32 requestId, qint32 maxPingTimesCount)
    : Request(NetworkMessageType::PingTimesRequest, requestId)
    , m_maxPingTimesCount(maxPingTimesCount)
{
}

PingTimesRequest PingTimesRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint32 maxPingTimesCount = 0;
    // The && stops at the first unreadable item, so the count is not tried after a bad request id.
    // Either failure logs the whole list.
    if (!(args.getInt32(0, &requestId) && args.getInt32(1, &maxPingTimesCount))) {
        WRONG_ARGS_LOG.log(args);
        return PingTimesRequest();
    }
    return PingTimesRequest(requestId, maxPingTimesCount);
}

ArgList PingTimesRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addInt32(m_maxPingTimesCount);
    return args;
}

QString PingTimesRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt(QStringLiteral("m_maxPingTimesCount"), m_maxPingTimesCount);
    return builder.toString();
}

} // namespace client_server_protocol
