/*
 * Lists named factories for sample messages of the attachment thumbnail, intercom summary, remote
 * control and nudge kinds. The table is handed to a MessageSamples::Family object at namespace
 * scope, so it is set up during static initialization, while a message is created only when its
 * lambda is called. Samples that go through sampleFromItems depend on the request accepting the
 * listed items in type and order.
 */
#include "messages/thumbnails/AttachmentThumbnailRequest.h"
#include "messages/thumbnails/AttachmentThumbnailResponse.h"
#include "messages/thumbnails/NudgeEvent.h"
#include "messages/thumbnails/SetAttachmentThumbnailRequest.h"
#include "messages/thumbnails/SetAttachmentThumbnailResponse.h"
#include "messages/thumbnails/SetRemoteControlEnabledRequest.h"
#include "messages/thumbnails/SetRemoteControlEnabledResponse.h"
#include "messages/thumbnails/SetUserIntercomSummaryRequest.h"
#include "messages/thumbnails/SetUserIntercomSummaryResponse.h"

#include "MessageReadCase.h"
#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

// The requests that only clients send have no value constructor; their samples are read from items.
const MessageSamples::Family thumbnailAndControlSamples({
    {"AttachmentThumbnailRequest",
     [] { return sampleFromItems<AttachmentThumbnailRequest>(Items().int32(3).int64(9000000000)); }},
    {"AttachmentThumbnailResponse",
     [] { return new AttachmentThumbnailResponse(4, ResponseError(), 17, QByteArray(2000, '\xff')); }},
    {"AttachmentThumbnailResponseWithError",
     [] { return new AttachmentThumbnailResponse(4, ResponseError::commonError("Unreadable"), 17, QByteArray()); }},
    {"SetAttachmentThumbnailRequest",
     [] { return sampleFromItems<SetAttachmentThumbnailRequest>(Items().int32(5).int64(17).bytes(QByteArray(700, 'j'))); }},
    {"SetAttachmentThumbnailResponse", [] { return new SetAttachmentThumbnailResponse(5, ResponseError()); }},
    {"SetUserIntercomSummaryRequest",
     [] {
         // The lists hold 2, 0, 1 and 3 ids, and no id occurs twice, so a list that lands in a
         // neighbouring field changes the message. The empty one still has to be given, because
         // the request needs four lists after its request id.
         return sampleFromItems<SetUserIntercomSummaryRequest>(
             Items().int32(6).int64s({1, 2}).int64s({}).int64s({3}).int64s({4, 5, 6}));
     }},
    {"SetUserIntercomSummaryResponse",
     [] { return new SetUserIntercomSummaryResponse(6, ResponseError::commonError("No such room")); }},
    {"SetRemoteControlEnabledRequest",
     [] { return sampleFromItems<SetRemoteControlEnabledRequest>(Items().int32(7).int64(4).int64s({12, 15})); }},
    {"SetRemoteControlEnabledResponse", [] { return new SetRemoteControlEnabledResponse(7, ResponseError()); }},
    {"NudgeEvent", [] { return new NudgeEvent(4, 12); }},
});

} // namespace
