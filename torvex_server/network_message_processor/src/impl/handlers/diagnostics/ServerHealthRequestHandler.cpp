/*
 * Answers a snapshot of the running server, with each value read while the response is being
 * built. The protocol range is taken from the handshake handler's own constants, so the two cannot
 * drift apart.
 */
#include "impl/handlers/diagnostics/ServerHealthRequestHandler.h"

#include "TcpConnectionPool.h"
#include "health/TorvexServerHealthProbe.h"
#include "impl/handlers/HandshakeRequestHandler.h"
#include "messages/diagnostics/ServerHealthResponse.h"
#include "server/TorvexServer.h"
#include "services/ServerClock.h"
#include "sessions/UserSessionPool.h"

#include <QCoreApplication>

namespace network_message_processor_impl {

using client_server_protocol::Response;
using client_server_protocol::ServerHealthResponse;

Response *ServerHealthRequestHandler::handle()
{
    TorvexServer *const torvexServer = server();
    // The uptime is the clock's reading minus the start time, both in milliseconds: a start at
    // 1000 and a reading of 61000 give 60000. The arguments are matched by position, so the
    // minimum protocol version has to stay ahead of the maximum.
    return new ServerHealthResponse(request().requestId(), torvexServer->healthProbe()->health(),
                                    QCoreApplication::applicationVersion(), HandshakeRequestHandler::MinProtocolVersion,
                                    HandshakeRequestHandler::MaxProtocolVersion,
                                    ServerClock::utcMillis() - torvexServer->startTimestampInMillis(),
                                    torvexServer->tcpConnectionPool()->connectionCount(),
                                    torvexServer->userSessionPool()->userSessionCount());
}

} // namespace network_message_processor_impl
