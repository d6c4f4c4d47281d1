/*
 * Reads a room's latest messages from the engine, looks up the attachments of exactly those
 * messages and answers with both lists. The request supplies the room, the id to start above and
 * the wished count.
 */
#include "impl/handlers/text_messages/LatestTextMessagesInRoomRequestHandler.h"

#include "Engine.h"
#include "TextMessageEngine.h"
#include "impl/handlers/ListLimit.h"
#include "impl/handlers/text_messages/TextMessageAttachments.h"
#include "messages/sync/LatestTextMessagesInRoomResponse.h"
#include "server/TorvexServer.h"

namespace network_message_processor_impl {

using client_server_protocol::LatestTextMessagesInRoomResponse;
using client_server_protocol::Response;

// The response's writer cuts both lists at the budget of a frame.
Response *LatestTextMessagesInRoomRequestHandler::handle()
{
    Engine *const engine = server()->engine();
    // The client's count goes through ListLimit::clamp() first, so the engine is not given the raw
    // number.
    const TextMessageSet textMessages = engine->textMessageEngine()->selectLatestTextMessagesInRoom(
        request().roomId(), request().greaterThanTextMessageId(), ListLimit::clamp(request().maxTextMessagesLimit()));
    return new LatestTextMessagesInRoomResponse(request().requestId(), request().roomId(), textMessages,
                                                TextMessageAttachments::of(textMessages, engine->attachmentEngine()));
}

} // namespace network_message_processor_impl
