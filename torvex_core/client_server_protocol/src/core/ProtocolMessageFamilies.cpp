/*
 * Fills a registry with the message classes of the whole protocol by handing it to one family
 * after another. A registry entry, found by type number, is what NetworkMessage::clone uses to
 * copy a message and Response::create to build an answer that holds just an error. No state is
 * kept here: everything goes into the registry that the caller passes.
 */
#include "core/ProtocolMessageFamilies.h"

#include "messages/accounts/AccountMessageFamily.h"
#include "messages/attachment_chunks/AttachmentChunkMessageFamily.h"
#include "messages/attachment_progress/AttachmentProgressMessageFamily.h"
#include "messages/attachment_state/AttachmentStateMessageFamily.h"
#include "messages/by_ids/ByIdsMessageFamily.h"
#include "messages/calls/CallSignallingMessageFamily.h"
#include "messages/change_events/ChangeEventsMessageFamily.h"
#include "messages/charts/ChartPageMessageFamily.h"
#include "messages/connection/ConnectionMessageFamily.h"
#include "messages/crash_reports/CrashReportsMessageFamily.h"
#include "messages/created_ids/CreatedIdMessageFamily.h"
#include "messages/devices/DevicesMessageFamily.h"
#include "messages/diagnostics/DiagnosticsMessageFamily.h"
#include "messages/directory_options/DirectoryOptionsMessageFamily.h"
#include "messages/entity_events/EntityChangeEventMessageFamily.h"
#include "messages/invites/InvitesMessageFamily.h"
#include "messages/listings/ListingMessageFamily.h"
#include "messages/login/LoginResponseMessageFamily.h"
#include "messages/options/OptionsMessageFamily.h"
#include "messages/permission_responses/PermissionResponsesMessageFamily.h"
#include "messages/permission_settings/PermissionSettingsMessageFamily.h"
#include "messages/permissions/BasicPermissionMessageFamily.h"
#include "messages/ping/PingFigureMessageFamily.h"
#include "messages/presence/PresenceMessageFamily.h"
#include "messages/registration/RegistrationMessageFamily.h"
#include "messages/relay/MediaRelayMessageFamily.h"
#include "messages/rooms/RoomMessageFamily.h"
#include "messages/status_events/StatusEventMessageFamily.h"
#include "messages/svc_video/SvcVideoMessageFamily.h"
#include "messages/sync/SyncMessageFamily.h"
#include "messages/text_message_properties/TextMessagePropertyMessageFamily.h"
#include "messages/text_messages/TextAndAttachmentMessageFamily.h"
#include "messages/thumbnails/ThumbnailAndControlMessageFamily.h"
#include "messages/user_search/UserSearchMessageFamily.h"
#include "messages/user_sessions/UserSessionsMessageFamily.h"
#include "messages/users/UsersMessageFamily.h"

namespace client_server_protocol {

// A new family needs both its include and its call here. With the include alone the code still
// builds, but this function leaves the family's types out. Nothing checks for such a gap at this
// point; it shows when a type is looked up and not found, for example as the "Unhandled case:"
// line and null result of clone.
void ProtocolMessageFamilies::registerAll(MessageClassRegistry &registry)
{
    // Plain calls add the families when registerAll runs and in the order written, independent of
    // the order in which static objects of different source files are initialised. They also refer
    // to each family by name, so a linker has no reason to leave one out of a static library as
    // unused.
    ConnectionMessageFamily::registerInto(registry);
    UsersMessageFamily::registerInto(registry);
    RegistrationMessageFamily::registerInto(registry);
    OptionsMessageFamily::registerInto(registry);
    DiagnosticsMessageFamily::registerInto(registry);
    AttachmentStateMessageFamily::registerInto(registry);
    AttachmentProgressMessageFamily::registerInto(registry);
    DirectoryOptionsMessageFamily::registerInto(registry);
    PermissionSettingsMessageFamily::registerInto(registry);
    UserSessionsMessageFamily::registerInto(registry);
    CrashReportsMessageFamily::registerInto(registry);
    PermissionResponsesMessageFamily::registerInto(registry);
    DevicesMessageFamily::registerInto(registry);
    ChangeEventsMessageFamily::registerInto(registry);
    InvitesMessageFamily::registerInto(registry);
    SyncMessageFamily::registerInto(registry);
    ListingMessageFamily::registerInto(registry);
    CreatedIdMessageFamily::registerInto(registry);
    AccountMessageFamily::registerInto(registry);
    PresenceMessageFamily::registerInto(registry);
    TextMessagePropertyMessageFamily::registerInto(registry);
    UserSearchMessageFamily::registerInto(registry);
    ChartPageMessageFamily::registerInto(registry);
    StatusEventMessageFamily::registerInto(registry);
    PingFigureMessageFamily::registerInto(registry);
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
    ByIdsMessageFamily::registerInto(registry);
}

} // namespace client_server_protocol
