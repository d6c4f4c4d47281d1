/*
 * Answers the users route: the keys of the chart's id-to-time pairs pick the users to load, and
 * each loaded user becomes one entry of the "users" array.
 */
#include "impl/GetUsersJsonRequestHandler.h"

#include "Engine.h"
#include "EntityJson.h"
#include "UserEngine.h"
#include "server/TorvexServer.h"
#include "sets/UserSet.h"
#include "users/User.h"
#include "values/UsersToRoomsChart.h"

#include <QJsonArray>

namespace http_request_processor_impl {

QJsonObject GetUsersJsonRequestHandler::chartToJson(const UsersToRoomsChart &chart)
{
    // The last-modified times are not passed on.
    const UserSet users =
        server()->engine()->userEngine()->selectUsersByUserIds(chart.userIdToLastModifiedPairs().keys());
    QJsonArray array;
    for (const User &user : users)
        array.append(EntityJson::userToJson(user));
    return QJsonObject{{QStringLiteral("users"), array}};
}

} // namespace http_request_processor_impl
