/*
 * Converts the request that replaces a user's profile fields to and from its argument list. The
 * fields travel as one byte array after the request id and user id. Reading first proves that
 * these bytes form a map and only then builds the properties from them.
 */
#include "messages/users/SetUserProfileFieldsRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgMap.h"

namespace client_server_protocol {

SetUserProfileFieldsRequest::SetUserProfileFieldsRequest()
    : Request(NetworkMessageType::SetUserProfileFieldsRequest)
{
}

SetUserProfileFieldsRequest::SetUserProfileFieldsRequest(qint32 requestId, qint64 userId,
                                                         const UserProperties &userProfileFields)
    : Request(NetworkMessageType::SetUserProfileFieldsRequest, requestId)
    , m_userId(userId)
    , m_userProfileFields(userProfileFields)
{
}

SetUserProfileFieldsRequest SetUserProfileFieldsRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint64 userId = 0;
    QByteArray fieldBytes;
    // Damaged field bytes would read as an empty profile and wipe the user's fields, so they make the request
    // wrong instead.
    ArgMap fieldMap;
    // The map check must come last in the chain, because it works on the bytes that getByteArray
    // has just filled in.
    if (!(args.getInt32(0, &requestId) && args.getInt64(1, &userId) && args.getByteArray(2, &fieldBytes)
          && ArgMap::fromByteArray(fieldBytes, &fieldMap))) {
        WRONG_ARGS_LOG.log(args);
        return SetUserProfileFieldsRequest();
    }
    // The bytes are decoded a second time here: fieldMap served only as the test, and the
    // properties are built from the same bytes.
    return SetUserProfileFieldsRequest(requestId, userId, UserProperties::fromByteArray(fieldBytes));
}

ArgList SetUserProfileFieldsRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addInt64(m_userId);
    // The properties must be written in the map form that fromArgs tests for, or the receiver
    // would refuse the request.
    args.addByteArray(m_userProfileFields.toByteArray());
    return args;
}

QString SetUserProfileFieldsRequest::toString() const
{
    DebugStringBuilder builder = NetworkMessage::debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_userId"), m_userId);
    builder.add(QStringLiteral("m_userProfileFields.toString()"), m_userProfileFields.toString());
    return builder.toString();
}

} // namespace client_server_protocol
