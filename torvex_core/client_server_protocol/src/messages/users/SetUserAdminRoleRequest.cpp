/*
 * Converts the administrator role request to and from its argument list and describes it as text.
 * The items are request id, user id and the new role, so [7, 42, true] asks in request 7 to make
 * user 42 an administrator.
 */
#include "messages/users/SetUserAdminRoleRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

SetUserAdminRoleRequest::SetUserAdminRoleRequest()
    : Request(NetworkMessageType::SetUserAdminRoleRequest)
{
}

SetUserAdminRoleRequest::SetUserAdminRoleRequest(qint32 requestId, qint64 userId, bool isAdmin)
    : Request(NetworkMessageType::SetUserAdminRoleRequest, requestId)
    , m_userId(userId)
    , m_isAdmin(isAdmin)
{
}

SetUserAdminRoleRequest SetUserAdminRoleRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint64 userId = 0;
    bool isAdmin = false;
    // Items are fetched by position, and the first one that fails stops the chain. All three are
    // required: a missing flag refuses the request rather than being taken for false.
    if (!(args.getInt32(0, &requestId) && args.getInt64(1, &userId) && args.getBool(2, &isAdmin))) {
        WRONG_ARGS_LOG.log(args);
        return SetUserAdminRoleRequest();
    }
    return SetUserAdminRoleRequest(requestId, userId, isAdmin);
}

ArgList SetUserAdminRoleRequest::toArgs() const
{
    // The order written here must match positions 1 and 2 in fromArgs.
    ArgList args = headArgs();
    args.addInt64(m_userId);
    args.addBool(m_isAdmin);
    return args;
}

QString SetUserAdminRoleRequest::toString() const
{
    DebugStringBuilder builder = NetworkMessage::debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_userId"), m_userId);
    builder.addBool(QStringLiteral("m_isAdmin"), m_isAdmin);
    return builder.toString();
}

} // namespace client_server_protocol
