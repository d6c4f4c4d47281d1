/*
 * Names a deleted session by the hash of its id, carried as raw bytes in item 0. The same bytes
 * are shown as hex in the debug text.
 */
#include "messages/entity_events/UserSessionDeletedEvent.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

UserSessionDeletedEvent::UserSessionDeletedEvent()
    : NetworkMessage(NetworkMessageType::UserSessionDeletedEvent, true)
{
}

UserSessionDeletedEvent::UserSessionDeletedEvent(const QByteArray &userSessionIdHash)
    : NetworkMessage(NetworkMessageType::UserSessionDeletedEvent, false)
    , m_userSessionIdHash(userSessionIdHash)
{
}

UserSessionDeletedEvent UserSessionDeletedEvent::fromArgs(const ArgList &args)
{
    QByteArray userSessionIdHash;
    // Only the presence and type of the item are checked here; the length of the hash is not, so a
    // receiver must not assume one.
    if (!args.getByteArray(0, &userSessionIdHash)) {
        WRONG_ARGS_LOG.log(args);
        return UserSessionDeletedEvent();
    }
    return UserSessionDeletedEvent(userSessionIdHash);
}

ArgList UserSessionDeletedEvent::toArgs() const
{
    ArgList args;
    args.addByteArray(m_userSessionIdHash);
    return args;
}

QString UserSessionDeletedEvent::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    // Two hex digits stand for one byte, so a 4-byte hash prints as 8 characters.
    builder.add(QStringLiteral("m_userSessionIdHash"), QString::fromLatin1(m_userSessionIdHash.toHex()));
    return builder.toString();
}

} // namespace client_server_protocol
