#include "core/ProtocolMessageFamilies.h"

#include "messages/attachment_chunks/AttachmentChunkMessageFamily.h"
#include "messages/connection/ConnectionMessageFamily.h"
#include "messages/calls/CallSignallingMessageFamily.h"
#include "messages/entity_events/EntityChangeEventMessageFamily.h"
#include "messages/login/LoginResponseMessageFamily.h"
#include "messages/relay/MediaRelayMessageFamily.h"
#include "messages/svc_video/SvcVideoMessageFamily.h"
#include "messages/thumbnails/ThumbnailAndControlMessageFamily.h"
#include "messages/permissions/BasicPermissionMessageFamily.h"
#include "messages/rooms/RoomMessageFamily.h"
#include "messages/text_messages/TextAndAttachmentMessageFamily.h"

namespace client_server_protocol {

void ProtocolMessageFamilies::registerAll(MessageClassRegistry &registry)
{
    ConnectionMessageFamily::registerInto(registry);
    LoginResponseMessageFamily::registerInto(registry);
    EntityChangeEventMessageFamily::registerInto(registry);
    ThumbnailAndControlMessageFamily::registerInto(registry);
    CallSignallingMessageFamily::registerInto(registry);
    SvcVideoMessageFamily::registerInto(registry);
    MediaRelayMessageFamily::registerInto(registry);
    RoomMessageFamily::registerInto(registry);
    TextAndAttachmentMessageFamily::registerInto(registry);
    BasicPermissionMessageFamily::registerInto(registry);
    AttachmentChunkMessageFamily::registerInto(registry);
}

} // namespace client_server_protocol
