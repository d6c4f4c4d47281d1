/*
 * Carries a created user to and from an argument list laid out as request id, error bytes and the
 * user's byte form. Items are read by position, so fromArgs and toArgs must change together.
 */
#include "messages/accounts/CreateUserResponse.h"

#include "core/WrongArgsLog.h"
#include "impl/UserSerializer.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

using client_server_protocol_impl::UserSerializer;

CreateUserResponse::CreateUserResponse()
    : Response(NetworkMessageType::CreateUserResponse)
{
}

CreateUserResponse::CreateUserResponse(qint32 requestId, const ResponseError &error, const User &createdUser)
    : Response(NetworkMessageType::CreateUserResponse, requestId, error)
    , m_createdUser(createdUser)
{
}

CreateUserResponse CreateUserResponse::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const ResponseError error = ResponseError::fromByteArray(it.readByteArray());
    const QByteArray createdUserBytes = it.readByteArray();
    User createdUser;
    // The reader is checked first, so the user's bytes are parsed only after all three reads
    // succeeded. Either failure gives a default-constructed response instead of a partly filled
    // one.
    if (it.hasError() || !UserSerializer::fromByteArray(createdUserBytes, &createdUser)) {
        WRONG_ARGS_LOG.log(args);
        return CreateUserResponse();
    }
    return CreateUserResponse(requestId, error, createdUser);
}

ArgList CreateUserResponse::toArgs() const
{
    ArgList args = headArgs();
    // A null user is written as zero bytes, which fromArgs reads back as the null user.
    args.addByteArray(UserSerializer::toByteArray(m_createdUser));
    return args;
}

QString CreateUserResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.add(QStringLiteral("m_createdUser.toString()"), m_createdUser.toString());
    return builder.toString();
}

} // namespace client_server_protocol
