/*
 * Enters the messages for listing and ending user sessions into the caller's registry, requests
 * and responses alike.
 */
#include "messages/user_sessions/UserSessionsMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/user_sessions/DeleteUserSessionRequest.h"
#include "messages/user_sessions/DeleteUserSessionResponse.h"
#include "messages/user_sessions/UserSessionInfosRequest.h"
#include "messages/user_sessions/UserSessionInfosResponse.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

void UserSessionsMessageFamily::registerInto(MessageClassRegistry &registry)
{
    // The classes are named one by one, so a message added to this family also needs an add call
    // here.
    registry.add<DeleteUserSessionRequest>();
    registry.add<DeleteUserSessionResponse>();
    registry.add<UserSessionInfosRequest>();
    registry.add<UserSessionInfosResponse>();
}

} // namespace client_server_protocol
