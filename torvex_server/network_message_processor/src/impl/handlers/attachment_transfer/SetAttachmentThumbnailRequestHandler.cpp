/*
 * Writes a thumbnail sent by a client to the file storage and then flags the attachment record
 * through AttachmentReplacement. The response is the same in all cases, so the log is where a
 * failure shows.
 */
#include "impl/handlers/attachment_transfer/SetAttachmentThumbnailRequestHandler.h"

#include "AttachmentEngine.h"
#include "AttachmentFileStorage.h"
#include "Engine.h"
#include "core/ResponseError.h"
#include "impl/handlers/attachments/AttachmentReplacement.h"
#include "messages/thumbnails/SetAttachmentThumbnailResponse.h"
#include "server/TorvexServer.h"

#include <QtDebug>

namespace network_message_processor_impl {

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetAttachmentThumbnailResponse;

Response *SetAttachmentThumbnailRequestHandler::handle()
{
    const qint64 attachmentId = request().attachmentId();
    AttachmentEngine *const attachments = server()->engine()->attachmentEngine();
    const Attachment attachment = attachments->findAttachmentByAttachmentId(attachmentId);
    // Checked before the storage is touched, so that no thumbnail is written for an id without a
    // record.
    if (attachment.isNull()) {
        qWarning().noquote() << "Attachment not found by attachmentId=" + QString::number(attachmentId);
    } else if (AttachmentFileStorage *const storage = AttachmentFileStorage::instance(server());
               storage && storage->writeThumbnail(attachmentId, request().thumbnailImageData())) {
        // The record is marked only after the write has succeeded; the other order could leave it
        // promising a thumbnail that is not there.
        AttachmentReplacement(attachment).setHasThumbnail(true).store(attachments);
    } else {
        qWarning("Cannot set attachment thumbnail");
    }
    return new SetAttachmentThumbnailResponse(request().requestId(), ResponseError());
}

} // namespace network_message_processor_impl
