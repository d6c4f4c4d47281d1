#pragma once

#include "core/NetworkMessage.h"

namespace client_server_protocol {

// A user types, or edits a message, in a room; forwarded as read to the connections of the room's members.
// Only clients send it, so fromArgs alone builds it; it never changes once read.
// Hand-written: the edited message's id is written only when there is one.
class TypingStateBroadcast final : public NetworkMessage
{
public:
    // The editing message id of a user who types a new message.
    static constexpr qint64 noEditingTextMessageId = -1;

    TypingStateBroadcast();

    static TypingStateBroadcast fromArgs(const ArgList &args);
    // Three items, or four when a message is being edited.
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 userId() const { return m_userId; }
    // The user the sending client speaks for; the server relays the state only when that is the sending
    // session's own user.
    qint64 senderUserId() const { return m_userId; }
    qint64 roomId() const { return m_roomId; }
    bool isTyping() const { return m_isTyping; }
    qint64 editingTextMessageId() const { return m_editingTextMessageId; }

private:
    TypingStateBroadcast(qint64 userId, qint64 roomId, bool isTyping, qint64 editingTextMessageId);

    qint64 m_userId = 0;
    qint64 m_roomId = 0;
    bool m_isTyping = false;
    qint64 m_editingTextMessageId = 0;
};

} // namespace client_server_protocol
