#include "impl/handlers/attachments/SetAttachmentFileChecksumRequestHandler.h"

#include "impl/handlers/attachments/AttachmentReplacement.h"

namespace network_message_processor_impl {

QString SetAttachmentFileChecksumRequestHandler::notFoundErrorText(qint64) const
{
    return QStringLiteral("Attachment not found by attachmentId.");
}

QString SetAttachmentFileChecksumRequestHandler::change(const Attachment &stored)
{
    if (!stored.fileChecksum().isEmpty())
        return QStringLiteral("Attachment already has checksum");
    // The store compares it byte for byte with the hash of the uploaded file.
    AttachmentReplacement(stored)
        .setFileChecksum(request().attachmentFileChecksum())
        .setAttachmentState(AttachmentState::UploadFromClientToServerInProgress)
        .store(attachmentEngine());
    return QString();
}

} // namespace network_message_processor_impl
