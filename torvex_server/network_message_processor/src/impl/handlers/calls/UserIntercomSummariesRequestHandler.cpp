/*
 * Collects one intercom summary for each user id that the relation engine lists for the sender and
 * answers them together. The ids come from the engine and the summaries from the manager, in the
 * order in which the engine gives the ids.
 */
#include "impl/handlers/calls/UserIntercomSummariesRequestHandler.h"

#include "Engine.h"
#include "UserToRoomRelationEngine.h"
#include "intercom/IntercomSummaryManager.h"
#include "messages/presence/UserIntercomSummariesResponse.h"
#include "server/TorvexServer.h"

namespace network_message_processor_impl {

using client_server_protocol::UserIntercomSummariesResponse;

client_server_protocol::Response *UserIntercomSummariesRequestHandler::handle()
{
    const IntercomSummaryManager *const manager = server()->intercomSummaryManager();
    // Stays empty when no id is listed; the response is sent all the same.
    QList<UserIntercomSummary> summaries;
    for (const qint64 partnerUserId : server()->engine()->userToRoomRelationEngine()->userIdsByMutualRooms(userId()))
        summaries.append(manager->userIntercomSummary(partnerUserId));
    return new UserIntercomSummariesResponse(request().requestId(), summaries);
}

} // namespace network_message_processor_impl
