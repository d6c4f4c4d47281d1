/*
 * Converts the request that sets a user's picture to and from an argument list, and to debug text.
 * The layout is request id, user id, image bytes, picture properties. The properties are packed
 * into a byte array of their own, so they take up one item whatever they contain.
 */
#include "messages/user_search/SetUserPictureRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

SetUserPictureRequest::SetUserPictureRequest()
    : Request(NetworkMessageType::SetUserPictureRequest)
{
}

SetUserPictureRequest::SetUserPictureRequest(qint32 requestId, qint64 userId, const QByteArray &userPictureData,
                                             const UserPictureProperties &userPictureProperties)
    : Request(NetworkMessageType::SetUserPictureRequest, requestId)
    , m_userId(userId)
    , m_userPictureData(userPictureData)
    , m_userPictureProperties(userPictureProperties)
{
}

SetUserPictureRequest SetUserPictureRequest::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const qint64 userId = it.readInt64();
    const QByteArray userPictureData = it.readByteArray();
    // The properties are decoded before the error check below, so after a failed read this result
    // is meaningless and is discarded with the rest.
    const UserPictureProperties properties = UserPictureProperties::fromByteArray(it.readByteArray());
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return SetUserPictureRequest();
    }
    return SetUserPictureRequest(requestId, userId, userPictureData, properties);
}

ArgList SetUserPictureRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addInt64(m_userId);
    args.addByteArray(m_userPictureData);
    // Written even when there is nothing to say, because fromArgs reads a fourth item and a list
    // without it would be rejected.
    args.addByteArray(m_userPictureProperties.toByteArray());
    return args;
}

QString SetUserPictureRequest::toString() const
{
    DebugStringBuilder builder = NetworkMessage::debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_userId"), m_userId);
    // The image appears only as its size, while the properties below are printed through their own
    // toString.
    builder.addInt64(QStringLiteral("m_userPictureData.size()"), m_userPictureData.size());
    builder.add(QStringLiteral("m_userPictureProperties.toString()"), m_userPictureProperties.toString());
    return builder.toString();
}

} // namespace client_server_protocol
