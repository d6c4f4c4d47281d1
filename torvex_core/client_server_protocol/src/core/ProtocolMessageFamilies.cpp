#include "core/ProtocolMessageFamilies.h"

#include "messages/attachment_progress/AttachmentProgressMessageFamily.h"
#include "messages/attachment_state/AttachmentStateMessageFamily.h"
#include "messages/connection/ConnectionMessageFamily.h"
#include "messages/diagnostics/DiagnosticsMessageFamily.h"
#include "messages/options/OptionsMessageFamily.h"
#include "messages/registration/RegistrationMessageFamily.h"
#include "messages/users/UsersMessageFamily.h"
#include "messages/attachment_chunks/AttachmentChunkMessageFamily.h"
#include "messages/permissions/BasicPermissionMessageFamily.h"
#include "messages/rooms/RoomMessageFamily.h"
#include "messages/text_messages/TextAndAttachmentMessageFamily.h"

namespace client_server_protocol {

void ProtocolMessageFamilies::registerAll(MessageClassRegistry &registry)
{
    ConnectionMessageFamily::registerInto(registry);
    UsersMessageFamily::registerInto(registry);
    RegistrationMessageFamily::registerInto(registry);
    OptionsMessageFamily::registerInto(registry);
    DiagnosticsMessageFamily::registerInto(registry);
    AttachmentStateMessageFamily::registerInto(registry);
    AttachmentProgressMessageFamily::registerInto(registry);
    RoomMessageFamily::registerInto(registry);
    TextAndAttachmentMessageFamily::registerInto(registry);
    BasicPermissionMessageFamily::registerInto(registry);
    AttachmentChunkMessageFamily::registerInto(registry);
}

} // namespace client_server_protocol
