/*
 * Asks the text message engine for the last-modified times of one room's messages within an id
 * range and wraps the resulting map in a response. Request id, room id and range are copied from
 * the request into the answer.
 */
#include "impl/handlers/text_messages/TextMessageIdToLastModifiedRequestHandler.h"

#include "Engine.h"
#include "TextMessageEngine.h"
#include "messages/listings/TextMessageIdToLastModifiedResponse.h"
#include "server/TorvexServer.h"

namespace network_message_processor_impl {

using client_server_protocol::Response;
using client_server_protocol::TextMessageIdToLastModifiedResponse;

Response *TextMessageIdToLastModifiedRequestHandler::handle()
{
    const EntityIdToLastModifiedMap map = server()->engine()->textMessageEngine()->textMessageIdToLastModifiedMap(
        request().roomId(), request().textMessageIdRange());
    return new TextMessageIdToLastModifiedResponse(request().requestId(), request().roomId(),
                                                   request().textMessageIdRange(), map);
}

} // namespace network_message_processor_impl
