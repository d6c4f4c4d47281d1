/*
 * Finds or makes the private room of two users and answers with its id. There are three ways
 * through: no room yet, so one is created and looked up again; a room the sender has archived,
 * whose membership is reset; and a room the sender still has, which is an error. Only the sender's
 * membership is examined or changed when the room exists.
 */
#include "impl/handlers/rooms/CreatePrivateRoomRequestHandler.h"

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "RoomEngine.h"
#include "UserToRoomRelationEngine.h"
#include "messages/created_ids/CreatePrivateRoomResponse.h"
#include "rooms/Room.h"
#include "rooms/UserToRoomRelation.h"
#include "server/TorvexServer.h"

namespace network_message_processor_impl {

using client_server_protocol::CreatePrivateRoomResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

Response *CreatePrivateRoomRequestHandler::handle()
{
    const qint32 requestId = request().requestId();
    const qint64 otherUserId = request().userId();
    Engine *const engine = server()->engine();
    RoomEngine *const roomEngine = engine->roomEngine();
    const Room room = roomEngine->findPrivateRoom(userId(), otherUserId);
    if (room.isNull()) {
        // The id of the new room comes from a second lookup, which also shows whether the creation
        // worked.
        roomEngine->createPrivateRoom(userId(), otherUserId);
        // The engine refuses a pair it cannot store (a missing user) with a log line only.
        const Room created = roomEngine->findPrivateRoom(userId(), otherUserId);
        if (created.isNull()) {
            return new CreatePrivateRoomResponse(
                requestId, ResponseError::commonError(QStringLiteral("Cannot create room in database.")));
        }
        return new CreatePrivateRoomResponse(requestId, created.roomId());
    }
    UserToRoomRelationEngine *const relationEngine = engine->userToRoomRelationEngine();
    // The room can exist while the sender's membership in it does not; that case is answered with
    // an error, and no membership is made.
    const UserToRoomRelation relation =
        relationEngine->findUserToRoomRelationByUserIdAndRoomId(userId(), room.roomId());
    if (relation.isNull()) {
        return new CreatePrivateRoomResponse(
            requestId, ResponseError::commonError(userToRoomRelationNotFoundErrorText(userId(), room.roomId())));
    }
    // An archived membership is how a member leaves a private room; asking for the room again takes it back.
    if (!relation.properties().m_isArchived) {
        // A second request for a room that is still in use ends here, without the room's id in the
        // answer.
        return new CreatePrivateRoomResponse(
            requestId, ResponseError::commonError(QStringLiteral("UserToRoomRelationState::Abandoned expected")));
    }
    // Default properties replace the whole set, not just the archived flag: any other setting of
    // the sender's membership is reset too. The other user's membership stays as it is.
    relationEngine->updateUserToRoomRelation(
        UserToRoomRelation(userId(), room.roomId(), UserToRoomRelationProperties()));
    return new CreatePrivateRoomResponse(requestId, room.roomId());
}

} // namespace network_message_processor_impl
