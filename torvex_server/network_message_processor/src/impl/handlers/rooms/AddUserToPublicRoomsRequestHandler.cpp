#include "impl/handlers/rooms/AddUserToPublicRoomsRequestHandler.h"

#include "Engine.h"
#include "UserToRoomRelationEngine.h"
#include "messages/rooms/AddUserToPublicRoomsResponse.h"
#include "rooms/UserToRoomRelation.h"
#include "server/TorvexServer.h"

#include <QtDebug>

namespace network_message_processor_impl {

using client_server_protocol::AddUserToPublicRoomsResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

Response *AddUserToPublicRoomsRequestHandler::handle()
{
    UserToRoomRelationEngine *const relationEngine = server()->engine()->userToRoomRelationEngine();
    const qint64 targetUserId = request().userId();
    // Memberships that exist already are counted, not handed to the engine, which would log each one.
    qsizetype existing = 0;
    for (const qint64 roomId : request().roomIds()) {
        if (!relationEngine->findUserToRoomRelationByUserIdAndRoomId(targetUserId, roomId).isNull()) {
            ++existing;
            continue;
        }
        relationEngine->createUserToRoomRelation(
            UserToRoomRelation(targetUserId, roomId, UserToRoomRelationProperties()));
    }
    qInfo().noquote() << QStringLiteral("User %1 added to %2 public rooms, a member of %3 of them already")
                             .arg(targetUserId)
                             .arg(request().roomIds().size() - existing)
                             .arg(existing);
    // Every id asked for, each once: the client matches the answer against its request.
    return new AddUserToPublicRoomsResponse(request().requestId(), ResponseError(), request().roomIds());
}

} // namespace network_message_processor_impl
