/*
 * Carries a renewed Web API access token as two items, the request id and the raw token bytes.
 * Both the log call and the debug text treat the token as a secret.
 */
#include "messages/permission_responses/RenewWebApiAccessTokenResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

RenewWebApiAccessTokenResponse::RenewWebApiAccessTokenResponse()
    : Response(NetworkMessageType::RenewWebApiAccessTokenResponse)
{
}

// No error can be passed in, so the base gets a default ResponseError.
RenewWebApiAccessTokenResponse::RenewWebApiAccessTokenResponse(qint32 requestId, const QByteArray &webApiAccessToken)
    : Response(NetworkMessageType::RenewWebApiAccessTokenResponse, requestId, ResponseError())
    , m_webApiAccessToken(webApiAccessToken)
{
}

RenewWebApiAccessTokenResponse RenewWebApiAccessTokenResponse::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    QByteArray webApiAccessToken;
    if (!(args.getInt32(0, &requestId) && args.getByteArray(1, &webApiAccessToken))) {
        // Item 1, counted from 0, is the token, so it is named here to be masked in the log line.
        WRONG_ARGS_LOG.log(args, {1});
        return {};
    }
    return {requestId, webApiAccessToken};
}

ArgList RenewWebApiAccessTokenResponse::toArgs() const
{
    // Built by hand instead of with headArgs(), as an error item would push the token from
    // position 1 to 2.
    ArgList args;
    args.addInt32(requestId());
    args.addByteArray(m_webApiAccessToken);
    return args;
}

QString RenewWebApiAccessTokenResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_webApiAccessToken.size()"), m_webApiAccessToken.size());
    return builder.toString();
}

} // namespace client_server_protocol
