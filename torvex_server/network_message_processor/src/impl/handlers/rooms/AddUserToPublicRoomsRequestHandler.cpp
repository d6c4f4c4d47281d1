#include "impl/handlers/rooms/AddUserToPublicRoomsRequestHandler.h"

#include "Engine.h"
#include "UserToRoomRelationEngine.h"
#include "messages/rooms/AddUserToPublicRoomsResponse.h"
#include "rooms/UserToRoomRelation.h"
#include "server/TorvexServer.h"

namespace network_message_processor_impl {

using client_server_protocol::AddUserToPublicRoomsResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

Response *AddUserToPublicRoomsRequestHandler::handle()
{
    UserToRoomRelationEngine *const relationEngine = server()->engine()->userToRoomRelationEngine();
    for (const qint64 roomId : request().roomIds()) {
        relationEngine->createUserToRoomRelation(
            UserToRoomRelation(request().userId(), roomId, UserToRoomRelationProperties()));
    }
    // Every id as asked, repeats too: the client matches the answer against its request.
    return new AddUserToPublicRoomsResponse(request().requestId(), ResponseError(), request().roomIds());
}

} // namespace network_message_processor_impl
