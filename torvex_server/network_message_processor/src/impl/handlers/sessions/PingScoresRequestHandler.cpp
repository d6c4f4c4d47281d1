/*
 * Scores the ping times of sessions that have a live connection, among the users sharing a room
 * with the sender, and returns the scores keyed by user id.
 */
#include "impl/handlers/sessions/PingScoresRequestHandler.h"

#include "TcpConnectionPool.h"
#include "impl/handlers/sessions/MutualRoomUserSessions.h"
#include "messages/ping/PingScoresResponse.h"
#include "server/TorvexServer.h"
#include "sessions/UserSession.h"
#include "values/PingTimes.h"

namespace network_message_processor_impl {

using client_server_protocol::PingScoresResponse;
using client_server_protocol::Response;

Response *PingScoresRequestHandler::handle()
{
    const TcpConnectionPool *const connections = server()->tcpConnectionPool();
    // A multimap, because a user connected through two sessions contributes two scores under one
    // id.
    QMultiMap<qint64, PingScore> scores;
    for (const UserSession *const session : mutualRoomUserSessions(server(), userId())) {
        // A user whose sessions all lack a connection is therefore absent from the answer, rather
        // than present with a poor score.
        if (connections->connectionsByUserSessionId(session->userSessionId()).isEmpty())
            continue;
        scores.insert(session->userId(), PingTimes::calcPingScore(session->pingTimes()));
    }
    return new PingScoresResponse(request().requestId(), scores);
}

} // namespace network_message_processor_impl
