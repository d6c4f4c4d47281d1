/*
 * Moves a newly made temporary password between the argument list and the message, together with
 * the user it belongs to. Items 0 to 3 are the request id, the error, the user id and the
 * password. The password is left out of the debug text and marked as secret when a refusal is
 * logged.
 */
#include "messages/directory_options/ForceUserToChangeItsPasswordResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

ForceUserToChangeItsPasswordResponse::ForceUserToChangeItsPasswordResponse()
    : Response(NetworkMessageType::ForceUserToChangeItsPasswordResponse)
{
}

ForceUserToChangeItsPasswordResponse::ForceUserToChangeItsPasswordResponse(qint32 requestId,
                                                                           const ResponseError &error, qint64 userId,
                                                                           const QString &newTemporaryPassword)
    : Response(NetworkMessageType::ForceUserToChangeItsPasswordResponse, requestId, error)
    , m_userId(userId)
    , m_newTemporaryPassword(newTemporaryPassword)
{
}

ForceUserToChangeItsPasswordResponse ForceUserToChangeItsPasswordResponse::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const ResponseError error = ResponseError::fromByteArray(it.readByteArray());
    const qint64 userId = it.readInt64();
    const QString newTemporaryPassword = it.readString();
    if (it.hasError()) {
        // The index counts from 0 over the whole list, head included, so 3 is the password and 2
        // the user id. It must move if an item is put in front.
        WRONG_ARGS_LOG.log(args, {3});
        return {};
    }
    return {requestId, error, userId, newTemporaryPassword};
}

ArgList ForceUserToChangeItsPasswordResponse::toArgs() const
{
    ArgList args = headArgs();
    args.addInt64(m_userId);
    // Written as it is, because the receiver needs the readable password.
    args.addString(m_newTemporaryPassword);
    return args;
}

QString ForceUserToChangeItsPasswordResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_userId"), m_userId);
    // QString counts UTF-16 units, so "abc123" prints as 6.
    builder.addInt64(QStringLiteral("m_newTemporaryPassword.length()"), m_newTemporaryPassword.length());
    return builder.toString();
}

} // namespace client_server_protocol
