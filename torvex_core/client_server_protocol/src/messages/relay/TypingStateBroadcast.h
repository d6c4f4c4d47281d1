#pragma once

#include "core/FieldsEvent.h"

namespace client_server_protocol {

// A user types, or edits a message, in a room; forwarded as read to the connections of the room's members.
// Only clients send it; it never changes once read. The edited message's id travels only when there is one.
class TypingStateBroadcast final
    : public FieldsEvent<TypingStateBroadcast, NetworkMessageType::TypingStateBroadcast, qint64, qint64, bool, qint64>
{
public:
    // The editing message id of a user who types a new message.
    static constexpr qint64 noEditingTextMessageId = -1;

    using FieldsEvent::FieldsEvent;

    static constexpr FieldsForm<4> form{
        .labels = {"m_userId", "m_roomId", "m_isTyping", "m_editingTextMessageId"},
        .lastFieldOptional = true,
        .lastFieldDefault = noEditingTextMessageId,
        .lastFieldWrittenOnlyWhenSet = true};

    qint64 userId() const { return field<0>(); }
    // The user the sending client speaks for; the server relays the state only when that is the sending
    // session's own user.
    qint64 senderUserId() const { return field<0>(); }
    qint64 roomId() const { return field<1>(); }
    bool isTyping() const { return field<2>(); }
    qint64 editingTextMessageId() const { return field<3>(); }
};

} // namespace client_server_protocol
