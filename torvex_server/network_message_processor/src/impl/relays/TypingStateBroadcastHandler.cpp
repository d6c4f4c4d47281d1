/*
 * Checks that the sender is the session's user, then relays the message unchanged to the room. A
 * mismatch ends silently, without an error event.
 */
#include "impl/relays/TypingStateBroadcastHandler.h"

#include "server/TorvexServer.h"
#include "sessions/TorvexServerUtil.h"
#include "sessions/UserSession.h"

namespace network_message_processor_impl {

void TypingStateBroadcastHandler::handle(const Message &message, TorvexServer *server, UserSession *session,
                                         TcpConnection *)
{
    if (message.senderUserId() != session->userId())
        return;
    TcpConnectionList connections = TorvexServerUtil(server).tcpConnectionsByRoomId(message.roomId());
    // Only the typing session is left out; the user's other sessions still get the state.
    connections.removeAllByUserSessionId(session->userSessionId());
    connections.sendToClients(message);
}

} // namespace network_message_processor_impl
