#include "messages/options/SetUserSelfRegistrationOptionsRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

SetUserSelfRegistrationOptionsRequest::SetUserSelfRegistrationOptionsRequest()
    : Request(NetworkMessageType::SetUserSelfRegistrationOptionsRequest)
{
}

SetUserSelfRegistrationOptionsRequest::SetUserSelfRegistrationOptionsRequest(
    qint32 requestId, const UserSelfRegistrationOptions &userSelfRegistrationOptions)
    : Request(NetworkMessageType::SetUserSelfRegistrationOptionsRequest, requestId)
    , m_userSelfRegistrationOptions(userSelfRegistrationOptions)
{
}

SetUserSelfRegistrationOptionsRequest SetUserSelfRegistrationOptionsRequest::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const QByteArray recordBytes = it.readByteArray();
    // A record that does not parse would reach the handler as the null record and replace the stored options
    // with defaults, so it makes the request wrong; a parsed record is never null.
    const UserSelfRegistrationOptions userSelfRegistrationOptions =
        it.hasError() ? UserSelfRegistrationOptions() : UserSelfRegistrationOptions::fromByteArray(recordBytes);
    if (userSelfRegistrationOptions.isNull()) {
        WRONG_ARGS_LOG.log(args);
        return SetUserSelfRegistrationOptionsRequest();
    }
    return SetUserSelfRegistrationOptionsRequest(requestId, userSelfRegistrationOptions);
}

ArgList SetUserSelfRegistrationOptionsRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addByteArray(m_userSelfRegistrationOptions.toByteArray());
    return args;
}

QString SetUserSelfRegistrationOptionsRequest::toString() const
{
    // No null mark: a null request lists its fields as well.
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)));
    builder.addInt(QStringLiteral("requestId()"), requestId());
    builder.add(QStringLiteral("m_userSelfRegistrationOptions.toString()"), m_userSelfRegistrationOptions.toString());
    return builder.toString();
}

} // namespace client_server_protocol
