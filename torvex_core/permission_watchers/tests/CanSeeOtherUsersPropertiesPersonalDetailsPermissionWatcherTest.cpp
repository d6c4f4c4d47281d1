/*
 * Tests who may see the personal details of other users. An active administrator is granted
 * whatever the server set says, and for an ordinary user a personal setting comes before the
 * server set. Each row names a requester and the server permissions, and the lambda builds the
 * watcher on the Engine that decideRow supplies.
 */
#include "CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher.h"
#include "RowName.h"
#include "UserWatcherFixture.h"

namespace {

using namespace user_world;

const GlobalPermissions kDetailsDenied =
    basicGlobalWith(&GlobalPermissions::m_canSeeOtherUsersPropertiesPersonalDetails, PermissionState::Denied);

// The rows for ordinary users cover the layers in pairs: the server set alone granting and
// denying, then a personal setting that contradicts it in each direction. The missing requester is
// refused although the server grants everything, so the server set does not speak for an id
// without a user. The 0 fills the unused target column.
const UserRow personalDetailsRows[] = {
    {"administratorDespiteServerDenial", kAdministrator, 0, kDetailsDenied, Permission::granted()},
    {"suspendedAdministratorUnderServerDenial", kSuspendedAdministrator, 0, kDetailsDenied, Permission::denied()},
    {"userByServerSet", kUser, 0, GlobalPermissions::allGranted(), Permission::granted()},
    {"userUnderServerDenial", kUser, 0, kDetailsDenied, Permission::denied()},
    {"personalDenialOverServerGrant", kUserDeniedEverything, 0, GlobalPermissions::allGranted(),
     Permission::denied()},
    {"personalGrantOverServerDenial", kUserGrantedEverything, 0, kDetailsDenied, Permission::granted()},
    {"requesterMissing", kUnknownUser, 0, GlobalPermissions::allGranted(), Permission::denied()},
};

class CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcherTest : public UserWatcherFixture,
                                                                        public testing::WithParamInterface<UserRow>
{
};

TEST_P(CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcherTest, Decides)
{
    const UserRow &row = GetParam();
    EXPECT_EQ(decideRow(row,
                        [&](Engine *engine) {
                            return new CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher(row.requester,
                                                                                                  engine, nullptr);
                        }),
              row.expected);
}

INSTANTIATE_TEST_SUITE_P(Steps, CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcherTest,
                         testing::ValuesIn(personalDetailsRows), rowName<UserRow>);

} // namespace
