/*
 * Answers with the request's id and a default ResponseError; nothing else of the request is read,
 * so its content has no effect here.
 */
#include "impl/handlers/text_messages/BroadcastTextMessageRequestHandler.h"

#include "messages/text_messages/BroadcastTextMessageResponse.h"

namespace network_message_processor_impl {

using client_server_protocol::BroadcastTextMessageResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

Response *BroadcastTextMessageRequestHandler::handle()
{
    return new BroadcastTextMessageResponse(request().requestId(), ResponseError());
}

} // namespace network_message_processor_impl
