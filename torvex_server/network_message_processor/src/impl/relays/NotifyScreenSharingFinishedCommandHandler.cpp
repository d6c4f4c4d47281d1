/*
 * Withdraws the grant before telling the room, so that by the time clients hear of the end, input
 * relayed by RemoteUserInputEventHandler no longer finds a grant from this session there. The
 * event takes its user from the session, not from the message.
 */
#include "impl/relays/NotifyScreenSharingFinishedCommandHandler.h"

#include "messages/diagnostics/ScreenSharingFinishedEvent.h"
#include "remote_control/RemoteControlAccessKeeper.h"
#include "server/TorvexServer.h"
#include "sessions/TorvexServerUtil.h"
#include "sessions/UserSession.h"

namespace network_message_processor_impl {

void NotifyScreenSharingFinishedCommandHandler::handle(const Message &message, TorvexServer *server,
                                                       UserSession *session, TcpConnection *)
{
    // A session made without the server's services has no keeper, hence no grant to withdraw.
    if (RemoteControlAccessKeeper *const keeper = session->remoteControlAccessKeeper())
        keeper->disableRemoteControl(message.roomId());
    TcpConnectionList connections = TorvexServerUtil(server).tcpConnectionsByRoomId(message.roomId());
    // Removal goes by session id, so other sessions of the same user are still told.
    if (!session->userSessionSettings().isScreenSharingEchoEnabled())
        connections.removeAllByUserSessionId(session->userSessionId());
    connections.sendToClients(client_server_protocol::ScreenSharingFinishedEvent(message.roomId(), session->userId()));
}

} // namespace network_message_processor_impl
