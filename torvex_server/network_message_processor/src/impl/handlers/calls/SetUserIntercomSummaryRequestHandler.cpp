#include "impl/handlers/calls/SetUserIntercomSummaryRequestHandler.h"

#include "Engine.h"
#include "UserToRoomRelationEngine.h"
#include "messages/thumbnails/SetUserIntercomSummaryResponse.h"
#include "server/TorvexServer.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"
#include "values/UserIntercomSummary.h"

namespace network_message_processor_impl {

using client_server_protocol::ResponseError;
using client_server_protocol::SetUserIntercomSummaryResponse;

namespace {

QList<qint64> keptRoomIds(const QList<qint64> &roomIds, const FlatSet<qint64> &relatedRoomIds)
{
    QList<qint64> kept;
    for (const qint64 roomId : roomIds) {
        if (relatedRoomIds.contains(roomId))
            kept.append(roomId);
    }
    return kept;
}

} // namespace

client_server_protocol::Response *SetUserIntercomSummaryRequestHandler::handle()
{
    if (UserSession *const session = userSession()) {
        const UserSessionPool *const pool = server()->userSessionPool();
        session->setUserIntercomSummary(pool->intercomPermissionsOfUser(relatedRoomsOfRequest()));
    }
    return new SetUserIntercomSummaryResponse(request().requestId(), ResponseError());
}

UserIntercomSummary SetUserIntercomSummaryRequestHandler::relatedRoomsOfRequest() const
{
    // A non-member is denied every intercom permission anyway; cutting the client's lists to the sender's own
    // rooms first bounds the decisions by the rooms the sender has, not by what the client sent.
    const FlatSet<qint64> relatedRoomIds = server()->engine()->userToRoomRelationEngine()->roomIdsByUserId(userId());
    return UserIntercomSummary(userId(), keptRoomIds(request().listenInRoomIds(), relatedRoomIds),
                               keptRoomIds(request().talkToRoomIds(), relatedRoomIds),
                               keptRoomIds(request().watchVideoInRoomIds(), relatedRoomIds),
                               keptRoomIds(request().streamVideoToRoomIds(), relatedRoomIds));
}

} // namespace network_message_processor_impl
