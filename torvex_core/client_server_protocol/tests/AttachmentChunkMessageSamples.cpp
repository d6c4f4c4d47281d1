/*
 * Supplies named samples of the attachment chunk requests and responses to MessageSamples,
 * covering large, empty and failed transfers. The lambdas build a new message at each call and
 * share one constant chunk.
 */
#include "messages/attachment_chunks/AppendAttachmentChunkRequest.h"
#include "messages/attachment_chunks/AppendAttachmentChunkResponse.h"
#include "messages/attachment_chunks/AttachmentChunkRequest.h"
#include "messages/attachment_chunks/AttachmentChunkResponse.h"

#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

// 70002 bytes, more than a 16-bit length can express, ending in a zero byte and in 0xff, which is
// not valid UTF-8. It stands above the table so that it is initialized first.
const QByteArray chunk = QByteArray(70000, '\x5a') + QByteArray::fromHex("00ff");

const MessageSamples::Family attachmentChunkSamples({
    {"AppendAttachmentChunkRequest", [] { return new AppendAttachmentChunkRequest(1, 50, 1024000, chunk); }},
    {"AppendAttachmentChunkRequestEmpty", [] { return new AppendAttachmentChunkRequest(1, 50, 0, QByteArray()); }},
    {"AppendAttachmentChunkResponseOk", [] { return new AppendAttachmentChunkResponse(1, 50, AppendAttachmentChunkError::Ok); }},
    {"AppendAttachmentChunkResponseWrongOffset",
     [] { return new AppendAttachmentChunkResponse(1, 50, AppendAttachmentChunkError::WrongChunkOffsetError); }},
    {"AttachmentChunkRequest", [] { return new AttachmentChunkRequest(2, 50, 2048000, 4096); }},
    {"AttachmentChunkResponse", [] { return new AttachmentChunkResponse(2, ResponseError(), 50, 2048000, chunk); }},
    {"AttachmentChunkResponseFailed",
     [] {
         // A failure keeps the 50 of the successful sample but has offset 0 and no data.
         return new AttachmentChunkResponse(2, ResponseError::commonError(QStringLiteral("No such file")), 50, 0,
                                            QByteArray());
     }},
});

} // namespace
