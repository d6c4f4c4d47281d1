#include "impl/handlers/text_messages/TextMessageSummaryChecksumsRequestHandler.h"

#include "Engine.h"
#include "TextMessageEngine.h"
#include "UserToRoomRelationEngine.h"
#include "messages/listings/TextMessageSummaryChecksumsResponse.h"
#include "server/TorvexServer.h"
#include "sets/FlatSet.h"

namespace network_message_processor_impl {

using client_server_protocol::Response;
using client_server_protocol::TextMessageSummaryChecksumsResponse;

Response *TextMessageSummaryChecksumsRequestHandler::handle()
{
    Engine *const engine = server()->engine();
    // Only the sender's own rooms reach the checksum cache, which both keys would let a client fill.
    const FlatSet<qint64> roomIds = engine->userToRoomRelationEngine()->roomIdsByUserId(userId());
    IdValueList<QByteArray> roomIdToChecksumMap;
    roomIdToChecksumMap.reserve(roomIds.size());
    // The room ids ascend, so each entry goes at the end.
    for (const qint64 roomId : roomIds) {
        roomIdToChecksumMap.append(
            roomId, engine->textMessageEngine()->textMessagePageListHash(roomId, request().textMessagesPerPage()));
    }
    return new TextMessageSummaryChecksumsResponse(request().requestId(), roomIdToChecksumMap);
}

} // namespace network_message_processor_impl
