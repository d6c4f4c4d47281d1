/*
 * Checks who may moderate a public room: a moderator or an administrator, provided he is an active
 * member of it. Each row pairs a requester and a room with the expected permission, and
 * RoomWorldFixture takes the rows as parameters.
 */
#include "ModeratePublicRoomPermissionWatcher.h"
#include "RoomWorldFixture.h"
#include "RowName.h"

namespace {

const QString kModeratorRequired = QStringLiteral("Moderator or admin rights required");

struct ModeratePublicRoomTable : RoomWorld
{
    using Watcher = ModeratePublicRoomPermissionWatcher;

    static std::vector<WorldRow> rows()
    {
        // The private room row asks as an administrator, so a lack of rights cannot be what
        // refuses him there. The suspended administrator gets the status reason and not
        // kModeratorRequired: his role does not make up for the status.
        return {
            {"moderator", by<Watcher>(kModerator, kRoom), Permission::granted()},
            {"administrator", by<Watcher>(kAdministrator, kRoom), Permission::granted()},
            {"member", by<Watcher>(kMember, kRoom), Permission::denied(kModeratorRequired)},
            {"suspendedAdministrator", by<Watcher>(kSuspendedAdministrator, kRoom),
             Permission::denied(QStringLiteral("UserStatus must be active."))},
            // The membership is read before the administrator test.
            {"administratorOutsideTheRoom", by<Watcher>(kAdministrator, kOpenRoom),
             Permission::denied(noRelation(kAdministrator, kOpenRoom))},
            {"privateRoom", by<Watcher>(kAdministrator, kAdministratorsPrivateRoom),
             Permission::denied(QStringLiteral("The meeting room type expected."))},
            {"unknownRoom", by<Watcher>(kModerator, kUnknownRoom),
             Permission::denied(QStringLiteral("Room not found by roomId=98."))},
            {"suspendedMember", by<Watcher>(kSuspendedMember, kRoom),
             Permission::denied(QStringLiteral("UserStatus must be active."))},
            {"unknownRequester", by<Watcher>(kUnknownUser, kRoom),
             Permission::denied(QStringLiteral("User not found by userId=99."))},
        };
    }
};

INSTANTIATE_TEST_SUITE_P(ModeratePublicRoom, RoomWorldFixture, testing::ValuesIn(ModeratePublicRoomTable::rows()),
                         rowName<WorldRow>);

} // namespace
