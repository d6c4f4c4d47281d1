/*
 * Checks who may move a user from one status to another. The requester must be an active
 * administrator and may not pick himself, and the target must exist. The target's current status
 * must then be among those the caller accepts, and last the transition itself must be allowed.
 * Each of these later refusals carries its own text, while a requester without the role gets none.
 */
#include "RowName.h"
#include "SetUserStatusPermissionWatcher.h"
#include "UserWatcherFixture.h"

namespace {

using namespace user_world;

struct SetUserStatusRow
{
    const char *name;
    qint64 requester;
    qint64 target;
    // The statuses the target may be in when the request is made. An empty list accepts none, so
    // even an active user is refused.
    QList<UserStatus> acceptedCurrentStatuses;
    UserStatus newStatus;
    Permission expected;
};

void PrintTo(const SetUserStatusRow &row, std::ostream *out)
{
    *out << row.name;
}

// Accepts each status the rows' targets have, which takes the check of the current status out of
// play: a row that uses it and is refused fails for another reason.
const QList<UserStatus> kAnyStatus = {UserStatus::Active, UserStatus::Suspended, UserStatus::DeletionInProgress};

// Two pairs of rows are best read together. For kSuspendedUser the move to DeletionInProgress is
// granted with kAnyStatus but refused when only Active is accepted, so the list counts even where
// the transition is valid. For kUserBeingDeleted the move to Active is refused, yet the move to
// Suspended is granted. A transition to the same status is refused as well, for active and
// suspended users alike.
const SetUserStatusRow setUserStatusRows[] = {
    {"ordinaryUser", kUser, kSuspendedUser, kAnyStatus, UserStatus::Active, Permission::denied()},
    {"suspendedAdministrator", kSuspendedAdministrator, kUser, kAnyStatus, UserStatus::Suspended,
     Permission::denied()},
    {"unknownRequester", kUnknownUser, kUser, kAnyStatus, UserStatus::Suspended, Permission::denied()},
    {"administratorForHimself", kAdministrator, kAdministrator, kAnyStatus, UserStatus::Suspended,
     Permission::denied(QStringLiteral("You can't set user status for yourself."))},
    {"targetMissing", kAdministrator, kUnknownUser, kAnyStatus, UserStatus::Suspended,
     Permission::denied(QStringLiteral("User not found by userId=99."))},
    {"targetIdMinusOne", kAdministrator, -1, kAnyStatus, UserStatus::Suspended,
     Permission::denied(QStringLiteral("User not found by userId=-1."))},
    {"currentStatusNotAccepted", kAdministrator, kSuspendedUser, {UserStatus::Active},
     UserStatus::DeletionInProgress, Permission::denied(QStringLiteral("Wrong current UserStatus: Suspended"))},
    {"noCurrentStatusAccepted", kAdministrator, kUser, {}, UserStatus::Suspended,
     Permission::denied(QStringLiteral("Wrong current UserStatus: Active"))},
    {"reactivationDuringDeletion", kAdministrator, kUserBeingDeleted, kAnyStatus, UserStatus::Active,
     Permission::denied(
         QStringLiteral("Wrong user status transition for user Dora: from DeletionInProgress to Active"))},
    {"sameStatusAgain", kAdministrator, kUser, kAnyStatus, UserStatus::Active,
     Permission::denied(QStringLiteral("Wrong user status transition for user Carl: from Active to Active"))},
    // Without a nickname the user name stands for the user.
    {"transitionOfUserWithoutNickname", kAdministrator, kSuspendedAdministrator, kAnyStatus, UserStatus::Suspended,
     Permission::denied(QStringLiteral("Wrong user status transition for user user2: from Suspended to Suspended"))},
    {"suspension", kAdministrator, kUser, {UserStatus::Active}, UserStatus::Suspended, Permission::granted()},
    {"reactivation", kAdministrator, kSuspendedUser, {UserStatus::Suspended}, UserStatus::Active,
     Permission::granted()},
    {"deletion", kAdministrator, kSuspendedUser, kAnyStatus, UserStatus::DeletionInProgress, Permission::granted()},
    {"suspensionDuringDeletion", kAdministrator, kUserBeingDeleted, kAnyStatus, UserStatus::Suspended,
     Permission::granted()},
};

class SetUserStatusPermissionWatcherTest : public UserWatcherFixture,
                                           public testing::WithParamInterface<SetUserStatusRow>
{
};

TEST_P(SetUserStatusPermissionWatcherTest, Decides)
{
    const SetUserStatusRow &row = GetParam();
    EXPECT_EQ(decide([&](Engine *engine) {
                  // The accepted statuses come before the new one, and the requester, first in the
                  // row, comes after both.
                  return new SetUserStatusPermissionWatcher(row.target, row.acceptedCurrentStatuses, row.newStatus,
                                                            row.requester, engine, nullptr);
              }),
              row.expected);
}

INSTANTIATE_TEST_SUITE_P(Steps, SetUserStatusPermissionWatcherTest, testing::ValuesIn(setUserStatusRows),
                         rowName<SetUserStatusRow>);

} // namespace
