#pragma once

#include "core/Response.h"
#include "sets/AttachmentSet.h"
#include "sets/TextMessageSet.h"

namespace client_server_protocol {

// A slice of a room's history with its attachments, built only for the Web API, which turns it into JSON;
// peers never send it, so it has no reader. No error item is written.
// Hand-written: the messages and attachments travel in the room history form, without a budget.
class TextMessagesInRoomResponse final : public Response
{
public:
    TextMessagesInRoomResponse();
    TextMessagesInRoomResponse(qint32 requestId, qint64 roomId, const TextMessageSet &textMessages,
                               const AttachmentSet &attachments);

    qint64 roomId() const { return m_roomId; }
    const TextMessageSet &textMessages() const { return m_textMessages; }
    const AttachmentSet &attachments() const { return m_attachments; }

    // The layout of the latest-messages answer, empty fourth item included; no message or attachment is left out.
    ArgList toArgs() const override;
    QString toString() const override;

private:
    qint64 m_roomId = 0;
    TextMessageSet m_textMessages;
    AttachmentSet m_attachments;
};

} // namespace client_server_protocol
