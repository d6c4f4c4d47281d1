/*
 * Checks who may update a user's profile. The target is examined first: he must exist and must not
 * be in the middle of deletion, whoever asks. After that a user may update himself, even while
 * suspended, and an active administrator may update anyone else; other requesters are refused
 * without a reason.
 */
#include "RowName.h"
#include "UpdateUserProfilePermissionWatcher.h"
#include "UserWatcherFixture.h"

namespace {

using namespace user_world;

// Shared by the rows for an administrator and for the user himself, since deletion stops both
// alike. It stands above the table because the rows read it while they are initialised.
const Permission kDeletionInProgress = Permission::denied(QStringLiteral("User deletion is in progress."));

// An ordinary user who names the target -1 is told that the user doesn't exist, not merely
// refused, so the target is looked up before the requester's rights. kUser updates himself under a
// full denial, which shows that global permissions don't count for that.
const UserRow updateProfileRows[] = {
    {"targetMissing", kAdministrator, kUnknownUser, GlobalPermissions::allGranted(),
     Permission::denied(QStringLiteral("User not found by userId=99."))},
    {"targetIdMinusOne", kUser, -1, GlobalPermissions::allGranted(),
     Permission::denied(QStringLiteral("User not found by userId=-1."))},
    {"administratorForUserBeingDeleted", kAdministrator, kUserBeingDeleted, GlobalPermissions::allGranted(),
     kDeletionInProgress},
    {"userBeingDeletedForHimself", kUserBeingDeleted, kUserBeingDeleted, GlobalPermissions::allGranted(),
     kDeletionInProgress},
    {"userForHimself", kUser, kUser, GlobalPermissions::allDenied(), Permission::granted()},
    {"suspendedUserForHimself", kSuspendedUser, kSuspendedUser, GlobalPermissions::allGranted(),
     Permission::granted()},
    {"administratorForAnotherUser", kAdministrator, kSuspendedUser, GlobalPermissions::allGranted(),
     Permission::granted()},
    {"userForAnotherUser", kUser, kSuspendedUser, GlobalPermissions::allGranted(), Permission::denied()},
    {"suspendedAdministratorForAnotherUser", kSuspendedAdministrator, kUser, GlobalPermissions::allGranted(),
     Permission::denied()},
    {"unknownRequester", kUnknownUser, kUser, GlobalPermissions::allGranted(), Permission::denied()},
};

class UpdateUserProfilePermissionWatcherTest : public UserWatcherFixture, public testing::WithParamInterface<UserRow>
{
};

TEST_P(UpdateUserProfilePermissionWatcherTest, Decides)
{
    const UserRow &row = GetParam();
    EXPECT_EQ(decideRow(row,
                        [&](Engine *engine) {
                            // Target first, then requester: the rows where the two differ would
                            // catch a swap.
                            return new UpdateUserProfilePermissionWatcher(row.target, row.requester, engine, nullptr);
                        }),
              row.expected);
}

INSTANTIATE_TEST_SUITE_P(Steps, UpdateUserProfilePermissionWatcherTest, testing::ValuesIn(updateProfileRows),
                         rowName<UserRow>);

} // namespace
