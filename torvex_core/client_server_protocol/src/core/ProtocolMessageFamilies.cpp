#include "core/ProtocolMessageFamilies.h"

#include "messages/accounts/AccountMessageFamily.h"
#include "messages/attachment_chunks/AttachmentChunkMessageFamily.h"
#include "messages/connection/ConnectionMessageFamily.h"
#include "messages/created_ids/CreatedIdMessageFamily.h"
#include "messages/permissions/BasicPermissionMessageFamily.h"
#include "messages/rooms/RoomMessageFamily.h"
#include "messages/sync/SyncMessageFamily.h"
#include "messages/text_messages/TextAndAttachmentMessageFamily.h"

namespace client_server_protocol {

void ProtocolMessageFamilies::registerAll(MessageClassRegistry &registry)
{
    ConnectionMessageFamily::registerInto(registry);
    SyncMessageFamily::registerInto(registry);
    CreatedIdMessageFamily::registerInto(registry);
    AccountMessageFamily::registerInto(registry);
    RoomMessageFamily::registerInto(registry);
    TextAndAttachmentMessageFamily::registerInto(registry);
    BasicPermissionMessageFamily::registerInto(registry);
    AttachmentChunkMessageFamily::registerInto(registry);
}

} // namespace client_server_protocol
