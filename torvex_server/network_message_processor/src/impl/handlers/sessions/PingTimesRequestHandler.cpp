#include "impl/handlers/sessions/PingTimesRequestHandler.h"

#include "impl/handlers/sessions/MutualRoomUserSessions.h"
#include "messages/ping/PingTimesResponse.h"
#include "sessions/UserSession.h"

namespace network_message_processor_impl {

using client_server_protocol::PingTimesResponse;
using client_server_protocol::Response;

Response *PingTimesRequestHandler::handle()
{
    const QList<UserSession *> sessions = mutualRoomUserSessions(server(), userId());
    PingTimes pingTimes;
    // A later session of a user goes in front of his earlier ones; PingTimes puts each list after them.
    for (auto it = sessions.crbegin(); it != sessions.crend(); ++it) {
        pingTimes.insert((*it)->userId(),
                         PingTimes::lastPingTimes((*it)->pingTimes(), request().maxPingTimesCount()));
    }
    return new PingTimesResponse(request().requestId(), pingTimes);
}

} // namespace network_message_processor_impl
