/*
 * Reads an attachment's thumbnail through the file storage and returns its bytes, or a common
 * error when there is no storage or the read fails. The attachment record is not consulted.
 */
#include "impl/handlers/attachment_transfer/AttachmentThumbnailRequestHandler.h"

#include "AttachmentFileStorage.h"
#include "core/ResponseError.h"
#include "messages/thumbnails/AttachmentThumbnailResponse.h"
#include "server/TorvexServer.h"

namespace network_message_processor_impl {

using client_server_protocol::AttachmentThumbnailResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

Response *AttachmentThumbnailRequestHandler::handle()
{
    const qint64 attachmentId = request().attachmentId();
    AttachmentFileStorage *const storage = AttachmentFileStorage::instance(server());
    QByteArray imageData;
    if (!storage || !storage->readThumbnail(attachmentId, &imageData)) {
        // Sends a fresh empty array instead of imageData, so nothing a failed read may have left
        // there goes out beside the error.
        return new AttachmentThumbnailResponse(
            request().requestId(), ResponseError::commonError(QStringLiteral("Cannot read attachment thumbnail")),
            attachmentId, QByteArray());
    }
    return new AttachmentThumbnailResponse(request().requestId(), ResponseError(), attachmentId, imageData);
}

} // namespace network_message_processor_impl
