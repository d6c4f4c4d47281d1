#pragma once

#include "core/EntityListReply.h"

#include <limits>

namespace client_server_protocol {

// A slice of a room's history with its attachments, in the layout of the latest-messages answer, built only for
// the Web API, which turns it into JSON and must get the whole slice it asked for. It never travels in a
// client's frame, so no budget cuts it, and peers never send it, so it has no reader.
class TextMessagesInRoomResponse final
    : public EntityListReply<TextMessagesInRoomResponse, NetworkMessageType::TextMessagesInRoomResponse, qint64,
                             TextMessageSet, AttachmentSet>
{
public:
    using EntityListReply::EntityListReply;
    static constexpr EntityListsForm<3> form{.labels = {"m_roomId", "m_textMessages.size()", "m_attachments.size()"},
                                             .spareItemBefore = 2,
                                             .byteBudget = std::numeric_limits<qint32>::max(),
                                             .hasReader = false};
    qint64 roomId() const { return field<0>(); }
    const TextMessageSet &textMessages() const { return field<1>(); }
    const AttachmentSet &attachments() const { return field<2>(); }
};

} // namespace client_server_protocol
