/*
 * Compares the sender id inside the message with the session's user before relaying anything. A
 * mismatch is answered on the sending connection alone, and the snapshot goes no further.
 */
#include "impl/relays/CameraSnapshotBroadcastHandler.h"

#include "TcpConnection.h"
#include "messages/connection/ServerErrorEvent.h"
#include "server/TorvexServer.h"
#include "sessions/TorvexServerUtil.h"
#include "sessions/UserSession.h"

namespace network_message_processor_impl {

void CameraSnapshotBroadcastHandler::handle(const Message &message, TorvexServer *server, UserSession *session,
                                            TcpConnection *connection)
{
    if (message.senderUserId() != session->userId()) {
        connection->sendToClient(
            client_server_protocol::ServerErrorEvent(QStringLiteral("session->userId() != broadcast.userId()")));
        return;
    }
    // Recipients come from the session's user id; nothing is removed from the list here.
    TorvexServerUtil(server).tcpConnectionsByMutualRooms(session->userId()).sendToClients(message);
}

} // namespace network_message_processor_impl
