/*
 * Tests whether a user may leave a room on his own. The room's own setting decides for plain
 * members, while moderators and active administrators may go even where members are kept. Some
 * rows also list the log lines that the decision is expected to produce.
 */
#include "CanUserSelfRemoveFromRoomPermissionWatcher.h"
#include "RoomWorldFixture.h"
#include "RowName.h"

namespace {

struct CanUserSelfRemoveFromRoomTable : RoomWorld
{
    using Watcher = CanUserSelfRemoveFromRoomPermissionWatcher;

    static std::vector<WorldRow> rows()
    {
        // The rooms change roles compared with joining: kRoom lets its members go, and kOpenRoom
        // keeps them. The fourth value of a row is its expected log, filled for the three
        // requesters who have no relation to kOpenRoom. The administrator's row is granted and
        // still logs, so a log line does not imply a refusal.
        return {
            {"memberOfRoomThatLetsGo", by<Watcher>(kMember, kRoom), Permission::granted()},
            {"memberOfRoomThatKeeps", by<Watcher>(kMember, kOpenRoom), Permission::denied()},
            {"moderatorOfRoomThatKeeps", by<Watcher>(kSecondModerator, kOpenRoom), Permission::granted()},
            // The moderator test comes first and logs anyone who is no member.
            {"administratorOutsideRoomThatKeeps",
             by<Watcher>(kAdministrator, kOpenRoom),
             Permission::granted(),
             {noRelation(kAdministrator, kOpenRoom)}},
            {"strangerToRoomThatKeeps",
             by<Watcher>(kStranger, kOpenRoom),
             Permission::denied(),
             {noRelation(kStranger, kOpenRoom)}},
            {"suspendedAdministratorOfRoomThatKeepsMembers",
             by<Watcher>(kSuspendedAdministrator, kOpenRoom),
             Permission::denied(),
             {noRelation(kSuspendedAdministrator, kOpenRoom)}},
            {"privateRoom", by<Watcher>(kMember, kPrivateRoom),
             Permission::denied(QStringLiteral("Only RoomType::Public is allowed"))},
            {"unknownRoom", by<Watcher>(kMember, kUnknownRoom),
             Permission::denied(QStringLiteral("Room not found by roomId=98."))},
        };
    }
};

INSTANTIATE_TEST_SUITE_P(CanUserSelfRemoveFromRoom, RoomWorldFixture,
                         testing::ValuesIn(CanUserSelfRemoveFromRoomTable::rows()), rowName<WorldRow>);

} // namespace
