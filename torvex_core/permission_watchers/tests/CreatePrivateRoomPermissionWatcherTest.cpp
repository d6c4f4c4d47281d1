/*
 * Tests whether a user may open a private room with another user. Both must exist, be active and
 * be different people. A plain member also needs the server's right and must not already share
 * such a room with the other, two conditions from which an active administrator is exempt.
 */
#include "CreatePrivateRoomPermissionWatcher.h"
#include "RoomWorldFixture.h"
#include "RowName.h"

namespace {

struct CreatePrivateRoomTable : RoomWorld
{
    using Watcher = CreatePrivateRoomPermissionWatcher;

    static std::vector<WorldRow> rows()
    {
        // The first id is the requester, the second the other user. Unknown users give the same
        // text on either side, with the id filled in, while suspended ones give two different
        // texts that show which side was refused. The other user is tested with an administrator
        // as requester as well, so his exemptions are shown to end there. The id -1 is looked up
        // like any other and refused with its number in the text.
        return {
            {"withStranger", by<Watcher>(kMember, kStranger), Permission::granted()},
            {"withStrangerDeniedByTheServer",
             by<Watcher>(kMember, kStranger),
             Permission::denied(),
             {},
             denyGlobally(&GlobalPermissions::m_canCreatePrivateRoom)},
            {"roomExistsAlready", by<Watcher>(kMember, kOtherMember), Permission::denied()},
            {"administratorWhoseRoomExistsAlready", by<Watcher>(kAdministrator, kMember), Permission::granted()},
            {"administratorDeniedByTheServer",
             by<Watcher>(kAdministrator, kStranger),
             Permission::granted(),
             {},
             denyGlobally(&GlobalPermissions::m_canCreatePrivateRoom)},
            {"withHimself", by<Watcher>(kMember, kMember),
             Permission::denied(QStringLiteral("Private chat with yourself"))},
            {"unknownRequester", by<Watcher>(kUnknownUser, kMember),
             Permission::denied(QStringLiteral("User not found by userId=99."))},
            {"suspendedRequester", by<Watcher>(kSuspendedMember, kStranger),
             Permission::denied(QStringLiteral("UserStatus must be active."))},
            // A room with nobody in it is refused even to administrators.
            {"withUnknownUser", by<Watcher>(kAdministrator, kUnknownUser),
             Permission::denied(QStringLiteral("User not found by userId=99."))},
            {"withNoUser", by<Watcher>(kMember, qint64(-1)),
             Permission::denied(QStringLiteral("User not found by userId=-1."))},
            {"withSuspendedUser", by<Watcher>(kAdministrator, kSuspendedMember),
             Permission::denied(QStringLiteral("The other user's status must be active."))},
        };
    }
};

INSTANTIATE_TEST_SUITE_P(CreatePrivateRoom, RoomWorldFixture, testing::ValuesIn(CreatePrivateRoomTable::rows()),
                         rowName<WorldRow>);

} // namespace
