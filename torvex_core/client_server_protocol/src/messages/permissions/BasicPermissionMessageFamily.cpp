/*
 * Adds the messages for the three basic permission sets (global, public room, private room) to a
 * message registry. Each set has a request to read it, a request to replace it and the response to
 * the replacement.
 */
#include "messages/permissions/BasicPermissionMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/permissions/BasicGlobalPermissionsRequest.h"
#include "messages/permissions/BasicPrivateRoomPermissionsRequest.h"
#include "messages/permissions/BasicPublicRoomPermissionsRequest.h"
#include "messages/permissions/SetBasicGlobalPermissionsRequest.h"
#include "messages/permissions/SetBasicGlobalPermissionsResponse.h"
#include "messages/permissions/SetBasicPrivateRoomPermissionsRequest.h"
#include "messages/permissions/SetBasicPrivateRoomPermissionsResponse.h"
#include "messages/permissions/SetBasicPublicRoomPermissionsRequest.h"
#include "messages/permissions/SetBasicPublicRoomPermissionsResponse.h"

namespace client_server_protocol {

void BasicPermissionMessageFamily::registerInto(MessageClassRegistry &registry)
{
    // The response that returns the set is not added here but in PermissionResponsesMessageFamily,
    // so both families must be registered for reading to work in both directions. The same holds
    // for the two room sets below.
    registry.add<BasicGlobalPermissionsRequest>();
    registry.add<SetBasicGlobalPermissionsRequest>();
    registry.add<SetBasicGlobalPermissionsResponse>();
    registry.add<BasicPublicRoomPermissionsRequest>();
    registry.add<SetBasicPublicRoomPermissionsRequest>();
    registry.add<SetBasicPublicRoomPermissionsResponse>();
    registry.add<BasicPrivateRoomPermissionsRequest>();
    registry.add<SetBasicPrivateRoomPermissionsRequest>();
    registry.add<SetBasicPrivateRoomPermissionsResponse>();
}

} // namespace client_server_protocol
