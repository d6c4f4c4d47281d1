/*
 * Turns a shared-screen frame event into an argument list, back again, and into debug text. The
 * items are room id, publisher's user id and frame bytes; the bytes pass through without being
 * decoded, so a damaged frame is not noticed here.
 */
#include "messages/svc_video/ScreenVideoFrameEvent.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

ScreenVideoFrameEvent::ScreenVideoFrameEvent()
    : NetworkMessage(NetworkMessageType::ScreenVideoFrameEvent, true)
{
}

ScreenVideoFrameEvent::ScreenVideoFrameEvent(qint64 roomId, qint64 screenPublisherUserId,
                                             const QByteArray &screenVideoFrameData)
    : NetworkMessage(NetworkMessageType::ScreenVideoFrameEvent, false)
    , m_roomId(roomId)
    , m_screenPublisherUserId(screenPublisherUserId)
    , m_screenVideoFrameData(screenVideoFrameData)
{
}

ScreenVideoFrameEvent ScreenVideoFrameEvent::fromArgs(const ArgList &args)
{
    qint64 roomId = 0;
    qint64 screenPublisherUserId = 0;
    QByteArray screenVideoFrameData;
    // Items are read by index, and the values are used only if all three reads succeed. Otherwise
    // the list is logged and the caller gets the empty event.
    if (!(args.getInt64(0, &roomId) && args.getInt64(1, &screenPublisherUserId)
          && args.getByteArray(2, &screenVideoFrameData))) {
        WRONG_ARGS_LOG.log(args);
        return ScreenVideoFrameEvent();
    }
    return ScreenVideoFrameEvent(roomId, screenPublisherUserId, screenVideoFrameData);
}

ArgList ScreenVideoFrameEvent::toArgs() const
{
    // No request id goes in front, so the room id is item 0, unlike in the screen-frame request,
    // where it is item 1.
    ArgList args;
    args.addInt64(m_roomId);
    args.addInt64(m_screenPublisherUserId);
    args.addByteArray(m_screenVideoFrameData);
    return args;
}

QString ScreenVideoFrameEvent::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
    builder.addInt64(QStringLiteral("m_screenPublisherUserId"), m_screenPublisherUserId);
    // Prints the number of bytes instead of the bytes themselves, so a frame of 3000 bytes adds
    // just 3000 to the text.
    builder.addInt64(QStringLiteral("m_screenVideoFrameData.length()"), m_screenVideoFrameData.length());
    return builder.toString();
}

} // namespace client_server_protocol
