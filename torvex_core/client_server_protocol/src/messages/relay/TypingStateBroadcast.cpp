/*
 * Carries a typing state through an argument list: user id, room id and typing flag, then the
 * edited message's id only if there is one. fromArgs and toArgs must keep the same order, since
 * items are found by index alone. A list that doesn't read is logged and gives a
 * default-constructed broadcast.
 */
#include "messages/relay/TypingStateBroadcast.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

namespace {

constexpr int editingTextMessageIdIndex = 3;

} // namespace

TypingStateBroadcast::TypingStateBroadcast()
    : NetworkMessage(NetworkMessageType::TypingStateBroadcast, true)
{
}

TypingStateBroadcast::TypingStateBroadcast(qint64 userId, qint64 roomId, bool isTyping, qint64 editingTextMessageId)
    : NetworkMessage(NetworkMessageType::TypingStateBroadcast, false)
    , m_userId(userId)
    , m_roomId(roomId)
    , m_isTyping(isTyping)
    , m_editingTextMessageId(editingTextMessageId)
{
}

TypingStateBroadcast TypingStateBroadcast::fromArgs(const ArgList &args)
{
    qint64 userId = 0;
    qint64 roomId = 0;
    bool isTyping = false;
    qint64 editingTextMessageId = noEditingTextMessageId;
    // With three items, 3 > 3 is false and the id keeps noEditingTextMessageId; with four, the
    // last must read as an int64 or the whole list is refused.
    const bool hasEditingTextMessageId = args.count() > editingTextMessageIdIndex;
    if (!(args.getInt64(0, &userId) && args.getInt64(1, &roomId) && args.getBool(2, &isTyping)
          && (!hasEditingTextMessageId || args.getInt64(editingTextMessageIdIndex, &editingTextMessageId)))) {
        WRONG_ARGS_LOG.log(args);
        return TypingStateBroadcast();
    }
    return TypingStateBroadcast(userId, roomId, isTyping, editingTextMessageId);
}

ArgList TypingStateBroadcast::toArgs() const
{
    ArgList args;
    args.addInt64(m_userId);
    args.addInt64(m_roomId);
    args.addBool(m_isTyping);
    // Leaving the id out loses nothing, because fromArgs fills in the same value for a list of
    // three.
    if (m_editingTextMessageId != noEditingTextMessageId)
        args.addInt64(m_editingTextMessageId);
    return args;
}

QString TypingStateBroadcast::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_userId"), m_userId);
    builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
    builder.addBool(QStringLiteral("m_isTyping"), m_isTyping);
    builder.addInt64(QStringLiteral("m_editingTextMessageId"), m_editingTextMessageId);
    return builder.toString();
}

} // namespace client_server_protocol
