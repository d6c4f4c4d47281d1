/*
 * Carries the session's settings as one nested byte array behind the request id. The settings type
 * does its own encoding, decoding and text form, so a change to its fields leaves this message's
 * item list alone.
 */
#include "messages/connection/SetUserSessionSettingsRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

SetUserSessionSettingsRequest::SetUserSessionSettingsRequest()
    : Request(NetworkMessageType::SetUserSessionSettingsRequest)
{
}

SetUserSessionSettingsRequest::SetUserSessionSettingsRequest(qint32 requestId,
                                                             const UserSessionSettings &userSessionSettings)
    : Request(NetworkMessageType::SetUserSessionSettingsRequest, requestId)
    , m_userSessionSettings(userSessionSettings)
{
}

SetUserSessionSettingsRequest SetUserSessionSettingsRequest::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    // Converted at once, so that the settings' own log line comes before the message's.
    const UserSessionSettings userSessionSettings = UserSessionSettings::fromByteArray(it.readByteArray());
    // Tells only whether the id and the byte array could be read as items. Bytes that are present
    // but hold bad settings are a matter for UserSessionSettings::fromByteArray, whose result is
    // passed on as it is.
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return SetUserSessionSettingsRequest();
    }
    return SetUserSessionSettingsRequest(requestId, userSessionSettings);
}

ArgList SetUserSessionSettingsRequest::toArgs() const
{
    ArgList args = headArgs();
    // Packed into a single item, so the list keeps its length however many settings there are.
    args.addByteArray(m_userSessionSettings.toByteArray());
    return args;
}

QString SetUserSessionSettingsRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.add(QStringLiteral("m_userSessionSettings"), m_userSessionSettings.toString());
    return builder.toString();
}

} // namespace client_server_protocol
