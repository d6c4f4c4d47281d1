/*
 * Removes one membership, named by user and room, after checking that it is there. Neither the
 * user nor the room is looked up on its own.
 */
#include "impl/handlers/rooms/RemoveUserFromPublicRoomRequestHandler.h"

#include "Engine.h"
#include "UserToRoomRelationEngine.h"
#include "messages/rooms/RemoveUserFromPublicRoomResponse.h"
#include "rooms/UserToRoomRelation.h"
#include "server/TorvexServer.h"

namespace network_message_processor_impl {

using client_server_protocol::RemoveUserFromPublicRoomResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

Response *RemoveUserFromPublicRoomRequestHandler::handle()
{
    const qint64 memberId = request().userId();
    const qint64 roomId = request().roomId();
    UserToRoomRelationEngine *const relationEngine = server()->engine()->userToRoomRelationEngine();
    // Someone who was never a member, or a room id that does not exist, gets this same answer,
    // since only the missing membership is seen. Adding a user twice, by contrast, is answered as
    // a success.
    if (relationEngine->findUserToRoomRelationByUserIdAndRoomId(memberId, roomId).isNull()) {
        return new RemoveUserFromPublicRoomResponse(
            request().requestId(), ResponseError::commonError(QStringLiteral("User already removed from room")));
    }
    relationEngine->deleteUserToRoomRelation(memberId, roomId);
    return new RemoveUserFromPublicRoomResponse(request().requestId(), ResponseError());
}

} // namespace network_message_processor_impl
