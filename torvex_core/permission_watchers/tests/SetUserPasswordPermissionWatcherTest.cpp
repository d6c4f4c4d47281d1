/*
 * Checks who may set whose password. An active administrator may do so for another user whatever
 * the server permits, and the target isn't even looked up. Other users may set their own password
 * alone; there a forced change outweighs any denial, and otherwise a personal setting outweighs
 * the server's.
 */
#include "RowName.h"
#include "SetUserPasswordPermissionWatcher.h"
#include "UserWatcherFixture.h"

namespace {

using namespace user_world;

// Has to stay above the table: globals of one file are initialised in the order they are written,
// and the rows read this one.
const GlobalPermissions kServerPasswordDenial =
    basicGlobalWith(&GlobalPermissions::m_canChangePassword, PermissionState::Denied);

// Server and personal settings are crossed on purpose. A personal denial under a full server grant
// is refused, and a personal grant under the server's denial is granted, so the personal value
// decides both times. kUser shows the server's value deciding for himself.
const UserRow setPasswordRows[] = {
    {"administratorForAnotherUser", kAdministrator, kUser, GlobalPermissions::allDenied(), Permission::granted()},
    {"administratorForUnknownUser", kAdministrator, kUnknownUser, GlobalPermissions::allGranted(),
     Permission::granted()},
    {"suspendedAdministratorForAnotherUser", kSuspendedAdministrator, kUser, GlobalPermissions::allGranted(),
     Permission::denied()},
    {"userForAnotherUser", kUser, kSuspendedUser, GlobalPermissions::allGranted(), Permission::denied()},
    {"unknownUserForHimself", kUnknownUser, kUnknownUser, GlobalPermissions::allGranted(), Permission::denied()},
    {"forcedUserUnderPersonalDenial", kUserForcedToChangePassword, kUserForcedToChangePassword,
     GlobalPermissions::allGranted(), Permission::granted()},
    {"forcedUserUnderServerDenial", kUserForcedToChangePassword, kUserForcedToChangePassword,
     kServerPasswordDenial, Permission::granted()},
    {"userForHimself", kUser, kUser, GlobalPermissions::allGranted(), Permission::granted()},
    {"userForHimselfUnderServerDenial", kUser, kUser, kServerPasswordDenial, Permission::denied()},
    {"userForHimselfUnderPersonalDenial", kUserDeniedEverything, kUserDeniedEverything,
     GlobalPermissions::allGranted(), Permission::denied()},
    {"personalGrantOverServerDenial", kUserGrantedEverything, kUserGrantedEverything, kServerPasswordDenial,
     Permission::granted()},
};

class SetUserPasswordPermissionWatcherTest : public UserWatcherFixture, public testing::WithParamInterface<UserRow>
{
};

TEST_P(SetUserPasswordPermissionWatcherTest, Decides)
{
    const UserRow &row = GetParam();
    EXPECT_EQ(decideRow(row,
                        [&](Engine *engine) {
                            // Target first, then requester; a swap would compile, and the rows for
                            // a user himself would still pass.
                            return new SetUserPasswordPermissionWatcher(row.target, row.requester, engine, nullptr);
                        }),
              row.expected);
}

INSTANTIATE_TEST_SUITE_P(Steps, SetUserPasswordPermissionWatcherTest, testing::ValuesIn(setPasswordRows),
                         rowName<UserRow>);

} // namespace
