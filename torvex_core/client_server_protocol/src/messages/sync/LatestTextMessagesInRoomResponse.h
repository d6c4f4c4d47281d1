#pragma once

#include "core/Response.h"
#include "sets/AttachmentSet.h"
#include "sets/TextMessageSet.h"

namespace client_server_protocol {

// A room's latest text messages with their attachments. Carries no error item on the wire: read back, the error
// is always NoError.
// Hand-written: the messages and attachments share one byte budget, with warnings for those left out.
class LatestTextMessagesInRoomResponse final : public Response
{
public:
    LatestTextMessagesInRoomResponse();
    LatestTextMessagesInRoomResponse(qint32 requestId, qint64 roomId, const TextMessageSet &textMessages,
                                     const AttachmentSet &attachments);

    static LatestTextMessagesInRoomResponse fromArgs(const ArgList &args);
    // The messages first, then their attachments, as many of each, in ascending id order, as fit one list
    // budget (ListByteBudget) together; a warning gives the number of each left out.
    ArgList toArgs() const override;
    QString toString() const override;

    qint64 roomId() const { return m_roomId; }
    const TextMessageSet &textMessages() const { return m_textMessages; }
    const AttachmentSet &attachments() const { return m_attachments; }

private:
    qint64 m_roomId = 0;
    TextMessageSet m_textMessages;
    AttachmentSet m_attachments;
};

} // namespace client_server_protocol
