/*
 * Carries the id of the user whose password is to be changed, as item 1 behind the request id in
 * item 0. Arguments that cannot be read are logged and give a default-built request.
 */
#include "messages/directory_options/ForceUserToChangeItsPasswordRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

ForceUserToChangeItsPasswordRequest::ForceUserToChangeItsPasswordRequest()
    : Request(NetworkMessageType::ForceUserToChangeItsPasswordRequest)
{
}

ForceUserToChangeItsPasswordRequest::ForceUserToChangeItsPasswordRequest(qint32 requestId, qint64 userId)
    : Request(NetworkMessageType::ForceUserToChangeItsPasswordRequest, requestId)
    , m_userId(userId)
{
}

ForceUserToChangeItsPasswordRequest ForceUserToChangeItsPasswordRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint64 userId = 0;
    // Item 1 is tried only after item 0 was read, and either failure refuses the request, so the
    // zeros above are not taken for ids that were read.
    if (!(args.getInt32(0, &requestId) && args.getInt64(1, &userId))) {
        WRONG_ARGS_LOG.log(args);
        return {};
    }
    return {requestId, userId};
}

ArgList ForceUserToChangeItsPasswordRequest::toArgs() const
{
    ArgList args = headArgs();
    // Must come after headArgs(), since fromArgs() expects the user id at index 1.
    args.addInt64(m_userId);
    return args;
}

QString ForceUserToChangeItsPasswordRequest::toString() const
{
    // The request id is left out of this text.
    DebugStringBuilder builder = NetworkMessage::debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_userId"), m_userId);
    return builder.toString();
}

} // namespace client_server_protocol
