/*
 * Checks who may search for users, one row per case. A row pairs a requester with the server's
 * global permissions, and the decision of the watcher made for them must equal the row's. Together
 * the rows show the order of the checks: the requester must exist and be active, an administrator
 * then passes at once, and anyone else needs the server to let him create private or public rooms,
 * either being enough.
 */
#include "RowName.h"
#include "SearchUserPermissionWatcher.h"
#include "UserWatcherFixture.h"

namespace {

using namespace user_world;

// Starts from a full denial, so a grant can come from no right but these two. With kDenied and
// kGranted, for example, public rooms are the single thing the server allows.
GlobalPermissions roomCreation(PermissionState privateRooms, PermissionState publicRooms)
{
    GlobalPermissions permissions = GlobalPermissions::allDenied();
    permissions.m_canCreatePrivateRoom = privateRooms;
    permissions.m_canCreatePublicRoom = publicRooms;
    return permissions;
}

const PermissionState kDenied = PermissionState::Denied;
const PermissionState kGranted = PermissionState::Granted;
const PermissionState kInherited = PermissionState::Inherited;

// The 0 stands where other tables name a target, which this watcher doesn't take. The missing and
// inactive requesters get a full grant, so that their refusal can't stem from the permissions; the
// suspended administrator shows that the status is checked before the role.
const UserRow searchUserRows[] = {
    {"requesterMissing", kUnknownUser, 0, GlobalPermissions::allGranted(),
     Permission::denied(QStringLiteral("User not found by userId=99."))},
    {"requesterIdMinusOne", -1, 0, GlobalPermissions::allGranted(),
     Permission::denied(QStringLiteral("User not found by userId=-1."))},
    {"suspendedUser", kSuspendedUser, 0, GlobalPermissions::allGranted(),
     Permission::denied(QStringLiteral("UserStatus must be active."))},
    {"suspendedAdministrator", kSuspendedAdministrator, 0, GlobalPermissions::allGranted(),
     Permission::denied(QStringLiteral("UserStatus must be active."))},
    {"userBeingDeleted", kUserBeingDeleted, 0, GlobalPermissions::allGranted(),
     Permission::denied(QStringLiteral("UserStatus must be active."))},
    {"administratorDespiteServerDenial", kAdministrator, 0, roomCreation(kDenied, kDenied), Permission::granted()},
    {"serverGrantsBoth", kUser, 0, roomCreation(kGranted, kGranted), Permission::granted()},
    {"serverGrantsPrivateRoomsOnly", kUser, 0, roomCreation(kGranted, kDenied), Permission::granted()},
    {"serverGrantsPublicRoomsOnly", kUser, 0, roomCreation(kDenied, kGranted), Permission::granted()},
    // Stored as left to the default, which grants.
    {"serverLeavesBothToTheDefault", kUser, 0, roomCreation(kInherited, kInherited), Permission::granted()},
    {"serverDeniesBoth", kUser, 0, roomCreation(kDenied, kDenied),
     Permission::denied(QStringLiteral("Denied in PermissionConfig."))},
    {"personalDenialDoesNotCount", kUserDeniedEverything, 0, roomCreation(kGranted, kGranted),
     Permission::granted()},
    {"personalGrantDoesNotCount", kUserGrantedEverything, 0, roomCreation(kDenied, kDenied),
     Permission::denied(QStringLiteral("Denied in PermissionConfig."))},
};

class SearchUserPermissionWatcherTest : public UserWatcherFixture, public testing::WithParamInterface<UserRow>
{
};

TEST_P(SearchUserPermissionWatcherTest, Decides)
{
    const UserRow &row = GetParam();
    EXPECT_EQ(decideRow(row,
                        [&](Engine *engine) {
                            return new SearchUserPermissionWatcher(row.requester, engine, nullptr);
                        }),
              row.expected);
}

INSTANTIATE_TEST_SUITE_P(Steps, SearchUserPermissionWatcherTest, testing::ValuesIn(searchUserRows),
                         rowName<UserRow>);

} // namespace
