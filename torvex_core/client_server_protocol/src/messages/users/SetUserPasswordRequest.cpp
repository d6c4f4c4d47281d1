/*
 * Converts the password change request to and from its argument list while keeping both passwords
 * out of text and logs. The list holds request id, user id, current password and new password.
 * Text output gives the passwords' lengths, and a refused list is logged with their positions
 * marked.
 */
#include "messages/users/SetUserPasswordRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

namespace {

// These positions count the request id as item 0. They serve both reading and masking, so a change
// to the order in toArgs must be made here too.
constexpr int currentPasswordItem = 2;
constexpr int newPasswordItem = 3;

} // namespace

SetUserPasswordRequest::SetUserPasswordRequest()
    : Request(NetworkMessageType::SetUserPasswordRequest)
{
}

SetUserPasswordRequest::SetUserPasswordRequest(qint32 requestId, qint64 userId, const QString &currentPassword,
                                               const QString &newPassword)
    : Request(NetworkMessageType::SetUserPasswordRequest, requestId)
    , m_userId(userId)
    , m_currentPassword(currentPassword)
    , m_newPassword(newPassword)
{
}

SetUserPasswordRequest SetUserPasswordRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint64 userId = 0;
    QString currentPassword;
    QString newPassword;
    if (!(args.getInt32(0, &requestId) && args.getInt64(1, &userId)
          && args.getString(currentPasswordItem, &currentPassword) && args.getString(newPasswordItem, &newPassword))) {
        // Both positions are masked whichever item failed, since a wrong user id, for instance,
        // may still come with readable passwords.
        WRONG_ARGS_LOG.log(args, {currentPasswordItem, newPasswordItem});
        return SetUserPasswordRequest();
    }
    return SetUserPasswordRequest(requestId, userId, currentPassword, newPassword);
}

ArgList SetUserPasswordRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addInt64(m_userId);
    // The two passwords have the same type, so swapping these lines would still read without an
    // error but exchange their meaning.
    args.addString(m_currentPassword);
    args.addString(m_newPassword);
    return args;
}

QString SetUserPasswordRequest::toString() const
{
    DebugStringBuilder builder = NetworkMessage::debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_userId"), m_userId);
    builder.addInt(QStringLiteral("m_currentPassword.length()"), int(m_currentPassword.length()));
    builder.addInt(QStringLiteral("m_newPassword.length()"), int(m_newPassword.length()));
    return builder.toString();
}

} // namespace client_server_protocol
