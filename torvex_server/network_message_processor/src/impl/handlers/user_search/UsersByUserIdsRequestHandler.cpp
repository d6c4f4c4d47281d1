/*
 * Returns the accounts for the user ids in the request, each passed through OutgoingUsers before
 * it enters the answer. The filter is made once, ahead of the loop, because its constructor looks
 * up the sender's permission.
 */
#include "impl/handlers/user_search/UsersByUserIdsRequestHandler.h"

#include "Engine.h"
#include "UserEngine.h"
#include "impl/handlers/user_search/OutgoingUsers.h"
#include "messages/by_ids/UsersByUserIdsResponse.h"
#include "server/TorvexServer.h"
#include "sets/UserSet.h"
#include "users/User.h"

namespace network_message_processor_impl {

using client_server_protocol::Response;
using client_server_protocol::UsersByUserIdsResponse;

Response *UsersByUserIdsRequestHandler::handle()
{
    Engine *const engine = server()->engine();
    const OutgoingUsers outgoing(userId(), engine);
    UserSet answered;
    for (const User &user : engine->userEngine()->selectUsersByUserIds(request().userIds()))
        answered.insert(outgoing.of(user));
    return new UsersByUserIdsResponse(request().requestId(), answered);
}

} // namespace network_message_processor_impl
