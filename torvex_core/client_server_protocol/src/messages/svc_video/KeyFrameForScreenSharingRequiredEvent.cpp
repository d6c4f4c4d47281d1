/*
 * Turns a key-frame event into an argument list that holds just the room id, back again, and into
 * debug text. Being an event, it has no request id, so the room id is item 0.
 */
#include "messages/svc_video/KeyFrameForScreenSharingRequiredEvent.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "prime/StringUtil.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

KeyFrameForScreenSharingRequiredEvent::KeyFrameForScreenSharingRequiredEvent()
    : NetworkMessage(NetworkMessageType::KeyFrameForScreenSharingRequiredEvent, true)
{
}

KeyFrameForScreenSharingRequiredEvent::KeyFrameForScreenSharingRequiredEvent(qint64 roomId)
    : NetworkMessage(NetworkMessageType::KeyFrameForScreenSharingRequiredEvent, false)
    , m_roomId(roomId)
{
}

KeyFrameForScreenSharingRequiredEvent KeyFrameForScreenSharingRequiredEvent::fromArgs(const ArgList &args)
{
    qint64 roomId = 0;
    if (!args.getInt64(0, &roomId)) {
        WRONG_ARGS_LOG.log(args);
        // An unreadable room id gives the empty event after the list is logged; nothing is thrown.
        return KeyFrameForScreenSharingRequiredEvent();
    }
    return KeyFrameForScreenSharingRequiredEvent(roomId);
}

ArgList KeyFrameForScreenSharingRequiredEvent::toArgs() const
{
    ArgList args;
    args.addInt64(m_roomId);
    return args;
}

QString KeyFrameForScreenSharingRequiredEvent::toString() const
{
    // Q_FUNC_INFO expands to the signature of the method it stands in, so it has to be taken here
    // for the text to start with this class's name.
    DebugStringBuilder builder(StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)));
    builder.addBool(QStringLiteral("isNull()"), isNull());
    builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
    return builder.toString();
}

} // namespace client_server_protocol
