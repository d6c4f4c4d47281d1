/*
 * Relays one camera frame and then answers with the server's time. The relay walks the sessions of
 * the rooms the sender streams to, keeps those that watch at least one of these rooms, and sends
 * each the event its own quality manager makes from the frame. A sender without a session, or one
 * streaming to no room, still gets the answer.
 */
#include "impl/handlers/calls/TransmitSvcVideoFrameRequestHandler.h"

#include "TcpConnection.h"
#include "TcpConnectionPool.h"
#include "messages/svc_video/SvcVideoFrameEvent.h"
#include "messages/svc_video/TransmitSvcVideoFrameResponse.h"
#include "server/TorvexServer.h"
#include "services/ServerClock.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"
#include "svc_video/SvcVideoQualityManager.h"

#include <algorithm>

namespace network_message_processor_impl {

using client_server_protocol::SvcVideoFrameEvent;
using client_server_protocol::TransmitSvcVideoFrameResponse;

client_server_protocol::Response *TransmitSvcVideoFrameRequestHandler::handle()
{
    if (const UserSession *const session = userSession())
        relay(*session);
    // After the relays, so that the sender's measure includes them.
    return new TransmitSvcVideoFrameResponse(request().requestId(), ServerClock::utcMillis());
}

void TransmitSvcVideoFrameRequestHandler::relay(const UserSession &sender) const
{
    const IntercomPeers &streamedRoomIds = sender.userIntercomSummary().peersToStreamCameraTo();
    if (streamedRoomIds.isEmpty())
        return;
    const bool isEchoed = sender.userSessionSettings().isVideoEchoEnabled();
    const UserSessionView senderView = sender.view();
    const TcpConnectionPool *const connections = server()->tcpConnectionPool();
    for (UserSession *const receiver : server()->userSessionPool()->userSessionsByRoomIds(streamedRoomIds.roomIds())) {
        // Compares sessions, not users, so another session of the sending user can still receive
        // the frame.
        if (receiver == &sender && !isEchoed)
            continue;
        const QList<qint64> &watchedRoomIds = receiver->userIntercomSummary().peersToReceiveCameraFrom().roomIds();
        // Being in a streamed room is not enough. With a sender streaming to rooms 4 and 7, a
        // receiver watching 7 and 9 passes, but one watching only 9 does not.
        const bool watchesAStreamedRoom = std::any_of(watchedRoomIds.cbegin(), watchedRoomIds.cend(),
                                                      [&](qint64 roomId) { return streamedRoomIds.contains(roomId); });
        if (!watchesAStreamedRoom)
            continue;
        // Made anew for each receiver, so that nothing carries over from the one before. If it is
        // still null after the manager's turn, this receiver gets nothing for this frame.
        SvcVideoFrameEvent event;
        receiver->svcVideoQualityManager()->createSvcVideoFrameEvent(senderView, request().svcVideoFrame(), &event);
        if (event.isNull())
            continue;
        for (TcpConnection *const connection : connections->connectionsByUserSessionId(receiver->userSessionId()))
            connection->sendToClient(event);
    }
}

} // namespace network_message_processor_impl
