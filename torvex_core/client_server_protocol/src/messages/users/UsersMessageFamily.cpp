/*
 * Adds the user-management request and response classes to the message registry that the caller
 * passes in. It keeps no state of its own, so the registry alone holds the result of the call.
 */
#include "messages/users/UsersMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/users/CreateUserRequest.h"
#include "messages/users/ImportUsersRequest.h"
#include "messages/users/ImportUsersResponse.h"
#include "messages/users/SetUserAdminRoleRequest.h"
#include "messages/users/SetUserAdminRoleResponse.h"
#include "messages/users/SetUserNameRequest.h"
#include "messages/users/SetUserPasswordRequest.h"
#include "messages/users/SetUserProfileFieldsRequest.h"
#include "messages/users/SetUserProfileFieldsResponse.h"
#include "messages/users/SetUserStatusRequest.h"
#include "messages/users/SetUserStatusResponse.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

// Static and without state: the registry is taken by reference and filled in place, and its type
// is named in the call alone, one add per message class.
void UsersMessageFamily::registerInto(MessageClassRegistry &registry)
{
    // The first three requests have no response class added beside them; the other four are each
    // followed by their response.
    registry.add<CreateUserRequest>();
    registry.add<SetUserNameRequest>();
    registry.add<SetUserPasswordRequest>();
    registry.add<SetUserProfileFieldsRequest>();
    registry.add<SetUserProfileFieldsResponse>();
    registry.add<SetUserAdminRoleRequest>();
    registry.add<SetUserAdminRoleResponse>();
    registry.add<SetUserStatusRequest>();
    registry.add<SetUserStatusResponse>();
    registry.add<ImportUsersRequest>();
    registry.add<ImportUsersResponse>();
}

} // namespace client_server_protocol
