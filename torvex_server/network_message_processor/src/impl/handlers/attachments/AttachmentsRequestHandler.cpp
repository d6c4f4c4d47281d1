/*
 * Turns the requested ids into a set and answers with the records the attachment engine selects
 * for it in one call, so a request for 7, 3, 7 is looked up as 3, 7.
 */
#include "impl/handlers/attachments/AttachmentsRequestHandler.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "messages/listings/AttachmentsResponse.h"
#include "server/TorvexServer.h"

namespace network_message_processor_impl {

using client_server_protocol::AttachmentsResponse;
using client_server_protocol::Response;

Response *AttachmentsRequestHandler::handle()
{
    // The set sorts the ids and keeps each once.
    const FlatSet<qint64> attachmentIds(request().attachmentIds());
    return new AttachmentsResponse(
        request().requestId(), server()->engine()->attachmentEngine()->selectAttachmentsByAttachmentIds(attachmentIds));
}

} // namespace network_message_processor_impl
