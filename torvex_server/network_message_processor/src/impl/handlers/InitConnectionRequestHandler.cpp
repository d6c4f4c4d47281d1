/*
 * Ties a connection to a live user session and answers with one of two statuses. handle() turns
 * the yes or no of bindConnection() into the response, and bindConnection() writes to the
 * connection only after its checks have passed.
 */
#include "impl/handlers/InitConnectionRequestHandler.h"

#include "TcpConnection.h"
#include "messages/connection/InitConnectionResponse.h"
#include "server/TorvexServer.h"
#include "sessions/UserSessionPool.h"

#include <QtDebug>

namespace network_message_processor_impl {

using client_server_protocol::InitConnectionResponse;
using client_server_protocol::Response;

Response *InitConnectionRequestHandler::handle()
{
    return new InitConnectionResponse(request().requestId(), bindConnection()
                                                                 ? InitConnectionResponse::Success
                                                                 : InitConnectionResponse::NoSuchUserSessionError);
}

bool InitConnectionRequestHandler::bindConnection() const
{
    const QByteArray &userSessionId = request().userSessionId();
    if (userSessionId.isEmpty() || !server()->userSessionPool()->userSessionById(userSessionId))
        return false;
    TcpConnection *const connection = tcpConnection();
    // Without a connection there is nothing to bind, and asking again for the session already
    // bound succeeds without a second write.
    if (!connection || connection->userSessionId() == userSessionId)
        return true;
    // A connection bound to session A that asks for a live session B stays with A and gets
    // NoSuchUserSessionError.
    if (!connection->userSessionId().isEmpty()) {
        qWarning("InitConnection refused: the connection is bound to another user session.");
        return false;
    }
    connection->setUserSessionId(userSessionId);
    return true;
}

} // namespace network_message_processor_impl
