/*
 * Overrides start() to answer in two steps: the room's id-to-time map is fetched from the engine
 * first, then handed with the request to a PoolResponseTask.
 */
#include "impl/handlers/text_messages/TextMessagePagesRequestHandler.h"

#include "Engine.h"
#include "TextMessageEngine.h"
#include "impl/handlers/text_messages/CreateTextMessagePagesResponseTask.h"
#include "server/TorvexServer.h"

namespace network_message_processor_impl {

void TextMessagePagesRequestHandler::start()
{
    const EntityIdToLastModifiedMap map =
        server()->engine()->textMessageEngine()->textMessageIdToLastModifiedMap(request().roomId());
    PoolResponseTask::start(new CreateTextMessagePagesResponseTask(this, request(), map));
}

} // namespace network_message_processor_impl
