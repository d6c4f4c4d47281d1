/*
 * Reads one piece of an attachment's file and returns it with the id and offset it was asked for.
 * Failures of every kind share one error text and carry no data.
 */
#include "impl/handlers/attachment_transfer/AttachmentChunkRequestHandler.h"

#include "AttachmentFileStorage.h"
#include "core/ResponseError.h"
#include "impl/ListByteBudget.h"
#include "messages/attachment_chunks/AttachmentChunkResponse.h"
#include "server/TorvexServer.h"

#include <algorithm>

namespace network_message_processor_impl {

using client_server_protocol::AttachmentChunkResponse;
using client_server_protocol::ListByteBudget;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

Response *AttachmentChunkRequestHandler::handle()
{
    const qint64 attachmentId = request().attachmentId();
    const qint64 offset = request().dataChunkOffset();
    const qint32 length = request().dataChunkLength();
    AttachmentFileStorage *const storage = AttachmentFileStorage::instance(server());
    // Negative offsets and lengths are refused before the storage is asked. A request at offset 0
    // for 100 bytes more than ListByteBudget::Default is read as Default bytes at most, and the
    // client continues at the offset where those end.
    QByteArray data;
    // A longer chunk would not fit into one frame; the client asks again from where this one ends.
    if (offset < 0 || length < 0 || !storage
        || !storage->readChunk(attachmentId, offset, std::min<qint32>(length, ListByteBudget::Default), &data)) {
        // The id and offset are echoed on failure too, so the client can tell which piece it did
        // not get.
        return new AttachmentChunkResponse(request().requestId(),
                                           ResponseError::commonError(QStringLiteral("Cannot read attachment chunk")),
                                           attachmentId, offset, QByteArray());
    }
    return new AttachmentChunkResponse(request().requestId(), ResponseError(), attachmentId, offset, data);
}

} // namespace network_message_processor_impl
