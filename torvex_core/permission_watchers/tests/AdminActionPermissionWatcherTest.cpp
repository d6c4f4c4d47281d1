/*
 * Tests the verdict on administrator actions for several kinds of requester: the active
 * administrator is granted, the others are refused with one shared reason. Each row goes through
 * decideRow, which hands an Engine to the lambda that builds the watcher.
 */
#include "AdminActionPermissionWatcher.h"
#include "RowName.h"
#include "UserWatcherFixture.h"

namespace {

using namespace user_world;

const Permission kAdminRightsRequired = Permission::denied(QStringLiteral("Admin rights required"));

// The server permissions of each row point against its verdict: the administrator is granted under
// allDenied, the others are refused under allGranted. A watcher that let those permissions decide
// would fail here. The 0 fills the target column, which the lambda does not pass on.
const UserRow adminActionRows[] = {
    {"activeAdministrator", kAdministrator, 0, GlobalPermissions::allDenied(), Permission::granted()},
    {"suspendedAdministrator", kSuspendedAdministrator, 0, GlobalPermissions::allGranted(), kAdminRightsRequired},
    {"ordinaryUser", kUser, 0, GlobalPermissions::allGranted(), kAdminRightsRequired},
    {"unknownUser", kUnknownUser, 0, GlobalPermissions::allGranted(), kAdminRightsRequired},
    {"idMinusOne", -1, 0, GlobalPermissions::allGranted(), kAdminRightsRequired},
};

class AdminActionPermissionWatcherTest : public UserWatcherFixture, public testing::WithParamInterface<UserRow>
{
};

TEST_P(AdminActionPermissionWatcherTest, Decides)
{
    const UserRow &row = GetParam();
    EXPECT_EQ(decideRow(row,
                        [&](Engine *engine) {
                            return new AdminActionPermissionWatcher(row.requester, engine, nullptr);
                        }),
              row.expected);
}

INSTANTIATE_TEST_SUITE_P(Steps, AdminActionPermissionWatcherTest, testing::ValuesIn(adminActionRows),
                         rowName<UserRow>);

} // namespace
