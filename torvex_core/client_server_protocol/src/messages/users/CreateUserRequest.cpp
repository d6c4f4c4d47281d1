/*
 * Converts the account creation request to and from its argument list and describes it without
 * showing the password. Request id, name and password are required, while the properties may be
 * absent. A refused list is logged with the password item marked, and a default-constructed
 * request is returned.
 */
#include "messages/users/CreateUserRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

namespace {

// Position of the password in the list, after the request id (0) and the name (1). Reading and log
// masking share it, so they cannot drift apart; toArgs must keep the password at this place.
constexpr int kCreateUserPasswordItem = 2;

} // namespace

CreateUserRequest::CreateUserRequest()
    : Request(NetworkMessageType::CreateUserRequest)
{
}

CreateUserRequest::CreateUserRequest(qint32 requestId, const QString &userName, const QString &password,
                                     const UserProperties &userProperties)
    : Request(NetworkMessageType::CreateUserRequest, requestId)
    , m_userName(userName)
    , m_password(password)
    , m_userProperties(userProperties)
{
}

CreateUserRequest CreateUserRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    QString userName;
    QString password;
    if (!(args.getInt32(0, &requestId) && args.getString(1, &userName)
          && args.getString(kCreateUserPasswordItem, &password))) {
        WRONG_ARGS_LOG.log(args, {kCreateUserPasswordItem});
        return CreateUserRequest();
    }
    // Older clients send no properties: a missing or mistyped item reads as empty bytes.
    QByteArray propertyBytes;
    // The result is left unchecked, unlike those of the three items above, so this item cannot
    // refuse the request.
    args.getByteArray(3, &propertyBytes);
    return CreateUserRequest(requestId, userName, password, UserProperties::fromByteArray(propertyBytes));
}

ArgList CreateUserRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addString(m_userName);
    args.addString(m_password);
    args.addByteArray(m_userProperties.toByteArray());
    return args;
}

QString CreateUserRequest::toString() const
{
    DebugStringBuilder builder = NetworkMessage::debugStringBuilder(Q_FUNC_INFO);
    builder.add(QStringLiteral("m_userName"), m_userName);
    // Only the length is printed: an eight-letter password shows as 8.
    builder.addInt(QStringLiteral("m_password.length()"), int(m_password.length()));
    builder.add(QStringLiteral("m_userProperties.toString()"), m_userProperties.toString());
    return builder.toString();
}

} // namespace client_server_protocol
