#include "impl/handlers/rooms/AddUserToPublicRoomRequestHandler.h"

#include "Engine.h"
#include "UserToRoomRelationEngine.h"
#include "messages/rooms/AddUserToPublicRoomResponse.h"
#include "rooms/UserToRoomRelation.h"
#include "server/TorvexServer.h"

namespace network_message_processor_impl {

using client_server_protocol::AddUserToPublicRoomResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

Response *AddUserToPublicRoomRequestHandler::handle()
{
    // An existing membership is refused by the engine with a log line; the answer is the same.
    server()->engine()->userToRoomRelationEngine()->createUserToRoomRelation(
        UserToRoomRelation(request().userId(), request().roomId(), UserToRoomRelationProperties()));
    return new AddUserToPublicRoomResponse(request().requestId(), ResponseError());
}

} // namespace network_message_processor_impl
