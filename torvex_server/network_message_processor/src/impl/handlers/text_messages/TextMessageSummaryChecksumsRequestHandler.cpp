#include "impl/handlers/text_messages/TextMessageSummaryChecksumsRequestHandler.h"

#include "Engine.h"
#include "TextMessageEngine.h"
#include "UserToRoomRelationEngine.h"
#include "messages/listings/TextMessageSummaryChecksumsResponse.h"
#include "server/TorvexServer.h"

namespace network_message_processor_impl {

using client_server_protocol::Response;
using client_server_protocol::TextMessageSummaryChecksumsResponse;

Response *TextMessageSummaryChecksumsRequestHandler::handle()
{
    Engine *const engine = server()->engine();
    QMap<qint64, QByteArray> roomIdToChecksumMap;
    // Only the sender's own rooms reach the checksum cache, which both keys would let a client fill.
    for (const qint64 roomId : engine->userToRoomRelationEngine()->roomIdsByUserId(userId())) {
        roomIdToChecksumMap.insert(
            roomId, engine->textMessageEngine()->textMessagePageListHash(roomId, request().textMessagesPerPage()));
    }
    return new TextMessageSummaryChecksumsResponse(request().requestId(), roomIdToChecksumMap);
}

} // namespace network_message_processor_impl
