#pragma once

#include "sets/AttachmentSet.h"
#include "sets/TextMessageSet.h"

class AttachmentEngine;

namespace network_message_processor_impl {

// The attachments of a list of messages, read message by message, as one set.
class TextMessageAttachments
{
public:
    static AttachmentSet of(const TextMessageSet &textMessages, AttachmentEngine *attachmentEngine);
};

} // namespace network_message_processor_impl
