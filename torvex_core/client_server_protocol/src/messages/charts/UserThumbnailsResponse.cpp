#include "messages/charts/UserThumbnailsResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

UserThumbnailsResponse::UserThumbnailsResponse()
    : Response(NetworkMessageType::UserThumbnailsResponse)
{
}

UserThumbnailsResponse::UserThumbnailsResponse(qint32 requestId, const QMap<qint64, QByteArray> &userThumbnails)
    : Response(NetworkMessageType::UserThumbnailsResponse, requestId, ResponseError())
    , m_userThumbnails(userThumbnails)
{
}

UserThumbnailsResponse UserThumbnailsResponse::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint32 count = 0;
    if (!(args.getInt32(0, &requestId) && args.getInt32(1, &count))) {
        WRONG_ARGS_LOG.log(args);
        return UserThumbnailsResponse();
    }
    // The count comes from the peer: the loop ends at the first missing pair, so it never runs past the items.
    QMap<qint64, QByteArray> userThumbnails;
    for (qint64 i = 0; i < count; ++i) {
        qint64 userId = 0;
        QByteArray thumbnail;
        if (!(args.getInt64(2 + 2 * i, &userId) && args.getByteArray(3 + 2 * i, &thumbnail))) {
            WRONG_ARGS_LOG.log(args);
            return UserThumbnailsResponse();
        }
        userThumbnails.insert(userId, thumbnail);
    }
    return UserThumbnailsResponse(requestId, userThumbnails);
}

ArgList UserThumbnailsResponse::toArgs() const
{
    ArgList args;
    args.addInt32(requestId());
    args.addInt32(qint32(m_userThumbnails.size()));
    for (auto it = m_userThumbnails.cbegin(); it != m_userThumbnails.cend(); ++it) {
        args.addInt64(it.key());
        args.addByteArray(it.value());
    }
    return args;
}

QString UserThumbnailsResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_userThumbnails.count()"), m_userThumbnails.count());
    return builder.toString();
}

} // namespace client_server_protocol
