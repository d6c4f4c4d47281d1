/*
 * Adds four response classes to a message registry. The requests for the three basic permission
 * sets are registered by another family, BasicPermissionMessageFamily.
 */
#include "messages/permission_responses/PermissionResponsesMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/permission_responses/BasicGlobalPermissionsResponse.h"
#include "messages/permission_responses/BasicPrivateRoomPermissionsResponse.h"
#include "messages/permission_responses/BasicPublicRoomPermissionsResponse.h"
#include "messages/permission_responses/RenewWebApiAccessTokenResponse.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Keeps no state of its own; a new response in this family needs its include above and an add line
// here.
void PermissionResponsesMessageFamily::registerInto(MessageClassRegistry &registry)
{
    registry.add<BasicGlobalPermissionsResponse>();
    registry.add<BasicPublicRoomPermissionsResponse>();
    registry.add<BasicPrivateRoomPermissionsResponse>();
    registry.add<RenewWebApiAccessTokenResponse>();
}

} // namespace client_server_protocol
