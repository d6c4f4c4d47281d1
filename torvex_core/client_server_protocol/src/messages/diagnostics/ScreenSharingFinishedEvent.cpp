/*
 * Carries the room and the user whose screen sharing there has ended. It is an event and answers
 * no request, so its argument list has no request id and starts with the room id at index 0.
 */
#include "messages/diagnostics/ScreenSharingFinishedEvent.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// The flag given to NetworkMessage sets this empty event apart from a filled one, which passes
// false. fromArgs returns the empty form when an id cannot be read.
ScreenSharingFinishedEvent::ScreenSharingFinishedEvent()
    : NetworkMessage(NetworkMessageType::ScreenSharingFinishedEvent, true)
{
}

ScreenSharingFinishedEvent::ScreenSharingFinishedEvent(qint64 roomId, qint64 screenPublisherUserId)
    : NetworkMessage(NetworkMessageType::ScreenSharingFinishedEvent, false)
    , m_roomId(roomId)
    , m_screenPublisherUserId(screenPublisherUserId)
{
}

ScreenSharingFinishedEvent ScreenSharingFinishedEvent::fromArgs(const ArgList &args)
{
    qint64 roomId = 0;
    qint64 screenPublisherUserId = 0;
    if (!(args.getInt64(0, &roomId) && args.getInt64(1, &screenPublisherUserId))) {
        WRONG_ARGS_LOG.log(args);
        return ScreenSharingFinishedEvent();
    }
    return ScreenSharingFinishedEvent(roomId, screenPublisherUserId);
}

ArgList ScreenSharingFinishedEvent::toArgs() const
{
    ArgList args;
    // Both ids are qint64, so swapping them here or in fromArgs would compile and silently
    // exchange room and user.
    args.addInt64(m_roomId);
    args.addInt64(m_screenPublisherUserId);
    return args;
}

QString ScreenSharingFinishedEvent::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
    builder.addInt64(QStringLiteral("m_screenPublisherUserId"), m_screenPublisherUserId);
    return builder.toString();
}

} // namespace client_server_protocol
