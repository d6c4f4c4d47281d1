/*
 * Decides the outcome of one uploaded chunk by a chain of checks: the record, its state, then the
 * file storage. The first one that fails sets the error, and only when all pass does the storage's
 * own result become the answer.
 */
#include "impl/handlers/attachment_transfer/AppendAttachmentChunkRequestHandler.h"

#include "AttachmentEngine.h"
#include "AttachmentFileStorage.h"
#include "Engine.h"
#include "messages/attachment_chunks/AppendAttachmentChunkResponse.h"
#include "server/TorvexServer.h"

namespace network_message_processor_impl {

using client_server_protocol::AppendAttachmentChunkResponse;
using client_server_protocol::Response;

Response *AppendAttachmentChunkRequestHandler::handle()
{
    const qint64 attachmentId = request().attachmentId();
    const Attachment attachment = server()->engine()->attachmentEngine()->findAttachmentByAttachmentId(attachmentId);
    AppendAttachmentChunkError error = AppendAttachmentChunkError::Ok;
    if (attachment.isNull()) {
        error = AppendAttachmentChunkError::AttachmentNotFoundByAttachmentIdError;
    } else if (attachment.attachmentState() != AttachmentState::UploadFromClientToServerInProgress) {
        // Once an attachment has left the uploading state, a late or repeated chunk is turned away
        // before it reaches the file.
        error = AppendAttachmentChunkError::WrongAttachmentStateError;
    } else if (AttachmentFileStorage *const storage = AttachmentFileStorage::instance(server())) {
        // The total size comes from the stored record, not from the request, so a chunk cannot
        // announce a different one.
        error = storage->appendChunk(attachmentId, request().chunkOffset(), request().chunkData(),
                                     attachment.fileSize());
    } else {
        // Reached when there is no file storage at all; the client sees it as a failed write.
        error = AppendAttachmentChunkError::FileWriteError;
    }
    return new AppendAttachmentChunkResponse(request().requestId(), attachmentId, error);
}

} // namespace network_message_processor_impl
