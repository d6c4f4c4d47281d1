/*
 * Tests the verdict on adding a user to a whole list of public rooms. Each row of the table pairs
 * a watcher call, given the requester, the added user and the room ids, with one verdict for the
 * full list. gtest then runs the rows through RoomWorldFixture.
 */
#include "AddUserToPublicRoomsPermissionWatcher.h"
#include "RoomWorldFixture.h"
#include "RowName.h"

namespace {

using RoomIds = QList<qint64>;

struct AddUserToPublicRoomsTable : RoomWorld
{
    using Watcher = AddUserToPublicRoomsPermissionWatcher;

    static std::vector<WorldRow> rows()
    {
        // An empty list is granted even to a stranger, as it holds no room that could refuse.
        // privateRoomFirst and memberAlreadyFirst name the same two rooms in opposite order, so
        // their different reasons show that the order of the ids matters.
        return {
            {"noRooms", by<Watcher>(kStranger, kStranger, RoomIds{}), Permission::granted()},
            {"twoModeratedRooms", by<Watcher>(kModerator, kStranger, RoomIds{kRoom, kOpenRoom}), Permission::granted()},
            // The first refusal decides, reason and all; the rooms after it do not count.
            {"privateRoomFirst", by<Watcher>(kModerator, kMember, RoomIds{kPrivateRoom, kRoom}), Permission::denied()},
            {"memberAlreadyFirst", by<Watcher>(kModerator, kMember, RoomIds{kRoom, kPrivateRoom}),
             Permission::denied(QStringLiteral("User is already in Room"))},
            {"privateRoomInTheMiddle", by<Watcher>(kModerator, kStranger, RoomIds{kRoom, kPrivateRoom, kOpenRoom}),
             Permission::denied()},
            {"unknownRoomLast", by<Watcher>(kModerator, kStranger, RoomIds{kRoom, kOpenRoom, kUnknownRoom}),
             Permission::denied()},
        };
    }
};

INSTANTIATE_TEST_SUITE_P(AddUserToPublicRooms, RoomWorldFixture, testing::ValuesIn(AddUserToPublicRoomsTable::rows()),
                         rowName<WorldRow>);

} // namespace
