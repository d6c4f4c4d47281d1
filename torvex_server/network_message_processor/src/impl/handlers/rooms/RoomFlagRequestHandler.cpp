/*
 * Switches one boolean of a room's stored properties by reading the room, comparing the flag and
 * writing a whole new room back only when it differs.
 */
#include "impl/handlers/rooms/RoomFlagRequestHandler.h"

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "RoomEngine.h"
#include "rooms/Room.h"
#include "server/TorvexServer.h"
#include "services/ServerClock.h"

#include <QtDebug>

namespace network_message_processor_impl {

QString setRoomFlag(TorvexServer *server, qint64 roomId, bool RoomProperties::*flag, bool value)
{
    RoomEngine *const roomEngine = server->engine()->roomEngine();
    const Room room = roomEngine->findRoomByRoomId(roomId);
    if (room.isNull()) {
        const QString errorText = roomNotFoundErrorText(roomId);
        qCritical().noquote() << errorText;
        return errorText;
    }
    // The null text returned here, as after a write, means success: the request handler tests it
    // with isNull().
    if (room.properties().*flag == value)
        return QString();
    RoomProperties properties = room.properties();
    properties.*flag = value;
    // Everything but the flag and the last-modified time is carried over from the room just read.
    roomEngine->updateRoom(Room(room.roomId(), room.roomType(), room.roomName(), properties, room.createdUtcMillis(),
                                ServerClock::utcMillis()));
    return QString();
}

} // namespace network_message_processor_impl
