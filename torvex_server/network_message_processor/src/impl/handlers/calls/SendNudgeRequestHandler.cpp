#include "impl/handlers/calls/SendNudgeRequestHandler.h"

#include "Engine.h"
#include "UserEngine.h"
#include "messages/text_messages/SendNudgeResponse.h"
#include "messages/thumbnails/NudgeEvent.h"
#include "push_texts/NudgePushNotifier.h"
#include "server/TorvexServer.h"
#include "sessions/TorvexServerUtil.h"
#include "sessions/UserSession.h"

#include <algorithm>

namespace network_message_processor_impl {

using client_server_protocol::ResponseError;
using client_server_protocol::SendNudgeResponse;

client_server_protocol::Response *SendNudgeRequestHandler::handle()
{
    // The list comes with each id once and within the bound of every id list.
    if (userSession())
        sendNudges();
    return new SendNudgeResponse(request().requestId(), ResponseError());
}

void SendNudgeRequestHandler::sendNudges() const
{
    const qint64 roomId = request().roomId();
    // Ascending, so that each listed id is looked up by halving.
    const QList<qint64> memberUserIds = server()->engine()->userEngine()->userIdsByRoomId(roomId);
    const TorvexServerUtil util(server());
    // The sender is the session's user: the request has no field for it.
    const client_server_protocol::NudgeEvent nudge(roomId, userId());
    for (const qint64 nudgedUserId : request().userIds()) {
        if (std::binary_search(memberUserIds.cbegin(), memberUserIds.cend(), nudgedUserId))
            util.tcpConnectionsByUserId(nudgedUserId).sendToClients(nudge);
    }
    server()->nudgePushNotifier()->sendNudgePushNotifications(roomId, userId(), request().userIds());
}

} // namespace network_message_processor_impl
