#include "core/ProtocolMessageFamilies.h"

#include "messages/attachment_chunks/AttachmentChunkMessageFamily.h"
#include "messages/connection/ConnectionMessageFamily.h"
#include "messages/permissions/BasicPermissionMessageFamily.h"
#include "messages/rooms/RoomMessageFamily.h"
#include "messages/text_messages/TextAndAttachmentMessageFamily.h"

namespace client_server_protocol {

void ProtocolMessageFamilies::registerAll(MessageClassRegistry &registry)
{
    ConnectionMessageFamily::registerInto(registry);
    RoomMessageFamily::registerInto(registry);
    TextAndAttachmentMessageFamily::registerInto(registry);
    BasicPermissionMessageFamily::registerInto(registry);
    AttachmentChunkMessageFamily::registerInto(registry);
}

} // namespace client_server_protocol
