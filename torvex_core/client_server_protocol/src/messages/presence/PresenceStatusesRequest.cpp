/*
 * Converts a request for presence statuses to and from an argument list and prints it for
 * debugging. The list holds the request id followed by one item with all user ids.
 */
#include "messages/presence/PresenceStatusesRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

PresenceStatusesRequest::PresenceStatusesRequest()
    : Request(NetworkMessageType::PresenceStatusesRequest)
{
}

PresenceStatusesRequest::PresenceStatusesRequest(qint32 requestId, const QList<qint64> &userIds)
    : Request(NetworkMessageType::PresenceStatusesRequest, requestId)
    , m_userIds(userIds)
{
}

PresenceStatusesRequest PresenceStatusesRequest::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    // A list that ends after the request id is accepted and gives the same request as one with an
    // empty id list.
    const QList<qint64> userIds = it.hasNext() ? it.readInt64Vector() : QList<qint64>();
    // One check covers both reads, so neither value is used before it has passed.
    if (it.hasError()) {
        WRONG_ARGS_LOG.logReaderError(it);
        return PresenceStatusesRequest();
    }
    return PresenceStatusesRequest(requestId, userIds);
}

ArgList PresenceStatusesRequest::toArgs() const
{
    ArgList args = headArgs();
    // The ids item is written even when it is empty; leaving it out is tolerated only on reading.
    args.addInt64Vector(m_userIds);
    return args;
}

QString PresenceStatusesRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64Vector(QStringLiteral("m_userIds"), m_userIds);
    return builder.toString();
}

} // namespace client_server_protocol
