/*
 * Passes the message id to the engine and acknowledges the request.
 */
#include "impl/handlers/text_messages/DeleteTextMessageRequestHandler.h"

#include "Engine.h"
#include "TextMessageEngine.h"
#include "messages/text_messages/DeleteTextMessageResponse.h"
#include "server/TorvexServer.h"

namespace network_message_processor_impl {

using client_server_protocol::DeleteTextMessageResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

Response *DeleteTextMessageRequestHandler::handle()
{
    // Nothing is taken back from the engine, so a second delete of the same id is answered like
    // the first.
    server()->engine()->textMessageEngine()->deleteTextMessage(request().textMessageId());
    return new DeleteTextMessageResponse(request().requestId(), ResponseError());
}

} // namespace network_message_processor_impl
