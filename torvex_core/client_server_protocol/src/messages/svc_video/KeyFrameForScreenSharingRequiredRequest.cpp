/*
 * Turns a viewer's key-frame request into an argument list, back again, and into debug text. The
 * items are request id, room id and publisher's user id, and fromArgs reads them by fixed index,
 * so a reordering in toArgs must be mirrored there.
 */
#include "messages/svc_video/KeyFrameForScreenSharingRequiredRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

KeyFrameForScreenSharingRequiredRequest::KeyFrameForScreenSharingRequiredRequest()
    : Request(NetworkMessageType::KeyFrameForScreenSharingRequiredRequest)
{
}

// Room id and user id have the same type, so the compiler accepts them swapped; keep to this order
// at each call.
KeyFrameForScreenSharingRequiredRequest::KeyFrameForScreenSharingRequiredRequest(qint32 requestId, qint64 roomId,
                                                                                 qint64 screenPublisherUserId)
    : Request(NetworkMessageType::KeyFrameForScreenSharingRequiredRequest, requestId)
    , m_roomId(roomId)
    , m_screenPublisherUserId(screenPublisherUserId)
{
}

KeyFrameForScreenSharingRequiredRequest KeyFrameForScreenSharingRequiredRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    qint64 roomId = 0;
    qint64 screenPublisherUserId = 0;
    // The chain stops at the first item that cannot be read, and one failure is enough to reject
    // the whole list.
    if (!(args.getInt32(0, &requestId) && args.getInt64(1, &roomId) && args.getInt64(2, &screenPublisherUserId))) {
        WRONG_ARGS_LOG.log(args);
        return KeyFrameForScreenSharingRequiredRequest();
    }
    return KeyFrameForScreenSharingRequiredRequest(requestId, roomId, screenPublisherUserId);
}

ArgList KeyFrameForScreenSharingRequiredRequest::toArgs() const
{
    // headArgs() has to supply exactly one item, the request id, since fromArgs expects the room
    // id at index 1. Request 7 for room 40 and publisher 15 travels as 7, 40, 15.
    ArgList args = headArgs();
    args.addInt64(m_roomId);
    args.addInt64(m_screenPublisherUserId);
    return args;
}

QString KeyFrameForScreenSharingRequiredRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
    builder.addInt64(QStringLiteral("m_screenPublisherUserId"), m_screenPublisherUserId);
    return builder.toString();
}

} // namespace client_server_protocol
