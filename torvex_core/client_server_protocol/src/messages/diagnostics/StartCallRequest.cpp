/*
 * Turns a call request into its positional argument list, back again, and into a debug text. Items
 * 0 to 3 hold the request id, call id, room id and callee user id; toArgs() must append in the
 * order that fromArgs() reads.
 */
#include "messages/diagnostics/StartCallRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

StartCallRequest::StartCallRequest()
    : Request(NetworkMessageType::StartCallRequest)
{
}

StartCallRequest::StartCallRequest(qint32 requestId, const QByteArray &callId, qint64 roomId, qint64 calleeUserId)
    : Request(NetworkMessageType::StartCallRequest, requestId)
    , m_callId(callId)
    , m_roomId(roomId)
    , m_calleeUserId(calleeUserId)
{
}

StartCallRequest StartCallRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    QByteArray callId;
    qint64 roomId = 0;
    qint64 calleeUserId = 0;
    // The chain stops at the first item that cannot be read, so one bad item refuses the whole
    // request and no half-filled one is built.
    if (!(args.getInt32(0, &requestId) && args.getByteArray(1, &callId) && args.getInt64(2, &roomId)
          && args.getInt64(3, &calleeUserId))) {
        WRONG_ARGS_LOG.log(args);
        return StartCallRequest();
    }
    return StartCallRequest(requestId, callId, roomId, calleeUserId);
}

ArgList StartCallRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addByteArray(m_callId);
    args.addInt64(m_roomId);
    args.addInt64(m_calleeUserId);
    return args;
}

QString StartCallRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    // The call id is raw bytes, so it is printed as hex: the bytes 0x0A 0xFF give "0aff".
    builder.add(QStringLiteral("m_callId"), QString::fromLatin1(m_callId.toHex()));
    builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
    builder.addInt64(QStringLiteral("m_calleeUserId"), m_calleeUserId);
    return builder.toString();
}

} // namespace client_server_protocol
