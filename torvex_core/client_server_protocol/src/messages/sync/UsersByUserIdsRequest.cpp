/*
 * Converts a list of user ids to and from one 64-bit vector item that follows the request id.
 * fromArgs either returns a request built from both items or logs the list and returns a
 * default-built one. Neither direction sorts the ids or removes repeats.
 */
#include "messages/sync/UsersByUserIdsRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "prime/TimeRange.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

UsersByUserIdsRequest::UsersByUserIdsRequest()
    : Request(NetworkMessageType::UsersByUserIdsRequest)
{
}

UsersByUserIdsRequest::UsersByUserIdsRequest(qint32 requestId, const QList<qint64> &userIds)
    : Request(NetworkMessageType::UsersByUserIdsRequest, requestId)
    , m_userIds(userIds)
{
}

UsersByUserIdsRequest UsersByUserIdsRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    QList<qint64> userIds;
    if (!(args.getInt32(0, &requestId) && args.getInt64Vector(1, &userIds))) {
        WRONG_ARGS_LOG.log(args);
        return UsersByUserIdsRequest();
    }
    // Passes the ids on as read; whether such users exist is not checked here.
    return UsersByUserIdsRequest(requestId, userIds);
}

ArgList UsersByUserIdsRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addInt64Vector(m_userIds);
    return args;
}

QString UsersByUserIdsRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    // Prints the ids themselves, with braces marking where the list starts and ends in the debug
    // text.
    builder.add(QStringLiteral("m_userIds"), QLatin1Char('{') + int64ListToString(m_userIds) + QLatin1Char('}'));
    return builder.toString();
}

} // namespace client_server_protocol
