/*
 * Deletes a room after making sure that it exists, and logs who asked for it. A repeated request
 * for the same room gets the not-found error.
 */
#include "impl/handlers/rooms/DeleteRoomRequestHandler.h"

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "RoomEngine.h"
#include "UserEngine.h"
#include "messages/rooms/DeleteRoomResponse.h"
#include "rooms/Room.h"
#include "server/TorvexServer.h"
#include "users/User.h"

#include <QtDebug>

namespace network_message_processor_impl {

using client_server_protocol::DeleteRoomResponse;
using client_server_protocol::Response;
using client_server_protocol::ResponseError;

Response *DeleteRoomRequestHandler::handle()
{
    const qint64 roomId = request().roomId();
    RoomEngine *const roomEngine = server()->engine()->roomEngine();
    if (roomEngine->findRoomByRoomId(roomId).isNull())
        return new DeleteRoomResponse(request().requestId(), ResponseError::commonError(roomNotFoundErrorText(roomId)));
    roomEngine->deleteRoom(roomId);
    // Looked up for the log line only; it has no bearing on the deletion, which has been requested
    // already.
    const QString userName = server()->engine()->userEngine()->findUserByUserId(userId()).userName();
    // The name is filled in last, so a percent sign with a digit in it is not taken for a
    // placeholder.
    qDebug().noquote() << QStringLiteral("Room Deleted, room ID: '%1', user '%2'").arg(roomId).arg(userName);
    return new DeleteRoomResponse(request().requestId(), ResponseError());
}

} // namespace network_message_processor_impl
