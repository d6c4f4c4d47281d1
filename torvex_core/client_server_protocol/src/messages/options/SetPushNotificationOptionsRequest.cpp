#include "messages/options/SetPushNotificationOptionsRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

SetPushNotificationOptionsRequest::SetPushNotificationOptionsRequest()
    : Request(NetworkMessageType::SetPushNotificationOptionsRequest)
{
}

SetPushNotificationOptionsRequest::SetPushNotificationOptionsRequest(
    qint32 requestId, const PushNotificationOptions &pushNotificationOptions)
    : Request(NetworkMessageType::SetPushNotificationOptionsRequest, requestId)
    , m_pushNotificationOptions(pushNotificationOptions)
{
}

SetPushNotificationOptionsRequest SetPushNotificationOptionsRequest::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const QByteArray recordBytes = it.readByteArray();
    // A record that does not parse would reach the handler as the null record and replace the stored options
    // with defaults, so it makes the request wrong; a parsed record is never null.
    const PushNotificationOptions pushNotificationOptions =
        it.hasError() ? PushNotificationOptions() : PushNotificationOptions::fromByteArray(recordBytes);
    if (pushNotificationOptions.isNull()) {
        WRONG_ARGS_LOG.log(args);
        return SetPushNotificationOptionsRequest();
    }
    return SetPushNotificationOptionsRequest(requestId, pushNotificationOptions);
}

ArgList SetPushNotificationOptionsRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addByteArray(m_pushNotificationOptions.toByteArray());
    return args;
}

QString SetPushNotificationOptionsRequest::toString() const
{
    // No null mark: a null request lists its fields as well.
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)));
    builder.addInt(QStringLiteral("requestId()"), requestId());
    builder.add(QStringLiteral("m_pushNotificationOptions.toString()"), m_pushNotificationOptions.toString());
    return builder.toString();
}

} // namespace client_server_protocol
