/*
 * Carries the result of a self-registration between its typed form and an argument list of two
 * items, the request id and a one-byte outcome. A refused registration is still a well-formed
 * response; only a list that cannot be read gives the default-constructed one.
 */
#include "messages/registration/UserSelfRegistrationResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

UserSelfRegistrationResponse::UserSelfRegistrationResponse()
    : Response(NetworkMessageType::UserSelfRegistrationResponse)
{
}

UserSelfRegistrationResponse::UserSelfRegistrationResponse(qint32 requestId,
                                                           UserSelfRegistrationError userSelfRegistrationError)
    : Response(NetworkMessageType::UserSelfRegistrationResponse, requestId, ResponseError())
    , m_userSelfRegistrationError(userSelfRegistrationError)
{
}

UserSelfRegistrationResponse UserSelfRegistrationResponse::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const qint8 outcomeValue = it.readInt8();
    // This must come before the conversion below, so that a missing byte is logged as a bad list
    // and not taken for an outcome.
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return UserSelfRegistrationResponse();
    }
    // A readable byte outside 0 to 6 falls back to UnspecifiedError and keeps the request id, so
    // the reply can still be matched to its request.
    return UserSelfRegistrationResponse(requestId, UserSelfRegistrationError::fromInt(outcomeValue));
}

ArgList UserSelfRegistrationResponse::toArgs() const
{
    ArgList args;
    args.addInt32(requestId());
    args.addInt8(m_userSelfRegistrationError.value());
    return args;
}

QString UserSelfRegistrationResponse::toString() const
{
    DebugStringBuilder builder = NetworkMessage::debugStringBuilder(Q_FUNC_INFO);
    builder.addInt(QStringLiteral("requestId()"), requestId());
    builder.add(QStringLiteral("m_userSelfRegistrationError.name()"), m_userSelfRegistrationError.name());
    return builder.toString();
}

} // namespace client_server_protocol
