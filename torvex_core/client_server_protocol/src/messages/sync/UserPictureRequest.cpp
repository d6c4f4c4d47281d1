/*
 * Moves a user id and a picture timestamp to and from an argument list. fromArgs reads by position
 * what toArgs wrote: the request id at 0, the user id at 1, the timestamp at 2. A failed read is
 * logged and answered with a default-built request instead of an error code.
 */
#include "messages/sync/UserPictureRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

UserPictureRequest::UserPictureRequest()
    : Request(NetworkMessageType::UserPictureRequest)
{
}

UserPictureRequest::UserPictureRequest(qint32 requestId, qint64 userId, qint64 userPictureLastModifiedUtcMillis)
    : Request(NetworkMessageType::UserPictureRequest, requestId)
    , m_userId(userId)
    , m_userPictureLastModifiedUtcMillis(userPictureLastModifiedUtcMillis)
{
}

UserPictureRequest UserPictureRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint64 userId = 0;
    qint64 lastModified = 0;
    // The reads stop at the first failure; if item 2 fails, the ids already read are discarded as
    // well.
    if (!(args.getInt32(0, &requestId) && args.getInt64(1, &userId) && args.getInt64(2, &lastModified))) {
        WRONG_ARGS_LOG.log(args);
        return UserPictureRequest();
    }
    return UserPictureRequest(requestId, userId, lastModified);
}

ArgList UserPictureRequest::toArgs() const
{
    ArgList args = headArgs();
    // Both values are 64-bit, so swapping these lines would still parse, with the id and the time
    // exchanged.
    args.addInt64(m_userId);
    args.addInt64(m_userPictureLastModifiedUtcMillis);
    return args;
}

QString UserPictureRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_userId"), m_userId);
    builder.addInt64(QStringLiteral("m_userPictureLastModifiedUtcMillis"), m_userPictureLastModifiedUtcMillis);
    return builder.toString();
}

} // namespace client_server_protocol
