/*
 * Supplies named sample messages for the two attachment progress types, each built afresh by a
 * factory lambda.
 */
#include "messages/attachment_progress/AttachmentChecksumCalculationProgressBroadcast.h"
#include "messages/attachment_progress/AttachmentUploadProgressEvent.h"

#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

// The counts cover zero and 4294967296, which is 2^32 and so needs the full 64-bit item.
const MessageSamples::Family attachmentProgressSamples({
    {"AttachmentUploadProgressEvent", [] { return new AttachmentUploadProgressEvent(7, 1048576); }},
    {"AttachmentUploadProgressEventAtZero", [] { return new AttachmentUploadProgressEvent(7, 0); }},
    {"AttachmentChecksumCalculationProgressBroadcast",
     [] { return new AttachmentChecksumCalculationProgressBroadcast(7, 4294967296); }},
});

} // namespace
