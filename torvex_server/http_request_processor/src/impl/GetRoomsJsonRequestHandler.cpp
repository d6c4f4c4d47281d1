/*
 * Builds the reply of the rooms listing from the caller's chart. Only the chart's room ids are
 * used: the rooms come from the room engine, and the names watcher supplies each name for the
 * calling user.
 */
#include "impl/GetRoomsJsonRequestHandler.h"

#include "Engine.h"
#include "EntityJson.h"
#include "RoomEngine.h"
#include "RoomsDisplayNamesWatcher.h"
#include "rooms/Room.h"
#include "server/TorvexServer.h"
#include "sets/RoomSet.h"
#include "values/UsersToRoomsChart.h"

#include <QJsonArray>

namespace http_request_processor_impl {

QJsonObject GetRoomsJsonRequestHandler::chartToJson(const UsersToRoomsChart &chart)
{
    Engine *const engine = server()->engine();
    RoomsDisplayNamesWatcher *const names = RoomsDisplayNamesWatcher::instance(engine);
    // The map's keys are ascending and distinct.
    const RoomSet rooms = engine->roomEngine()->selectRoomsByRoomIds(chart.roomIdToLastModifiedPairs().keys());
    QJsonArray array;
    for (const Room &room : rooms)
        array.append(EntityJson::roomToJson(room, names->roomDisplayName(room.roomId(), userId())));
    // Without rooms the reply still has the member, as an empty array.
    return QJsonObject{{QStringLiteral("rooms"), array}};
}

} // namespace http_request_processor_impl
