/*
 * Looks up the last-modified times of a room's attachments within an id range and sends them back
 * with the room and the range, so the client can match the answer to its question.
 */
#include "impl/handlers/attachments/AttachmentIdToLastModifiedRequestHandler.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "messages/listings/AttachmentIdToLastModifiedResponse.h"
#include "server/TorvexServer.h"

namespace network_message_processor_impl {

using client_server_protocol::AttachmentIdToLastModifiedResponse;
using client_server_protocol::Response;

Response *AttachmentIdToLastModifiedRequestHandler::handle()
{
    // A range running from 9 down to 3 gets an empty map without a call to the engine, and is
    // echoed as it came.
    const EntityIdRange &range = request().attachmentIdRange();
    // A reversed range holds no id.
    const EntityIdToLastModifiedMap map =
        range.isReversed()
            ? EntityIdToLastModifiedMap()
            : server()->engine()->attachmentEngine()->attachmentIdToLastModifiedMap(request().roomId(), range);
    return new AttachmentIdToLastModifiedResponse(request().requestId(), request().roomId(), range, map);
}

} // namespace network_message_processor_impl
