/*
 * Turns a request that carries one shared-screen frame into an argument list, back again, and into
 * debug text. The list holds request id, room id and frame bytes, and the bytes are copied through
 * unread.
 */
#include "messages/svc_video/SendScreenVideoFrameRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

SendScreenVideoFrameRequest::SendScreenVideoFrameRequest()
    : Request(NetworkMessageType::SendScreenVideoFrameRequest)
{
}

SendScreenVideoFrameRequest::SendScreenVideoFrameRequest(qint32 requestId, qint64 roomId,
                                                         const QByteArray &screenVideoFrameData)
    : Request(NetworkMessageType::SendScreenVideoFrameRequest, requestId)
    , m_roomId(roomId)
    , m_screenVideoFrameData(screenVideoFrameData)
{
}

SendScreenVideoFrameRequest SendScreenVideoFrameRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint64 roomId = 0;
    QByteArray screenVideoFrameData;
    // A list with any unreadable item is rejected as a whole: it is logged, and a default-built
    // request without the sent request id is returned.
    if (!(args.getInt32(0, &requestId) && args.getInt64(1, &roomId) && args.getByteArray(2, &screenVideoFrameData))) {
        WRONG_ARGS_LOG.log(args);
        return SendScreenVideoFrameRequest();
    }
    return SendScreenVideoFrameRequest(requestId, roomId, screenVideoFrameData);
}

ArgList SendScreenVideoFrameRequest::toArgs() const
{
    // The head must stay one item long, because fromArgs looks for the room id at index 1 and the
    // bytes at index 2.
    ArgList args = headArgs();
    args.addInt64(m_roomId);
    args.addByteArray(m_screenVideoFrameData);
    return args;
}

QString SendScreenVideoFrameRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
    // The size stands in for the content, which keeps the text short however large the frame is.
    builder.addInt64(QStringLiteral("m_screenVideoFrameData.length()"), m_screenVideoFrameData.length());
    return builder.toString();
}

} // namespace client_server_protocol
