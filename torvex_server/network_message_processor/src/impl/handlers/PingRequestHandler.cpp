/*
 * Answers a ping with the client's own timestamp beside the server's UTC time in milliseconds, and
 * passes the client's last measured round trip to its session. The answer is the same whether or
 * not that time could be recorded.
 */
#include "impl/handlers/PingRequestHandler.h"

#include "TcpConnection.h"
#include "core/UserSessionIdHash.h"
#include "messages/connection/PingResponse.h"
#include "server/TorvexServer.h"
#include "services/ServerClock.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"

#include <QtDebug>

namespace network_message_processor_impl {

using client_server_protocol::PingResponse;
using client_server_protocol::Response;

Response *PingRequestHandler::handle()
{
    auto *const response =
        new PingResponse(request().requestId(), request().clientTimestampUtcInMillis(), ServerClock::utcMillis());
    recordRoundTripTime();
    return response;
}

// The time recorded belongs to an earlier ping: the client can measure this one only after the
// response reaches it.
void PingRequestHandler::recordRoundTripTime() const
{
    const TcpConnection *const connection = tcpConnection();
    // A connection that is gone or not yet logged in has no session to record into, which is no
    // error and is not logged.
    if (!connection || connection->userSessionId().isEmpty())
        return;
    const QByteArray &userSessionId = connection->userSessionId();
    if (UserSession *const session = server()->userSessionPool()->userSessionById(userSessionId)) {
        session->appendPingTime(request().previousRoundTripTimeInMillis());
        return;
    }
    // The hash names the session in logs: the id itself is the client's credential.
    const QByteArray userSessionIdHash = client_server_protocol::calcUserSessionIdHash(userSessionId);
    qCritical().noquote() << "UserSession not found by userSessionIdHash="
                                 + QString::fromLatin1(userSessionIdHash.toHex());
}

} // namespace network_message_processor_impl
