#pragma once

#include "core/EntityListReply.h"

namespace client_server_protocol {

// A slice of a room's history with its attachments, in the layout of the latest-messages answer, built only for
// the Web API, which turns it into JSON. Its handler keeps the slice to a frame's list budget, so that the Web
// API pages through a room in the same steps as a client; peers never send it, so it has no reader.
class TextMessagesInRoomResponse final
    : public EntityListReply<TextMessagesInRoomResponse, NetworkMessageType::TextMessagesInRoomResponse, qint64,
                             TextMessageSet, AttachmentSet>
{
public:
    using EntityListReply::EntityListReply;
    static constexpr EntityListsForm<3> form{.labels = {"m_roomId", "m_textMessages.size()", "m_attachments.size()"},
                                             .spareItemBefore = 2,
                                             .hasReader = false};
    qint64 roomId() const { return field<0>(); }
    const TextMessageSet &textMessages() const { return field<1>(); }
    const AttachmentSet &attachments() const { return field<2>(); }
};

} // namespace client_server_protocol
