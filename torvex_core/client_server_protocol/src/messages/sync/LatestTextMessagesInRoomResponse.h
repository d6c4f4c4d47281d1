#pragma once

#include "core/EntityListReply.h"

namespace client_server_protocol {

// A room's latest text messages, then their attachments, in ascending id order: both share one list budget, so
// that the whole answer stays within a frame that the client accepts, whatever message limit it asked for. The
// item between the messages and the attachments is written empty and never read.
class LatestTextMessagesInRoomResponse final
    : public EntityListReply<LatestTextMessagesInRoomResponse, NetworkMessageType::LatestTextMessagesInRoomResponse,
                             qint64, TextMessageSet, AttachmentSet>
{
public:
    using EntityListReply::EntityListReply;
    static constexpr EntityListsForm<3> form{
        .labels = {"m_roomId", "m_textMessages.size()", "m_attachments.size()"}, .spareItemBefore = 2};
    qint64 roomId() const { return field<0>(); }
    const TextMessageSet &textMessages() const { return field<1>(); }
    const AttachmentSet &attachments() const { return field<2>(); }
};

} // namespace client_server_protocol
