/*
 * Tables who may make a member of a public room its moderator or take that role away, and runs the
 * rows through the shared RoomWorldFixture test. The requester must belong to the room and be its
 * moderator or an active administrator. The target must belong to it too, must not already be in
 * the state asked for, and must not be the last moderator when he is demoted.
 */
#include "RoomWorldFixture.h"
#include "RowName.h"
#include "SetPublicRoomModeratorPermissionWatcher.h"

namespace {

const QString kPrivilegeRequired = QStringLiteral("Room moderator or Admin privilege required");

struct SetPublicRoomModeratorTable : RoomWorld
{
    using Watcher = SetPublicRoomModeratorPermissionWatcher;

    static std::vector<WorldRow> rows()
    {
        // After the requester come the room, the target and the state asked for. kOpenRoom has two
        // moderators, so demoting kSecondModerator leaves one and is granted; kRoom has one, so
        // demoting kModerator would leave none, and even an administrator is refused. An
        // administrator has no bypass for membership either: he is refused in kOpenRoom, where he
        // isn't a member. The private room is one he does belong to, so that its refusal comes
        // from the kind of room.
        return {
            {"moderatorPromotesMember", by<Watcher>(kModerator, kRoom, kMember, true), Permission::granted()},
            {"administratorPromotesMember", by<Watcher>(kAdministrator, kRoom, kMember, true), Permission::granted()},
            {"oneOfTwoModeratorsDemotesTheOther", by<Watcher>(kModerator, kOpenRoom, kSecondModerator, false),
             Permission::granted()},
            {"lastModeratorDemotedByAdministrator", by<Watcher>(kAdministrator, kRoom, kModerator, false),
             Permission::denied(QStringLiteral("Cannot disable the last moderator in this room."))},
            {"lastModeratorDemotesHimself", by<Watcher>(kModerator, kRoom, kModerator, false),
             Permission::denied(QStringLiteral("Cannot disable the last moderator in this room."))},
            {"moderatorPromoted", by<Watcher>(kModerator, kOpenRoom, kSecondModerator, true),
             Permission::denied(QStringLiteral("The target user is already moderator"))},
            {"memberDemoted", by<Watcher>(kModerator, kRoom, kMember, false),
             Permission::denied(QStringLiteral("The target user is already not moderator"))},
            {"strangerPromoted", by<Watcher>(kModerator, kRoom, kStranger, true),
             Permission::denied(noRelation(kStranger, kRoom))},
            {"member", by<Watcher>(kMember, kRoom, kOtherMember, true), Permission::denied(kPrivilegeRequired)},
            {"suspendedAdministrator", by<Watcher>(kSuspendedAdministrator, kRoom, kMember, true),
             Permission::denied(kPrivilegeRequired)},
            {"stranger", by<Watcher>(kStranger, kRoom, kMember, true),
             Permission::denied(noRelation(kStranger, kRoom))},
            {"administratorOutsideTheRoom", by<Watcher>(kAdministrator, kOpenRoom, kMember, true),
             Permission::denied(noRelation(kAdministrator, kOpenRoom))},
            {"privateRoom", by<Watcher>(kAdministrator, kAdministratorsPrivateRoom, kMember, true),
             Permission::denied(QStringLiteral("Cannot set moderator for private room."))},
        };
    }
};

INSTANTIATE_TEST_SUITE_P(SetPublicRoomModerator, RoomWorldFixture,
                         testing::ValuesIn(SetPublicRoomModeratorTable::rows()), rowName<WorldRow>);

} // namespace
