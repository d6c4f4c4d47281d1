/*
 * Carries the VoIP device token as a string at index 1, after the request id. It follows the same
 * path as the push notification key request: toArgs writes the full value, while toString gives
 * its length alone.
 */
#include "messages/devices/SetVoIPDeviceTokenRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

SetVoIPDeviceTokenRequest::SetVoIPDeviceTokenRequest()
    : Request(NetworkMessageType::SetVoIPDeviceTokenRequest)
{
}

SetVoIPDeviceTokenRequest::SetVoIPDeviceTokenRequest(qint32 requestId, const QString &voIPDeviceToken)
    : Request(NetworkMessageType::SetVoIPDeviceTokenRequest, requestId)
    , m_voIPDeviceToken(voIPDeviceToken)
{
}

SetVoIPDeviceTokenRequest SetVoIPDeviceTokenRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    QString voIPDeviceToken;
    if (!(args.getInt32(0, &requestId) && args.getString(1, &voIPDeviceToken))) {
        // Index 1 is named as secret because a list can fail on its request id and still hold a
        // readable token.
        WRONG_ARGS_LOG.log(args, {1});
        return {};
    }
    return {requestId, voIPDeviceToken};
}

ArgList SetVoIPDeviceTokenRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addString(m_voIPDeviceToken);
    return args;
}

QString SetVoIPDeviceTokenRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    // QString::length() counts UTF-16 code units, not bytes on the wire.
    builder.addInt64(QStringLiteral("m_voIPDeviceToken.length()"), m_voIPDeviceToken.length());
    return builder.toString();
}

} // namespace client_server_protocol
