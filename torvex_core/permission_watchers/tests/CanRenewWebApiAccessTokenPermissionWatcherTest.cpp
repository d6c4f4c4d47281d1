/*
 * Tests who may renew a web API access token, for himself or for another user. An active
 * administrator may do it for others, while an ordinary user may do it for himself alone, and then
 * needs both the right to renew tokens and the right to change the password. Rows name requester,
 * target and server permissions, and decideRow runs the watcher on them.
 */
#include "CanRenewWebApiAccessTokenPermissionWatcher.h"
#include "RowName.h"
#include "UserWatcherFixture.h"

namespace {

using namespace user_world;

// This set and the next each deny a single right, so a refused row shows which of the two rights
// was missed. Both must stay defined above the table that uses them, because variables at
// namespace scope are initialised in the order of their definition.
const GlobalPermissions kRenewalDenied =
    basicGlobalWith(&GlobalPermissions::m_canRenewWebApiAccessToken, PermissionState::Denied);
const GlobalPermissions kPasswordChangeDenied =
    basicGlobalWith(&GlobalPermissions::m_canChangePassword, PermissionState::Denied);

// The administrator is granted even for an unknown target, so the target's existence is not a
// condition for him. For a user, the personal layer beats the server set both ways: a personal
// denial holds under allGranted, and a personal grant holds under kRenewalDenied.
const UserRow tokenRenewalRows[] = {
    {"administratorForAnotherUser", kAdministrator, kUser, GlobalPermissions::allDenied(), Permission::granted()},
    {"administratorForUnknownUser", kAdministrator, kUnknownUser, GlobalPermissions::allGranted(),
     Permission::granted()},
    {"suspendedAdministratorForAnotherUser", kSuspendedAdministrator, kUser, GlobalPermissions::allGranted(),
     Permission::denied()},
    {"userForAnotherUser", kUser, kAdministrator, GlobalPermissions::allGranted(), Permission::denied()},
    {"userForHimself", kUser, kUser, GlobalPermissions::allGranted(), Permission::granted()},
    {"userForHimselfUnderRenewalDenial", kUser, kUser, kRenewalDenied, Permission::denied()},
    {"userForHimselfUnderServerPasswordDenial", kUser, kUser, kPasswordChangeDenied, Permission::denied()},
    // Made to change the password, but still personally denied to: no token either.
    {"userForHimselfUnderPersonalPasswordDenial", kUserForcedToChangePassword, kUserForcedToChangePassword,
     GlobalPermissions::allGranted(), Permission::denied()},
    {"personalGrantOverServerDenial", kUserGrantedEverything, kUserGrantedEverything, kRenewalDenied,
     Permission::granted()},
    {"unknownUserForHimself", kUnknownUser, kUnknownUser, GlobalPermissions::allGranted(), Permission::denied()},
};

class CanRenewWebApiAccessTokenPermissionWatcherTest : public UserWatcherFixture,
                                                        public testing::WithParamInterface<UserRow>
{
};

TEST_P(CanRenewWebApiAccessTokenPermissionWatcherTest, Decides)
{
    const UserRow &row = GetParam();
    EXPECT_EQ(decideRow(row,
                        [&](Engine *engine) {
                            // The target goes first and the requester second, the reverse of the
                            // row's columns. Swapped, administratorForAnotherUser would become a
                            // user asking for an administrator, which is refused.
                            return new CanRenewWebApiAccessTokenPermissionWatcher(row.target, row.requester, engine,
                                                                                  nullptr);
                        }),
              row.expected);
}

INSTANTIATE_TEST_SUITE_P(Steps, CanRenewWebApiAccessTokenPermissionWatcherTest, testing::ValuesIn(tokenRenewalRows),
                         rowName<UserRow>);

} // namespace
