/*
 * Hands the message classes of the change events to a registry, one call per class. The three
 * basic permission events come first, then the five option events. No state is kept here: each
 * class goes in as a template argument, so its full definition must be included above.
 */
#include "messages/change_events/ChangeEventsMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/change_events/BasicGlobalPermissionsChangedEvent.h"
#include "messages/change_events/BasicPrivateRoomPermissionsChangedEvent.h"
#include "messages/change_events/BasicPublicRoomPermissionsChangedEvent.h"
#include "messages/change_events/DirectoryServerOptionsChangedEvent.h"
#include "messages/change_events/PushNotificationOptionsChangedEvent.h"
#include "messages/change_events/ServerSslOptionsChangedEvent.h"
#include "messages/change_events/SmtpServerOptionsChangedEvent.h"
#include "messages/change_events/UserSelfRegistrationOptionsChangedEvent.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

void ChangeEventsMessageFamily::registerInto(MessageClassRegistry &registry)
{
    // A new change event needs its own line here besides its include; the include alone adds
    // nothing to the registry.
    registry.add<BasicGlobalPermissionsChangedEvent>();
    registry.add<BasicPublicRoomPermissionsChangedEvent>();
    registry.add<BasicPrivateRoomPermissionsChangedEvent>();
    registry.add<DirectoryServerOptionsChangedEvent>();
    registry.add<ServerSslOptionsChangedEvent>();
    registry.add<PushNotificationOptionsChangedEvent>();
    registry.add<SmtpServerOptionsChangedEvent>();
    registry.add<UserSelfRegistrationOptionsChangedEvent>();
}

} // namespace client_server_protocol
