/*
 * Carries a user id and the global permission set that is to replace that user's personal one. The
 * wire order is request id, user id, permission bytes, shared by fromArgs() and toArgs(). This
 * class only transports the set; nothing here applies it.
 */
#include "messages/permission_settings/SetPersonalGlobalPermissionsRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

SetPersonalGlobalPermissionsRequest::SetPersonalGlobalPermissionsRequest()
    : Request(NetworkMessageType::SetPersonalGlobalPermissionsRequest)
{
}

SetPersonalGlobalPermissionsRequest::SetPersonalGlobalPermissionsRequest(
    qint32 requestId, qint64 userId, const GlobalPermissions &personalGlobalPermissions)
    : Request(NetworkMessageType::SetPersonalGlobalPermissionsRequest, requestId)
    , m_userId(userId)
    , m_personalGlobalPermissions(personalGlobalPermissions)
{
}

SetPersonalGlobalPermissionsRequest SetPersonalGlobalPermissionsRequest::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const qint64 userId = it.readInt64();
    const QByteArray permissionBytes = it.readByteArray();
    GlobalPermissions permissions;
    // The reader is checked first, so bytes from a failed read are never parsed. Bytes that do not
    // parse refuse the whole request, which keeps a damaged set from passing as an empty one.
    if (it.hasError() || !GlobalPermissions::fromByteArray(permissionBytes, &permissions)) {
        WRONG_ARGS_LOG.log(args);
        return {};
    }
    return {requestId, userId, permissions};
}

ArgList SetPersonalGlobalPermissionsRequest::toArgs() const
{
    // The head must supply the request id alone, as fromArgs() reads the user id right after it.
    ArgList args = headArgs();
    args.addInt64(m_userId);
    args.addByteArray(m_personalGlobalPermissions.toByteArray());
    return args;
}

QString SetPersonalGlobalPermissionsRequest::toString() const
{
    // The qualified name selects the NetworkMessage builder even if a class in between declares
    // one too.
    DebugStringBuilder builder = NetworkMessage::debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_userId"), m_userId);
    builder.add(QStringLiteral("m_personalGlobalPermissions.toString()"), m_personalGlobalPermissions.toString());
    return builder.toString();
}

} // namespace client_server_protocol
