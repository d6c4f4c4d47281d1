/*
 * Replaces the state in an attachment's record with the requested one, unless the stored state is
 * ReadyForDownloadFromServerToClient, which no request handled here can change.
 */
#include "impl/handlers/attachments/UpdateAttachmentStateRequestHandler.h"

#include "impl/handlers/attachments/AttachmentReplacement.h"

namespace network_message_processor_impl {

QString UpdateAttachmentStateRequestHandler::notFoundErrorText(qint64) const
{
    return QStringLiteral("Attachment not found by attachmentId.");
}

QString UpdateAttachmentStateRequestHandler::change(const Attachment &stored)
{
    if (stored.attachmentState() == AttachmentState::ReadyForDownloadFromServerToClient)
        return QStringLiteral("AttachmentState is in it's final state.");
    // Only the stored state was checked above; the requested one is passed on as sent.
    AttachmentReplacement(stored).setAttachmentState(request().attachmentState()).store(attachmentEngine());
    return QString();
}

} // namespace network_message_processor_impl
