/*
 * Tests whether a user may join a room on his own. The table asks the watcher about an open, a
 * closed, a private and an unknown room of the shared room world, and RoomWorldFixture checks the
 * verdicts.
 */
#include "CanUserSelfAddToRoomPermissionWatcher.h"
#include "RoomWorldFixture.h"
#include "RowName.h"

namespace {

struct CanUserSelfAddToRoomTable : RoomWorld
{
    using Watcher = CanUserSelfAddToRoomPermissionWatcher;

    static std::vector<WorldRow> rows()
    {
        // Being a moderator does not open the closed room; an active administrator's rank does.
        // The private room is asked for by that same administrator, which shows that the room type
        // refuses even him. The last text quotes the id, so it holds only while kUnknownRoom is
        // 98.
        return {
            {"strangerToOpenRoom", by<Watcher>(kStranger, kOpenRoom), Permission::granted()},
            {"strangerToClosedRoom", by<Watcher>(kStranger, kRoom), Permission::denied()},
            {"administratorToClosedRoom", by<Watcher>(kAdministrator, kRoom), Permission::granted()},
            {"suspendedAdministratorToClosedRoom", by<Watcher>(kSuspendedAdministrator, kRoom), Permission::denied()},
            {"moderatorToClosedRoom", by<Watcher>(kModerator, kRoom), Permission::denied()},
            {"privateRoom", by<Watcher>(kAdministrator, kPrivateRoom),
             Permission::denied(QStringLiteral("Only RoomType::Public is allowed"))},
            {"unknownRoom", by<Watcher>(kStranger, kUnknownRoom),
             Permission::denied(QStringLiteral("Room not found by roomId=98."))},
        };
    }
};

INSTANTIATE_TEST_SUITE_P(CanUserSelfAddToRoom, RoomWorldFixture, testing::ValuesIn(CanUserSelfAddToRoomTable::rows()),
                         rowName<WorldRow>);

} // namespace
