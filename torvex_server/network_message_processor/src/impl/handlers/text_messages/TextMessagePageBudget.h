#pragma once

#include "impl/ListByteBudget.h"
#include "sets/AttachmentSet.h"
#include "sets/TextMessageSet.h"

namespace network_message_processor_impl {

// Cuts one page of a room's messages, with their attachments, to the bytes that the lists of one frame may take
// together. The messages are taken in paging order and the first one that does not fit ends the page, so that
// the next page, which starts after the last message kept, loses nothing.
class TextMessagePageBudget
{
public:
    enum class Order { LowestIdsFirst, HighestIdsFirst };

    // Leaves out the messages beyond the budget and their attachments; the number of messages left out.
    static qsizetype cut(TextMessageSet *textMessages, AttachmentSet *attachments, Order order,
                         qint64 byteBudget = client_server_protocol::ListByteBudget::Default);
};

} // namespace network_message_processor_impl
