/*
 * Checks how a user's global permissions are resolved from the basic set and his personal set. For
 * each key a personal state other than Inherited wins over the basic one, and a denied password
 * change then also denies token renewal. The parameterized test stores both sets and compares the
 * result; the remaining tests cover ids without a user and an administrator.
 */
#include "LogCapture.h"
#include "PermissionWatcher.h"
#include "RowName.h"
#include "WatcherFixture.h"

namespace {


GlobalPermissions globalSet(PermissionState canCreatePrivateRoom, PermissionState canCreatePublicRoom,
                            PermissionState canSeeDetails, PermissionState canChangePassword,
                            PermissionState canSeeTaskBoard, PermissionState canSeeMeetingBoard,
                            PermissionState canRenewToken)
{
    return GlobalPermissions(canCreatePrivateRoom, canCreatePublicRoom, canSeeDetails, canChangePassword,
                             canSeeTaskBoard, canSeeMeetingBoard, canRenewToken);
}

const PermissionState D = PermissionState::Denied;
const PermissionState G = PermissionState::Granted;
const PermissionState I = PermissionState::Inherited;

struct GlobalRow
{
    const char *name;
    GlobalPermissions basic;
    GlobalPermissions personal;
    GlobalPermissions expected;
};

// GoogleTest finds this through the row's namespace and prints the name when a check fails,
// instead of the object's bytes.
void PrintTo(const GlobalRow &row, std::ostream *out)
{
    *out << row.name;
}

// In personalOverBasic the fifth key is D in the basic set and G in the personal one, giving G,
// while the sixth is D and I, giving D. In personalPasswordDenialDeniesRenewal the personal set
// grants renewal itself and the key still ends denied, since the denied password change decides.
const GlobalRow globalRows[] = {
    {"personalOverBasic", globalSet(G, G, G, G, D, D, G), globalSet(D, I, G, I, G, I, I),
     globalSet(D, G, G, G, G, D, G)},
    // The basic set is stored over defaults that grant, so a key no layer decides is granted.
    {"bothInherited", globalSet(I, I, I, I, I, I, I), globalSet(I, I, I, I, I, I, I),
     globalSet(G, G, G, G, G, G, G)},
    {"basicAlone", globalSet(D, G, D, G, D, G, D), GlobalPermissions(), globalSet(D, G, D, G, D, G, D)},
    {"personalGrantsOverBasicDenial", globalSet(D, D, D, D, D, D, D), globalSet(G, G, G, G, G, G, G),
     globalSet(G, G, G, G, G, G, G)},
    {"basicPasswordDenialDeniesRenewal", globalSet(G, G, G, D, G, G, G), GlobalPermissions(),
     globalSet(G, G, G, D, G, G, D)},
    {"personalPasswordDenialDeniesRenewal", globalSet(G, G, G, G, G, G, G), globalSet(I, I, I, D, I, I, G),
     globalSet(G, G, G, D, G, G, D)},
    {"renewalDeniedAlone", globalSet(G, G, G, G, G, G, D), GlobalPermissions(), globalSet(G, G, G, G, G, G, D)},
};

class EffectiveGlobalPermissionsTest : public WatcherFixture, public testing::WithParamInterface<GlobalRow>
{
};

TEST_P(EffectiveGlobalPermissionsTest, Resolves)
{
    const GlobalRow &row = GetParam();
    PermissionFixtureBuilder::UserOptions options;
    options.personalGlobalPermissions = row.personal;
    data().basicGlobalPermissions(row.basic).user(1, options);
    EXPECT_EQ(PermissionWatcher::effectiveGlobalPermissions(1, engine()), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Layers, EffectiveGlobalPermissionsTest, testing::ValuesIn(globalRows), rowName<GlobalRow>);

class EffectiveGlobalPermissionsOfNoUserTest : public WatcherFixture
{
};

TEST_F(EffectiveGlobalPermissionsOfNoUserTest, DeniesAllAndSaysNothing)
{
    // User 1 exists, so the denials belong to the ids asked for and not to empty data. The capture
    // starts after this setup, so only messages of the resolution count.
    data().user(1);
    LogCapture log;
    EXPECT_EQ(PermissionWatcher::effectiveGlobalPermissions(99, engine()), GlobalPermissions::allDenied());
    EXPECT_EQ(PermissionWatcher::effectiveGlobalPermissions(-1, engine()), GlobalPermissions::allDenied());
    EXPECT_EQ(log.count(), 0);
}

// An administrator is resolved like anyone else here: the watchers grant administrators themselves.
TEST_F(EffectiveGlobalPermissionsOfNoUserTest, AdministratorHasNoAdvantage)
{
    // With every basic key denied, a grant in the result could only come from the administrator
    // role.
    data().basicGlobalPermissions(GlobalPermissions::allDenied()).administrator(1);
    EXPECT_EQ(PermissionWatcher::effectiveGlobalPermissions(1, engine()), GlobalPermissions::allDenied());
}

} // namespace
