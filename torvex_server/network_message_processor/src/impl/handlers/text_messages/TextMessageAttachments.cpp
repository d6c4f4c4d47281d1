/*
 * Asks the engine for the attachments of one message after another and joins the results; no
 * messages give an empty set.
 */
#include "impl/handlers/text_messages/TextMessageAttachments.h"

#include "AttachmentEngine.h"

namespace network_message_processor_impl {

AttachmentSet TextMessageAttachments::of(const TextMessageSet &textMessages, AttachmentEngine *attachmentEngine)
{
    QList<Attachment> attachments;
    for (const TextMessage &textMessage : textMessages) {
        const AttachmentSet ofMessage = attachmentEngine->selectAttachmentsByTextMessageId(textMessage.textMessageId());
        // Results pile up in a list first, so the set is built once at the end.
        attachments.append(QList<Attachment>(ofMessage.begin(), ofMessage.end()));
    }
    return AttachmentSet(attachments);
}

} // namespace network_message_processor_impl
