#pragma once

#include "sets/AttachmentSet.h"
#include "sets/TextMessageSet.h"

#include <QtGlobal>

class ArgList;

namespace client_server_protocol_impl {

// The items of the answers that carry a slice of a room's history (the latest messages, the Web API's history
// page): the request id, the room id, the messages, an empty item, their attachments. One writer for both, so
// their bytes agree.
class RoomHistoryItems
{
public:
    struct WrittenCounts
    {
        int textMessages = 0;
        int attachments = 0;
    };

    // The messages take what they need of byteBudget first, the attachments the rest; *writtenCounts, when given,
    // receives how many of each were written.
    static ArgList toArgs(qint32 requestId, qint64 roomId, const TextMessageSet &textMessages,
                          const AttachmentSet &attachments, int byteBudget, WrittenCounts *writtenCounts = nullptr);
};

} // namespace client_server_protocol_impl
