/*
 * Adds the messages that replace personal room, personal global and room-specific permissions to a
 * message registry, as three pairs of a request and its response.
 */
#include "messages/permission_settings/PermissionSettingsMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/permission_settings/SetPersonalGlobalPermissionsRequest.h"
#include "messages/permission_settings/SetPersonalGlobalPermissionsResponse.h"
#include "messages/permission_settings/SetPersonalRoomPermissionsRequest.h"
#include "messages/permission_settings/SetPersonalRoomPermissionsResponse.h"
#include "messages/permission_settings/SetSpecificRoomPermissionsRequest.h"
#include "messages/permission_settings/SetSpecificRoomPermissionsResponse.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Register both halves of a pair together: the request class alone would leave its answer without
// an entry from this family. A new pair also needs its two includes above.
void PermissionSettingsMessageFamily::registerInto(MessageClassRegistry &registry)
{
    registry.add<SetPersonalRoomPermissionsRequest>();
    registry.add<SetPersonalRoomPermissionsResponse>();
    registry.add<SetPersonalGlobalPermissionsRequest>();
    registry.add<SetPersonalGlobalPermissionsResponse>();
    registry.add<SetSpecificRoomPermissionsRequest>();
    registry.add<SetSpecificRoomPermissionsResponse>();
}

} // namespace client_server_protocol
