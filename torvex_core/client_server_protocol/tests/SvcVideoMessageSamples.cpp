/*
 * Supplies sample messages for SVC video and screen sharing, requests, responses and events alike,
 * each behind a named factory. The factories are handed to a MessageSamples::Family at static
 * initialisation; the messages, and the frame from entity_samples, come into being when a factory
 * is called.
 */
#include "messages/svc_video/KeyFrameForScreenSharingRequiredEvent.h"
#include "messages/svc_video/KeyFrameForScreenSharingRequiredRequest.h"
#include "messages/svc_video/KeyFrameForScreenSharingRequiredResponse.h"
#include "messages/svc_video/ScreenVideoFrameEvent.h"
#include "messages/svc_video/SendScreenVideoFrameRequest.h"
#include "messages/svc_video/SendScreenVideoFrameResponse.h"
#include "messages/svc_video/SvcVideoFrameEvent.h"
#include "messages/svc_video/TransmitSvcVideoFrameRequest.h"
#include "messages/svc_video/TransmitSvcVideoFrameResponse.h"

#include "EntitySerializerTestSupport.h"
#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

// The caller owns the heap object that a factory returns. The 300000-byte payload is more than a
// 16-bit length could count (65535) and 1765843200123 is beyond Int32 (2147483647), so narrowing
// either would lose data. One request carries a null frame, and the error responses come both
// empty and filled.
const MessageSamples::Family svcVideoSamples({
    {"TransmitSvcVideoFrameRequest",
     [] { return new TransmitSvcVideoFrameRequest(3, entity_samples::svcVideoFrame()); }},
    {"TransmitSvcVideoFrameRequestWithNullFrame", [] { return new TransmitSvcVideoFrameRequest(3, SvcVideoFrame()); }},
    {"SvcVideoFrameEvent", [] { return new SvcVideoFrameEvent(11, 42, entity_samples::svcVideoFrame()); }},
    {"TransmitSvcVideoFrameResponse", [] { return new TransmitSvcVideoFrameResponse(3, 1765843200123); }},
    {"SendScreenVideoFrameRequest", [] { return new SendScreenVideoFrameRequest(4, 9, QByteArray(300000, 'v')); }},
    {"SendScreenVideoFrameResponse", [] { return new SendScreenVideoFrameResponse(4, ResponseError()); }},
    {"ScreenVideoFrameEvent", [] { return new ScreenVideoFrameEvent(9, 12, QByteArray(1500, '\x01')); }},
    {"KeyFrameForScreenSharingRequiredRequest", [] { return new KeyFrameForScreenSharingRequiredRequest(5, 9, 12); }},
    {"KeyFrameForScreenSharingRequiredResponse",
     [] { return new KeyFrameForScreenSharingRequiredResponse(5, ResponseError::commonError("Not sharing")); }},
    {"KeyFrameForScreenSharingRequiredEvent", [] { return new KeyFrameForScreenSharingRequiredEvent(9); }},
});

} // namespace
