/*
 * Adds this family's message classes to a registry supplied by the caller: four request and
 * response pairs, and one event that has no response. Nothing is kept here between calls.
 */
#include "messages/thumbnails/ThumbnailAndControlMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/thumbnails/AttachmentThumbnailRequest.h"
#include "messages/thumbnails/AttachmentThumbnailResponse.h"
#include "messages/thumbnails/NudgeEvent.h"
#include "messages/thumbnails/SetAttachmentThumbnailRequest.h"
#include "messages/thumbnails/SetAttachmentThumbnailResponse.h"
#include "messages/thumbnails/SetRemoteControlEnabledRequest.h"
#include "messages/thumbnails/SetRemoteControlEnabledResponse.h"
#include "messages/thumbnails/SetUserIntercomSummaryRequest.h"
#include "messages/thumbnails/SetUserIntercomSummaryResponse.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

void ThumbnailAndControlMessageFamily::registerInto(MessageClassRegistry &registry)
{
    // The class is passed as a template argument, with no object created here, so its header has
    // to be included above. A message class added to this family needs both its include and its
    // own line in this list.
    registry.add<AttachmentThumbnailRequest>();
    registry.add<AttachmentThumbnailResponse>();
    registry.add<SetAttachmentThumbnailRequest>();
    registry.add<SetAttachmentThumbnailResponse>();
    registry.add<SetUserIntercomSummaryRequest>();
    registry.add<SetUserIntercomSummaryResponse>();
    registry.add<SetRemoteControlEnabledRequest>();
    registry.add<SetRemoteControlEnabledResponse>();
    registry.add<NudgeEvent>();
}

} // namespace client_server_protocol
