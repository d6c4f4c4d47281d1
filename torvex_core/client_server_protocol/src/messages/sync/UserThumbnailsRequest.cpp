/*
 * Sends a list of user ids as a single list item behind the request id and reads it back. fromArgs
 * and toArgs mirror one another, so a new field needs the same position in both. Input that fails
 * to read is logged and replaced by a default-built request.
 */
#include "messages/sync/UserThumbnailsRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

UserThumbnailsRequest::UserThumbnailsRequest()
    : Request(NetworkMessageType::UserThumbnailsRequest)
{
}

UserThumbnailsRequest::UserThumbnailsRequest(qint32 requestId, const QList<qint64> &userIds)
    : Request(NetworkMessageType::UserThumbnailsRequest, requestId)
    , m_userIds(userIds)
{
}

UserThumbnailsRequest UserThumbnailsRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    QList<qint64> userIds;
    // The locals are filled through pointers and reach the constructor only when both reads
    // succeed, so no half-read request is returned.
    if (!(args.getInt32(0, &requestId) && args.getInt64Vector(1, &userIds))) {
        WRONG_ARGS_LOG.log(args);
        return UserThumbnailsRequest();
    }
    return UserThumbnailsRequest(requestId, userIds);
}

ArgList UserThumbnailsRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addInt64Vector(m_userIds);
    return args;
}

QString UserThumbnailsRequest::toString() const
{
    DebugStringBuilder builder = NetworkMessage::debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_userIds.size()"), m_userIds.size());
    return builder.toString();
}

} // namespace client_server_protocol
