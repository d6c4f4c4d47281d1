/*
 * Serves one page of messages next to a boundary id. The request's direction picks both the engine
 * query and the order in which the byte budget is spent. Attachments are gathered for the selected
 * messages before the cut, because their bytes count towards the budget as well.
 */
#include "impl/handlers/text_messages/TextMessagesInRoomRequestHandler.h"

#include "Engine.h"
#include "TextMessageEngine.h"
#include "impl/handlers/ListLimit.h"
#include "impl/handlers/text_messages/TextMessageAttachments.h"
#include "impl/handlers/text_messages/TextMessagePageBudget.h"
#include "messages/charts/TextMessagesInRoomResponse.h"
#include "server/TorvexServer.h"

#include <QtDebug>

namespace network_message_processor_impl {

using client_server_protocol::Response;
using client_server_protocol::TextMessagesInRoomRequest;
using client_server_protocol::TextMessagesInRoomResponse;

Response *TextMessagesInRoomRequestHandler::handle()
{
    Engine *const engine = server()->engine();
    TextMessageEngine *const textMessageEngine = engine->textMessageEngine();
    // The requested limit is clamped before it reaches the engine, so the same bounded value
    // applies to both directions.
    const qint32 limit = ListLimit::clamp(request().maxTextMessagesLimit());
    // Every direction other than forwardDirection is handled as backward. The flag is used again
    // for the cut, and the two uses must agree: a forward page grows from its lowest id, so
    // cutting it highest first would drop the messages next to the boundary and leave a gap in the
    // paging.
    const bool isForward = request().direction() == TextMessagesInRoomRequest::forwardDirection;
    TextMessageSet textMessages =
        isForward ? textMessageEngine->selectNextTextMessagesInRoom(request().roomId(), request().parentTextMessageId(),
                                                                    request().boundaryTextMessageId(), limit)
                  : textMessageEngine->selectPreviousTextMessagesInRoom(
                      request().roomId(), request().parentTextMessageId(), request().boundaryTextMessageId(), limit);
    // Not const, like the messages above, since the cut shrinks both sets.
    AttachmentSet attachments = TextMessageAttachments::of(textMessages, engine->attachmentEngine());
    // The Web API turns this answer into JSON, where no frame writer cuts it: the page keeps to a frame's budget
    // itself, so that paging on from its last message loses nothing.
    const qsizetype leftOut = TextMessagePageBudget::cut(&textMessages, &attachments,
                                                         isForward ? TextMessagePageBudget::Order::LowestIdsFirst
                                                                   : TextMessagePageBudget::Order::HighestIdsFirst);
    // The count goes to the log only; the response is built without it.
    if (leftOut > 0)
        qWarning() << leftOut << "TextMessages were left out of the page due to its byte budget.";
    return new TextMessagesInRoomResponse(request().requestId(), request().roomId(), textMessages, attachments);
}

} // namespace network_message_processor_impl
