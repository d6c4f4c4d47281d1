/*
 * Stores a replacement of the attachment's record with the new file name set. The text change()
 * returns is the outcome: a refusal for an empty name, before anything is stored, or an empty text
 * after the rename.
 */
#include "impl/handlers/attachments/RenameAttachmentRequestHandler.h"

#include "EngineErrorTexts.h"
#include "impl/handlers/attachments/AttachmentReplacement.h"

namespace network_message_processor_impl {

QString RenameAttachmentRequestHandler::notFoundErrorText(qint64 attachmentId) const
{
    return attachmentNotFoundErrorText(attachmentId);
}

QString RenameAttachmentRequestHandler::change(const Attachment &stored)
{
    if (request().attachmentFileName().isEmpty())
        return QStringLiteral("Attachment filename cannot be empty");
    AttachmentReplacement(stored).setFileName(request().attachmentFileName()).store(attachmentEngine());
    return QString();
}

} // namespace network_message_processor_impl
