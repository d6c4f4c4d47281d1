#include "core/ProtocolMessageFamilies.h"

#include "messages/attachment_chunks/AttachmentChunkMessageFamily.h"
#include "messages/connection/ConnectionMessageFamily.h"
#include "messages/presence/PresenceMessageFamily.h"
#include "messages/text_message_properties/TextMessagePropertyMessageFamily.h"
#include "messages/user_search/UserSearchMessageFamily.h"
#include "messages/charts/ChartPageMessageFamily.h"
#include "messages/status_events/StatusEventMessageFamily.h"
#include "messages/permissions/BasicPermissionMessageFamily.h"
#include "messages/ping/PingFigureMessageFamily.h"
#include "messages/rooms/RoomMessageFamily.h"
#include "messages/text_messages/TextAndAttachmentMessageFamily.h"

namespace client_server_protocol {

void ProtocolMessageFamilies::registerAll(MessageClassRegistry &registry)
{
    ConnectionMessageFamily::registerInto(registry);
    PresenceMessageFamily::registerInto(registry);
    TextMessagePropertyMessageFamily::registerInto(registry);
    UserSearchMessageFamily::registerInto(registry);
    ChartPageMessageFamily::registerInto(registry);
    StatusEventMessageFamily::registerInto(registry);
    PingFigureMessageFamily::registerInto(registry);
    RoomMessageFamily::registerInto(registry);
    TextAndAttachmentMessageFamily::registerInto(registry);
    BasicPermissionMessageFamily::registerInto(registry);
    AttachmentChunkMessageFamily::registerInto(registry);
}

} // namespace client_server_protocol
