/*
 * Ends a session looked up by its id hash, after checking that the sender owns it or is an active
 * administrator. The three outcomes are success for an unknown hash, a permission error for
 * another user's session, and deletion followed by success.
 */
#include "impl/handlers/sessions/DeleteUserSessionRequestHandler.h"

#include "Engine.h"
#include "Permission.h"
#include "PermissionWatcher.h"
#include "UserEngine.h"
#include "messages/user_sessions/DeleteUserSessionResponse.h"
#include "server/TorvexServer.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"
#include "users/User.h"

namespace network_message_processor_impl {

using client_server_protocol::DeleteUserSessionResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

Response *DeleteUserSessionRequestHandler::handle()
{
    // A suspended administrator has no rights over others' sessions.
    const bool isAdministrator =
        PermissionWatcher::isActiveAdministrator(server()->engine()->userEngine()->findUserByUserId(userId()));
    UserSession *const session = server()->userSessionPool()->userSessionByIdHash(request().userSessionIdHash());
    // A session that is already gone counts as ended, so repeating the request after the deletion
    // gives success again.
    if (!session)
        return new DeleteUserSessionResponse(request().requestId(), ResponseError());
    if (session->userId() != userId() && !isAdministrator) {
        return new DeleteUserSessionResponse(request().requestId(),
                                             ResponseError::commonError(Permission::denied().toString()));
    }
    // Deletion waits for the event loop, which matters when the sender names the session this very
    // request came through.
    session->deleteLater();
    return new DeleteUserSessionResponse(request().requestId(), ResponseError());
}

} // namespace network_message_processor_impl
