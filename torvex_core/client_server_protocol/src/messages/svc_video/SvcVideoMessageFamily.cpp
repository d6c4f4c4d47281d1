/*
 * Adds the nine video message classes to a registry that the caller owns and passes in. They form
 * three groups, for layered camera frames, screen frames and key-frame requests, each with a
 * request, its response and an event.
 */
#include "messages/svc_video/SvcVideoMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/svc_video/KeyFrameForScreenSharingRequiredEvent.h"
#include "messages/svc_video/KeyFrameForScreenSharingRequiredRequest.h"
#include "messages/svc_video/KeyFrameForScreenSharingRequiredResponse.h"
#include "messages/svc_video/ScreenVideoFrameEvent.h"
#include "messages/svc_video/SendScreenVideoFrameRequest.h"
#include "messages/svc_video/SendScreenVideoFrameResponse.h"
#include "messages/svc_video/SvcVideoFrameEvent.h"
#include "messages/svc_video/TransmitSvcVideoFrameRequest.h"
#include "messages/svc_video/TransmitSvcVideoFrameResponse.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

void SvcVideoMessageFamily::registerInto(MessageClassRegistry &registry)
{
    // Each class has to be listed by hand, so a new video message needs an include above and an
    // add line here, best placed within its group.
    registry.add<TransmitSvcVideoFrameRequest>();
    registry.add<TransmitSvcVideoFrameResponse>();
    registry.add<SvcVideoFrameEvent>();
    registry.add<SendScreenVideoFrameRequest>();
    registry.add<SendScreenVideoFrameResponse>();
    registry.add<ScreenVideoFrameEvent>();
    registry.add<KeyFrameForScreenSharingRequiredRequest>();
    registry.add<KeyFrameForScreenSharingRequiredResponse>();
    registry.add<KeyFrameForScreenSharingRequiredEvent>();
}

} // namespace client_server_protocol
