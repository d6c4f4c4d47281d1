/*
 * Decodes the properties the client sent, clears what a client may not set, lets the engine create
 * the message and returns the new id.
 */
#include "impl/handlers/text_messages/CreateTextMessageRequestHandler.h"

#include "Engine.h"
#include "TextMessageEngine.h"
#include "messages/created_ids/CreateTextMessageResponse.h"
#include "server/TorvexServer.h"

namespace network_message_processor_impl {

using client_server_protocol::CreateTextMessageResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

Response *CreateTextMessageRequestHandler::handle()
{
    // Decoded into a local object, so the reactions can be cleared before the engine sees them.
    TextMessageProperties properties = TextMessageProperties::fromByteArray(request().properties());
    // Reactions come only through their own request, which checks the reactor.
    properties.m_userReactions = TextMessageUserReactions();
    // The author is the handler's userId(), not a value of the request.
    const qint64 textMessageId = server()->engine()->textMessageEngine()->createNewTextMessage(
        userId(), request().roomId(), request().parentTextMessageId(), request().textMessageType(),
        request().textMarkupType(), request().text(), properties);
    return new CreateTextMessageResponse(request().requestId(), ResponseError(), textMessageId);
}

} // namespace network_message_processor_impl
