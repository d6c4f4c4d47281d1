/*
 * Passes the room and the page size asked for to the attachment engine and wraps the pages it
 * returns in the response, together with the room id.
 */
#include "impl/handlers/attachments/AttachmentPagesRequestHandler.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "messages/listings/AttachmentPagesResponse.h"
#include "server/TorvexServer.h"

namespace network_message_processor_impl {

using client_server_protocol::AttachmentPagesResponse;
using client_server_protocol::Response;

Response *AttachmentPagesRequestHandler::handle()
{
    // Page sizes below 1 make pages of one entry.
    return new AttachmentPagesResponse(
        request().requestId(), request().roomId(),
        server()->engine()->attachmentEngine()->attachmentPages(request().roomId(), request().attachmentsPerPage()));
}

} // namespace network_message_processor_impl
