/*
 * Looks up the rooms the sending user is related to and asks the attachment engine for one hash
 * per room, at the page size the request names. The pairs of room id and hash go back in a single
 * response; a user without rooms gets an empty list.
 */
#include "impl/handlers/attachments/AttachmentSummaryChecksumsRequestHandler.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "UserToRoomRelationEngine.h"
#include "messages/listings/AttachmentSummaryChecksumsResponse.h"
#include "server/TorvexServer.h"
#include "sets/FlatSet.h"

namespace network_message_processor_impl {

using client_server_protocol::AttachmentSummaryChecksumsResponse;
using client_server_protocol::Response;

Response *AttachmentSummaryChecksumsRequestHandler::handle()
{
    Engine *const engine = server()->engine();
    AttachmentEngine *const attachments = engine->attachmentEngine();
    const FlatSet<qint64> roomIds = engine->userToRoomRelationEngine()->roomIdsByUserId(userId());
    IdValueList<QByteArray> roomIdToChecksum;
    // One entry is added per room, so this is exactly the capacity the loop needs.
    roomIdToChecksum.reserve(roomIds.size());
    // The room ids come in ascending order, so each entry goes at the end.
    for (const qint64 roomId : roomIds)
        roomIdToChecksum.append(roomId, attachments->attachmentPageListHash(roomId, request().attachmentsPerPage()));
    return new AttachmentSummaryChecksumsResponse(request().requestId(), roomIdToChecksum);
}

} // namespace network_message_processor_impl
