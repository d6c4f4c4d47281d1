/*
 * Relays remote input only where it was allowed: the controlled user's sessions are looked up, and
 * each one's keeper is asked about this controlling user and this room. Connections of the
 * sessions that agree are gathered and served in one send.
 */
#include "impl/relays/RemoteUserInputEventHandler.h"

#include "remote_control/RemoteControlAccessKeeper.h"
#include "server/TorvexServer.h"
#include "sessions/TorvexServerUtil.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"

namespace network_message_processor_impl {

void RemoteUserInputEventHandler::handle(const Message &message, TorvexServer *server, UserSession *session,
                                         TcpConnection *)
{
    if (message.senderUserId() != session->userId())
        return;
    const TorvexServerUtil util(server);
    const QList<UserSession *> slaveSessions = server->userSessionPool()->userSessionsByUserId(message.slaveUserId());
    TcpConnectionList connections;
    for (const UserSession *const slaveSession : slaveSessions) {
        const RemoteControlAccessKeeper *const keeper = slaveSession->remoteControlAccessKeeper();
        // The grant belongs to a session, not a user: of two sessions where one granted control,
        // only that one receives the input.
        if (keeper && keeper->isRemoteControlEnabled(session->userId(), message.roomId()))
            connections.append(util.tcpConnectionsByUserSessionId(slaveSession->userSessionId()));
    }
    connections.sendToClients(message);
}

} // namespace network_message_processor_impl
