#include "impl/UsersToRoomsChartJsonRequestHandler.h"

#include "Engine.h"
#include "EntityJson.h"
#include "RoomEngine.h"
#include "RoomsDisplayNamesWatcher.h"
#include "UserEngine.h"
#include "messages/charts/UsersToRoomsChartResponse.h"
#include "messages/sync/UsersToRoomsChartRequest.h"
#include "rooms/Room.h"
#include "server/TorvexServer.h"
#include "sets/RoomSet.h"
#include "sets/UserSet.h"
#include "users/User.h"

#include <QJsonArray>

namespace http_request_processor_impl {

client_server_protocol::Request *UsersToRoomsChartJsonRequestHandler::createRequest()
{
    // No checksum of a chart held: the whole chart comes back.
    return new client_server_protocol::UsersToRoomsChartRequest(0, QByteArray());
}

QJsonObject UsersToRoomsChartJsonRequestHandler::responseToJson(const client_server_protocol::Response &response)
{
    const auto *const chartResponse =
        dynamic_cast<const client_server_protocol::UsersToRoomsChartResponse *>(&response);
    if (!chartResponse || !server())
        return QJsonObject();
    return chartToJson(chartResponse->chart());
}

QJsonObject GetRoomsJsonRequestHandler::chartToJson(const UsersToRoomsChart &chart)
{
    Engine *const engine = server()->engine();
    RoomsDisplayNamesWatcher *const names = RoomsDisplayNamesWatcher::instance(engine);
    // The map's keys are ascending and distinct.
    const RoomSet rooms = engine->roomEngine()->selectRoomsByRoomIds(chart.roomIdToLastModifiedPairs().keys());
    QJsonArray array;
    for (const Room &room : rooms)
        array.append(EntityJson::roomToJson(room, names->roomDisplayName(room.roomId(), userId())));
    return QJsonObject{{QStringLiteral("rooms"), array}};
}

QJsonObject GetUsersJsonRequestHandler::chartToJson(const UsersToRoomsChart &chart)
{
    const UserSet users =
        server()->engine()->userEngine()->selectUsersByUserIds(chart.userIdToLastModifiedPairs().keys());
    QJsonArray array;
    for (const User &user : users)
        array.append(EntityJson::userToJson(user));
    return QJsonObject{{QStringLiteral("users"), array}};
}

} // namespace http_request_processor_impl
