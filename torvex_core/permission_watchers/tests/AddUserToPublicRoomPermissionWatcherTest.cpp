/*
 * Checks AddUserToPublicRoomPermissionWatcher against a table of cases in the shared room world.
 * Each row names a case, says who asks to add whom to which room, and gives the expected
 * permission. The instantiation at the end turns each row into a test of RoomWorldFixture.
 */
#include "AddUserToPublicRoomPermissionWatcher.h"
#include "RoomWorldFixture.h"
#include "RowName.h"

namespace {

struct AddUserToPublicRoomTable : RoomWorld
{
    using Watcher = AddUserToPublicRoomPermissionWatcher;

    static std::vector<WorldRow> rows()
    {
        // The requester comes first, then the user to add. Equal ids mean joining by oneself,
        // which the stranger may do in kOpenRoom but not in kRoom. The administrator may add the
        // stranger to kRoom but not to kOpenRoom, so the role alone does not decide. Denials with
        // a text state the expected reason.
        return {
            {"moderatorAddsStranger", by<Watcher>(kModerator, kStranger, kRoom), Permission::granted()},
            {"administratorAddsStranger", by<Watcher>(kAdministrator, kStranger, kRoom), Permission::granted()},
            {"strangerJoinsOpenRoom", by<Watcher>(kStranger, kStranger, kOpenRoom), Permission::granted()},
            // The right to join does not let anyone add others.
            {"strangerAddsOtherToOpenRoom", by<Watcher>(kStranger, kOtherMember, kOpenRoom), Permission::denied()},
            {"administratorOutsideOpenRoomAddsOther", by<Watcher>(kAdministrator, kStranger, kOpenRoom),
             Permission::denied()},
            {"administratorOutsideOpenRoomJoins", by<Watcher>(kAdministrator, kAdministrator, kOpenRoom),
             Permission::granted()},
            {"strangerJoinsClosedRoom", by<Watcher>(kStranger, kStranger, kRoom), Permission::denied()},
            {"memberAddsStranger", by<Watcher>(kMember, kStranger, kRoom), Permission::denied()},
            {"suspendedAdministratorAddsStranger", by<Watcher>(kSuspendedAdministrator, kStranger, kRoom),
             Permission::denied()},
            {"unknownTarget", by<Watcher>(kModerator, kUnknownUser, kRoom),
             Permission::denied(QStringLiteral("User is not exists"))},
            {"memberAlready", by<Watcher>(kModerator, kMember, kRoom),
             Permission::denied(QStringLiteral("User is already in Room"))},
            {"privateRoom", by<Watcher>(kMember, kStranger, kPrivateRoom), Permission::denied()},
            {"unknownRoom", by<Watcher>(kAdministrator, kStranger, kUnknownRoom), Permission::denied()},
        };
    }
};

// Row names serve as test names, so a new row needs a unique one made of letters and digits.
INSTANTIATE_TEST_SUITE_P(AddUserToPublicRoom, RoomWorldFixture, testing::ValuesIn(AddUserToPublicRoomTable::rows()),
                         rowName<WorldRow>);

} // namespace
