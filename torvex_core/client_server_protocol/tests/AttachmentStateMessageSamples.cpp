/*
 * Supplies named sample messages for the attachment state requests and responses, each created by
 * its own factory lambda when called. A request and its response share a request id: 1 for file
 * info, 2 for state and 3 for checksum.
 */
#include "messages/attachment_state/AttachmentFileInfoRequest.h"
#include "messages/attachment_state/AttachmentFileInfoResponse.h"
#include "messages/attachment_state/SetAttachmentFileChecksumRequest.h"
#include "messages/attachment_state/SetAttachmentFileChecksumResponse.h"
#include "messages/attachment_state/UpdateAttachmentStateRequest.h"
#include "messages/attachment_state/UpdateAttachmentStateResponse.h"

#include "MessageSamples.h"

#include <QCryptographicHash>

using namespace client_server_protocol;

namespace {

// File info has two samples, one for a file that exists with 1048576 bytes uploaded and one for a
// missing file with size 0.
const MessageSamples::Family attachmentStateSamples({
    {"AttachmentFileInfoRequest", [] { return new AttachmentFileInfoRequest(1, 77); }},
    {"AttachmentFileInfoResponse", [] { return new AttachmentFileInfoResponse(1, 77, true, 1048576); }},
    {"AttachmentFileInfoResponseForAMissingFile", [] { return new AttachmentFileInfoResponse(1, 78, false, 0); }},
    {"UpdateAttachmentStateRequest",
     [] { return new UpdateAttachmentStateRequest(2, 77, AttachmentState::UploadFromClientToServerInProgress); }},
    {"UpdateAttachmentStateResponse", [] { return new UpdateAttachmentStateResponse(2, ResponseError()); }},
    {"SetAttachmentFileChecksumRequest",
     [] {
         // SHA-256 makes the checksum 32 raw bytes, not hex text.
         return new SetAttachmentFileChecksumRequest(
             3, 77, QCryptographicHash::hash(QByteArrayLiteral("file"), QCryptographicHash::Sha256));
     }},
    {"SetAttachmentFileChecksumResponse",
     [] { return new SetAttachmentFileChecksumResponse(3, ResponseError::commonError(QStringLiteral("Mismatch"))); }},
});

} // namespace
