/*
 * Carries the chosen presence as one byte behind the request id. The byte is turned into a
 * PresenceStatus on reading and back into its number on writing, so the rest of the program
 * handles the typed value.
 */
#include "messages/connection/SetPresenceStatusRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

SetPresenceStatusRequest::SetPresenceStatusRequest()
    : Request(NetworkMessageType::SetPresenceStatusRequest)
{
}

SetPresenceStatusRequest::SetPresenceStatusRequest(qint32 requestId, PresenceStatus presenceStatus)
    : Request(NetworkMessageType::SetPresenceStatusRequest, requestId)
    , m_presenceStatus(presenceStatus)
{
}

SetPresenceStatusRequest SetPresenceStatusRequest::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const qint8 presenceStatusValue = it.readInt8();
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return SetPresenceStatusRequest();
    }
    // Converted only after the error check, so fromInt isn't given the placeholder of a failed
    // read.
    return SetPresenceStatusRequest(requestId, PresenceStatus::fromInt(presenceStatusValue));
}

ArgList SetPresenceStatusRequest::toArgs() const
{
    ArgList args = headArgs();
    // toInt's result is cut to 8 bits to match readInt8, so the presence numbers have to stay
    // within -128 to 127.
    args.addInt8(qint8(m_presenceStatus.toInt()));
    return args;
}

QString SetPresenceStatusRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.add(QStringLiteral("m_presenceStatus.name()"), m_presenceStatus.name());
    return builder.toString();
}

} // namespace client_server_protocol
