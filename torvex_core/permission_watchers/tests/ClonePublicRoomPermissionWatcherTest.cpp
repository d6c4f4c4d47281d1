/*
 * Tests whether a user may clone a public room. He needs the server's right to create public
 * rooms, an active status and a relation to the room that is to be cloned. Refusals are told apart
 * by their reason texts, and rows() feeds the cases to RoomWorldFixture.
 */
#include "ClonePublicRoomPermissionWatcher.h"
#include "RoomWorldFixture.h"
#include "RowName.h"

namespace {

struct ClonePublicRoomTable : RoomWorld
{
    using Watcher = ClonePublicRoomPermissionWatcher;

    static std::vector<WorldRow> rows()
    {
        // The fifth value of a row changes the world before the question is put; the empty braces
        // before it are the expected log. The first two refusals carry the same texts as those for
        // creating a public room, so a change of wording there touches both tables.
        return {
            {"member", by<Watcher>(kMember, kRoom), Permission::granted()},
            {"memberDeniedByTheServer",
             by<Watcher>(kMember, kRoom),
             Permission::denied(QStringLiteral("Denied by permission settings.")),
             {},
             denyGlobally(&GlobalPermissions::m_canCreatePublicRoom)},
            {"suspendedMember", by<Watcher>(kSuspendedMember, kRoom),
             Permission::denied(QStringLiteral("User status must be active."))},
            {"unknownRoom", by<Watcher>(kMember, kUnknownRoom),
             Permission::denied(QStringLiteral("Room not found by roomId=98."))},
            {"privateRoom", by<Watcher>(kMember, kPrivateRoom),
             Permission::denied(QStringLiteral("Only Public room can be cloned"))},
            {"stranger", by<Watcher>(kStranger, kRoom), Permission::denied(noRelation(kStranger, kRoom))},
            // The room's content is copied: an administrator outside it may not.
            {"administratorOutsideTheRoom", by<Watcher>(kAdministrator, kOpenRoom),
             Permission::denied(noRelation(kAdministrator, kOpenRoom))},
        };
    }
};

INSTANTIATE_TEST_SUITE_P(ClonePublicRoom, RoomWorldFixture, testing::ValuesIn(ClonePublicRoomTable::rows()),
                         rowName<WorldRow>);

} // namespace
