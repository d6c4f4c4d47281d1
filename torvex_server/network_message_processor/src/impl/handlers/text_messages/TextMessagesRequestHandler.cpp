/*
 * Looks up messages by the ids in the request and returns those the engine selects for the sender.
 * The user passed along is the handler's own userId(), not a field of the request.
 */
#include "impl/handlers/text_messages/TextMessagesRequestHandler.h"

#include "Engine.h"
#include "TextMessageEngine.h"
#include "messages/sync/TextMessagesResponse.h"
#include "server/TorvexServer.h"

namespace network_message_processor_impl {

using client_server_protocol::Response;
using client_server_protocol::TextMessagesResponse;

Response *TextMessagesRequestHandler::handle()
{
    const TextMessageSet textMessages =
        server()->engine()->textMessageEngine()->selectTextMessagesByTextMessageIdsForUser(
            FlatSet<qint64>(request().textMessageIds()), userId());
    return new TextMessagesResponse(request().requestId(), textMessages);
}

} // namespace network_message_processor_impl
