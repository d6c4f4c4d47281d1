/*
 * Tests whether a user may create a public room, a question that needs the requester's id alone.
 * The table crosses rank and status with the server's right to create public rooms, and
 * RoomWorldFixture checks each verdict together with its reason.
 */
#include "CreatePublicRoomPermissionWatcher.h"
#include "RoomWorldFixture.h"
#include "RowName.h"

namespace {

struct CreatePublicRoomTable : RoomWorld
{
    using Watcher = CreatePublicRoomPermissionWatcher;

    static std::vector<WorldRow> rows()
    {
        // The same server denial refuses the member and leaves the administrator untouched.
        // Suspension refuses both, so rank does not make up for an inactive status. The text for
        // the unknown requester quotes his id and depends on kUnknownUser being 99.
        return {
            {"member", by<Watcher>(kMember), Permission::granted()},
            {"memberDeniedByTheServer",
             by<Watcher>(kMember),
             Permission::denied(QStringLiteral("Denied by permission settings.")),
             {},
             denyGlobally(&GlobalPermissions::m_canCreatePublicRoom)},
            {"administratorDeniedByTheServer",
             by<Watcher>(kAdministrator),
             Permission::granted(),
             {},
             denyGlobally(&GlobalPermissions::m_canCreatePublicRoom)},
            // This rule's own spelling of the status text.
            {"suspendedAdministrator", by<Watcher>(kSuspendedAdministrator),
             Permission::denied(QStringLiteral("User status must be active."))},
            {"suspendedMember", by<Watcher>(kSuspendedMember),
             Permission::denied(QStringLiteral("User status must be active."))},
            {"unknownRequester", by<Watcher>(kUnknownUser),
             Permission::denied(QStringLiteral("User not found by userId=99."))},
        };
    }
};

INSTANTIATE_TEST_SUITE_P(CreatePublicRoom, RoomWorldFixture, testing::ValuesIn(CreatePublicRoomTable::rows()),
                         rowName<WorldRow>);

} // namespace
