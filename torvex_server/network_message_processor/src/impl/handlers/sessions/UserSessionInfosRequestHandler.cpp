/*
 * Gathers an info record for each session the pool returns for the requested user and answers with
 * the list and that user's id.
 */
#include "impl/handlers/sessions/UserSessionInfosRequestHandler.h"

#include "messages/user_sessions/UserSessionInfosResponse.h"
#include "server/TorvexServer.h"
#include "sessions/UserSessionPool.h"
#include "sessions/UserSessionUtil.h"

namespace network_message_processor_impl {

using client_server_protocol::Response;
using client_server_protocol::ResponseError;
using client_server_protocol::UserSessionInfosResponse;

Response *UserSessionInfosRequestHandler::handle()
{
    // Keeps the pool's order, since nothing is sorted here; no sessions gives an empty list.
    UserSessionInfoList infos;
    for (const UserSession *const session : server()->userSessionPool()->userSessionsOfUser(request().userId()))
        infos.append(userSessionInfo(session));
    return new UserSessionInfosResponse(request().requestId(), ResponseError(), request().userId(), infos);
}

} // namespace network_message_processor_impl
