/*
 * Checks who may grant or remove the admin role. A requester who isn't an active administrator is
 * refused without a reason, whereas an administrator's own mistakes are explained: changing
 * himself, naming an unknown target, or asking for the state the target is already in.
 */
#include "RowName.h"
#include "SetUserAdminRolePermissionWatcher.h"
#include "UserWatcherFixture.h"

namespace {

using namespace user_world;

struct SetUserAdminRoleRow
{
    const char *name;
    qint64 requester;
    qint64 target;
    // The state asked for: true grants the role, false removes it.
    bool isAdmin;
    Permission expected;
};

// Googletest finds this by argument lookup, so it has to stay in the row's namespace; a failure
// then shows the row's name instead of its bytes.
void PrintTo(const SetUserAdminRoleRow &row, std::ostream *out)
{
    *out << row.name;
}

// Suspension doesn't take the role away: kSuspendedAdministrator can't be granted it again, but
// can have it removed.
const SetUserAdminRoleRow setUserAdminRoleRows[] = {
    {"ordinaryUser", kUser, kSuspendedUser, true, Permission::denied()},
    {"suspendedAdministrator", kSuspendedAdministrator, kUser, true, Permission::denied()},
    {"unknownRequester", kUnknownUser, kUser, true, Permission::denied()},
    {"administratorForHimself", kAdministrator, kAdministrator, false,
     Permission::denied(QStringLiteral("You can't enable or disable the admin role for yourself."))},
    {"targetMissing", kAdministrator, kUnknownUser, true,
     Permission::denied(QStringLiteral("User not found by userId=99."))},
    // Two blanks: the part that says "not" is empty.
    {"grantToAnAdministrator", kAdministrator, kSuspendedAdministrator, true,
     Permission::denied(QStringLiteral("The user already is  admin"))},
    {"removeFromANonAdministrator", kAdministrator, kUser, false,
     Permission::denied(QStringLiteral("The user already is not admin"))},
    {"grant", kAdministrator, kUser, true, Permission::granted()},
    {"removeFromASuspendedAdministrator", kAdministrator, kSuspendedAdministrator, false, Permission::granted()},
};

class SetUserAdminRolePermissionWatcherTest : public UserWatcherFixture,
                                              public testing::WithParamInterface<SetUserAdminRoleRow>
{
};

TEST_P(SetUserAdminRolePermissionWatcherTest, Decides)
{
    const SetUserAdminRoleRow &row = GetParam();
    // The watcher takes the target before the requester, the reverse of the row. Both are qint64,
    // so swapping them would still compile.
    EXPECT_EQ(decide([&](Engine *engine) {
                  return new SetUserAdminRolePermissionWatcher(row.target, row.isAdmin, row.requester, engine,
                                                               nullptr);
              }),
              row.expected);
}

INSTANTIATE_TEST_SUITE_P(Steps, SetUserAdminRolePermissionWatcherTest, testing::ValuesIn(setUserAdminRoleRows),
                         rowName<SetUserAdminRoleRow>);

} // namespace
