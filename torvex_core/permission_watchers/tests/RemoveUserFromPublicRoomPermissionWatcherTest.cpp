/*
 * Decides by table who may take a user out of a public room, whether by removing someone else or
 * by leaving. Each row builds the watcher from the acting user, the user to be removed and the
 * room; equal users mean leaving. RoomWorldFixture compares the decision and its reason.
 */
#include "RemoveUserFromPublicRoomPermissionWatcher.h"
#include "RoomWorldFixture.h"
#include "RowName.h"

namespace {

// Must match the watcher's text exactly, since the comparison includes the reason.
const QString kLastModerator = QStringLiteral("Removing last Moderator from Public Room is forbidden");

struct RemoveUserFromPublicRoomTable : RoomWorld
{
    using Watcher = RemoveUserFromPublicRoomPermissionWatcher;

    static std::vector<WorldRow> rows()
    {
        // The last-moderator rule outranks the rights of the acting user: in kRoom neither an
        // administrator nor kModerator himself may remove kModerator. In kOpenRoom there are two
        // moderators, so one may go. That room also keeps its plain members from leaving, and
        // being an administrator doesn't help there without belonging to it.
        return {
            {"moderatorRemovesMember", by<Watcher>(kModerator, kMember, kRoom), Permission::granted()},
            {"administratorRemovesMember", by<Watcher>(kAdministrator, kMember, kRoom), Permission::granted()},
            {"memberRemovesOther", by<Watcher>(kMember, kOtherMember, kRoom), Permission::denied()},
            {"memberLeaves", by<Watcher>(kMember, kMember, kRoom), Permission::granted()},
            {"memberLeavesRoomThatKeepsHim", by<Watcher>(kMember, kMember, kOpenRoom), Permission::denied()},
            {"moderatorLeavesRoomThatKeepsMembers", by<Watcher>(kSecondModerator, kSecondModerator, kOpenRoom),
             Permission::granted()},
            {"oneOfTwoModeratorsRemovesTheOther", by<Watcher>(kModerator, kSecondModerator, kOpenRoom),
             Permission::granted()},
            {"lastModeratorRemovedByAdministrator", by<Watcher>(kAdministrator, kModerator, kRoom),
             Permission::denied(kLastModerator)},
            {"lastModeratorLeaves", by<Watcher>(kModerator, kModerator, kRoom), Permission::denied(kLastModerator)},
            {"strangerRemoved", by<Watcher>(kModerator, kStranger, kRoom),
             Permission::denied(noRelation(kStranger, kRoom))},
            {"strangerLeaves", by<Watcher>(kStranger, kStranger, kRoom),
             Permission::denied(noRelation(kStranger, kRoom))},
            {"administratorOutsideTheRoom", by<Watcher>(kAdministrator, kMember, kOpenRoom), Permission::denied()},
            {"suspendedAdministrator", by<Watcher>(kSuspendedAdministrator, kMember, kRoom), Permission::denied()},
            {"memberLeavesPrivateRoom", by<Watcher>(kMember, kMember, kPrivateRoom), Permission::denied()},
        };
    }
};

INSTANTIATE_TEST_SUITE_P(RemoveUserFromPublicRoom, RoomWorldFixture,
                         testing::ValuesIn(RemoveUserFromPublicRoomTable::rows()), rowName<WorldRow>);

} // namespace
