/*
 * Gathers one user's view of rooms and people from several engines into a single chart value. The
 * rooms come from the user's own memberships, while the people come from a separate visibility
 * rule that depends on whether the user is an active administrator. Users and rooms are reduced to
 * their ids and last-modified times; memberships are carried in full. The builder keeps only the
 * user id and the engine pointer, so each call reads the engines afresh.
 */
#include "impl/handlers/rooms/UsersToRoomsChartBuilder.h"

#include "Engine.h"
#include "EngineErrorTexts.h"
#include "PermissionWatcher.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"
#include "sets/RoomSet.h"
#include "sets/UserToRoomRelationSet.h"
#include "users/User.h"

#include <QtDebug>

#include <algorithm>

namespace network_message_processor_impl {

// The engine is borrowed, not owned, and must outlive the builder's calls.
UsersToRoomsChartBuilder::UsersToRoomsChartBuilder(qint64 userId, Engine *engine)
    : m_userId(userId)
    , m_engine(engine)
{
}

UsersToRoomsChart UsersToRoomsChartBuilder::build() const
{
    const RoomSet rooms = m_engine->roomEngine()->selectRoomsByUserId(m_userId);
    const UserSet users = visibleUsers();
    // Both sets ascend by id, so every insertion goes to the end of its map.
    QMap<qint64, qint64> userIdToLastModified;
    for (const User &user : users)
        userIdToLastModified.insert(userIdToLastModified.cend(), user.userId(), user.lastModifiedUtcMillis());
    QMap<qint64, qint64> roomIdToLastModified;
    for (const Room &room : rooms)
        roomIdToLastModified.insert(roomIdToLastModified.cend(), room.roomId(), room.lastModifiedUtcMillis());
    // Selected by the ids of the rooms loaded above, so that the memberships match the chart's
    // room map.
    const UserToRoomRelationSet relationSet =
        m_engine->userToRoomRelationEngine()->selectUserToRoomRelationsByRoomIds(rooms.roomIds());
    const QList<UserToRoomRelation> relations(relationSet.begin(), relationSet.end());
    return UsersToRoomsChart(m_userId, userIdToLastModified, roomIdToLastModified, relations);
}

UserSet UsersToRoomsChartBuilder::visibleUsers() const
{
    UserEngine *const userEngine = m_engine->userEngine();
    const User user = userEngine->findUserByUserId(m_userId);
    UserSet users = PermissionWatcher::isActiveAdministrator(user) ? userEngine->selectAllUsers() : usersOfOwnRooms();
    // The user is added explicitly because one without rooms would otherwise get an empty set from
    // usersOfOwnRooms().
    if (user.isNull())
        qCritical().noquote() << userNotFoundErrorText(m_userId);
    else
        users.insert(user);
    return users;
}

// Collects ids first and loads the users once at the end, so that somebody met in several rooms is
// not loaded for each of them.
UserSet UsersToRoomsChartBuilder::usersOfOwnRooms() const
{
    const FlatSet<qint64> roomIds = m_engine->userToRoomRelationEngine()->roomIdsByUserId(m_userId);
    QList<qint64> userIds;
    for (const qint64 roomId : roomIds)
        userIds.append(m_engine->userEngine()->userIdsByRoomId(roomId));
    // Former members too: who wrote in a room stays known to its members.
    for (const qint64 roomId : roomIds)
        userIds.append(m_engine->textMessageEngine()->selectUserIdsWhoCreatedTextMessagesInRoom(roomId).values());
    // Sorting must come first, as std::unique removes only neighbouring repeats: 4, 9, 4 becomes
    // 4, 4, 9 and then 4, 9.
    std::sort(userIds.begin(), userIds.end());
    userIds.erase(std::unique(userIds.begin(), userIds.end()), userIds.end());
    return m_engine->userEngine()->selectUsersByUserIds(userIds);
}

} // namespace network_message_processor_impl
