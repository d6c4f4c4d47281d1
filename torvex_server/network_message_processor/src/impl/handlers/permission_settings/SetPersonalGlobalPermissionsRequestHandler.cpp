/*
 * Reads the user named by the request, changes one field in a copy of its properties and gives the
 * engine a whole new User under the same id. An unknown id is answered with an error and nothing
 * is written.
 */
#include "impl/handlers/permission_settings/SetPersonalGlobalPermissionsRequestHandler.h"

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "UserEngine.h"
#include "messages/permission_settings/SetPersonalGlobalPermissionsResponse.h"
#include "server/TorvexServer.h"
#include "services/ServerClock.h"
#include "users/User.h"

namespace network_message_processor_impl {

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::SetPersonalGlobalPermissionsResponse;

Response *SetPersonalGlobalPermissionsRequestHandler::handle()
{
    const qint64 targetUserId = request().userId();
    UserEngine *const userEngine = server()->engine()->userEngine();
    const User user = userEngine->findUserByUserId(targetUserId);
    if (user.isNull()) {
        return new SetPersonalGlobalPermissionsResponse(
            request().requestId(), ResponseError::commonError(userNotFoundErrorText(targetUserId)));
    }
    UserProperties properties = user.properties();
    // updateUser takes a complete User, so every other field has to be carried over from the
    // record just read; a field left out here would be lost. Only the last timestamp is new.
    properties.m_personalGlobalPermissions = request().personalGlobalPermissions();
    // The stored verifier goes back as it is: it is never hashed again.
    userEngine->updateUser(User(targetUserId, user.userName(), user.passwordHash(), user.status(), user.isAdmin(),
                                properties, user.createdUtcMillis(), ServerClock::utcMillis()));
    return new SetPersonalGlobalPermissionsResponse(request().requestId(), ResponseError());
}

} // namespace network_message_processor_impl
