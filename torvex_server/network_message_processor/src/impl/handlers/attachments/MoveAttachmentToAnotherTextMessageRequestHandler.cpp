/*
 * Passes the attachment id and the target message id to the attachment engine and answers the
 * client.
 */
#include "impl/handlers/attachments/MoveAttachmentToAnotherTextMessageRequestHandler.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "messages/text_messages/MoveAttachmentToAnotherTextMessageResponse.h"
#include "server/TorvexServer.h"

namespace network_message_processor_impl {

using client_server_protocol::MoveAttachmentToAnotherTextMessageResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

Response *MoveAttachmentToAnotherTextMessageRequestHandler::handle()
{
    server()->engine()->attachmentEngine()->moveAttachmentToAnotherTextMessage(request().attachmentIdToBeMoved(),
                                                                               request().textMessageIdToMoveInto());
    // Built the same way whatever the engine did, so it tells the client that the request was
    // handled, not that an attachment moved.
    return new MoveAttachmentToAnotherTextMessageResponse(request().requestId(), ResponseError());
}

} // namespace network_message_processor_impl
