/*
 * Carries a user id and an expiry time in UTC milliseconds behind the request id. It only
 * transports the two numbers: neither reading nor construction checks that the user exists or that
 * the expiry lies in the future, so whoever handles the request has to decide that.
 */
#include "messages/connection/RenewWebApiAccessTokenRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

RenewWebApiAccessTokenRequest::RenewWebApiAccessTokenRequest()
    : Request(NetworkMessageType::RenewWebApiAccessTokenRequest)
{
}

// Both values are qint64, so swapped arguments compile without complaint; the order is user first,
// then expiry.
RenewWebApiAccessTokenRequest::RenewWebApiAccessTokenRequest(qint32 requestId, qint64 targetUserId,
                                                             qint64 expireUtcInMillis)
    : Request(NetworkMessageType::RenewWebApiAccessTokenRequest, requestId)
    , m_targetUserId(targetUserId)
    , m_expireUtcInMillis(expireUtcInMillis)
{
}

RenewWebApiAccessTokenRequest RenewWebApiAccessTokenRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint64 targetUserId = 0;
    qint64 expireUtcInMillis = 0;
    // No item is optional here: a list without the expiry is refused as a whole, and isn't read as
    // an expiry of 0.
    if (!(args.getInt32(0, &requestId) && args.getInt64(1, &targetUserId) && args.getInt64(2, &expireUtcInMillis))) {
        WRONG_ARGS_LOG.log(args);
        return RenewWebApiAccessTokenRequest();
    }
    return RenewWebApiAccessTokenRequest(requestId, targetUserId, expireUtcInMillis);
}

ArgList RenewWebApiAccessTokenRequest::toArgs() const
{
    ArgList args = headArgs();
    // Must stay in the order of items 1 and 2 in fromArgs. Both have the same wire type, so a swap
    // would still parse and exchange the user id with the time.
    args.addInt64(m_targetUserId);
    args.addInt64(m_expireUtcInMillis);
    return args;
}

QString RenewWebApiAccessTokenRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_targetUserId"), m_targetUserId);
    builder.addInt64(QStringLiteral("m_expireUtcInMillis"), m_expireUtcInMillis);
    return builder.toString();
}

} // namespace client_server_protocol
