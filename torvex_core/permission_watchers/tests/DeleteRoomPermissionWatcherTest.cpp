/*
 * Checks who may delete a room, with a table of rows that each pair a requester and a room with
 * the expected permission. The rows go as parameters to the shared RoomWorldFixture, so a case is
 * added by adding a row.
 */
#include "DeleteRoomPermissionWatcher.h"
#include "RoomWorldFixture.h"
#include "RowName.h"

namespace {

struct DeleteRoomTable : RoomWorld
{
    using Watcher = DeleteRoomPermissionWatcher;

    static std::vector<WorldRow> rows()
    {
        // The suspendedMember row asks about a room that does not exist and still expects the
        // status refusal, so the requester's status has to be judged before the room is looked up.
        // With an active administrator the same room id gives the room refusal instead.
        return {
            {"moderator", by<Watcher>(kModerator, kRoom), Permission::granted()},
            {"member", by<Watcher>(kMember, kRoom), Permission::denied(QStringLiteral("Unhandled RoomType:Public"))},
            {"suspendedAdministrator", by<Watcher>(kSuspendedAdministrator, kRoom),
             Permission::denied(QStringLiteral("UserStatus must be active."))},
            {"memberOfPrivateRoom", by<Watcher>(kOtherMember, kPrivateRoom), Permission::granted()},
            // The administrator test comes before the membership.
            {"administratorOutsideTheRoom", by<Watcher>(kAdministrator, kOpenRoom), Permission::granted()},
            {"administratorOutsidePrivateRoom", by<Watcher>(kAdministrator, kPrivateRoom), Permission::granted()},
            {"stranger", by<Watcher>(kStranger, kRoom), Permission::denied(noRelation(kStranger, kRoom))},
            {"unknownRoom", by<Watcher>(kAdministrator, kUnknownRoom),
             Permission::denied(QStringLiteral("Room not found by roomId=98."))},
            {"suspendedMember", by<Watcher>(kSuspendedMember, kUnknownRoom),
             Permission::denied(QStringLiteral("UserStatus must be active."))},
            {"unknownRequester", by<Watcher>(kUnknownUser, kRoom),
             Permission::denied(QStringLiteral("User not found by userId=99."))},
        };
    }
};

INSTANTIATE_TEST_SUITE_P(DeleteRoom, RoomWorldFixture, testing::ValuesIn(DeleteRoomTable::rows()), rowName<WorldRow>);

} // namespace
