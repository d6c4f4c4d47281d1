/*
 * Tests the behaviour that permission watchers share: deciding, re-deciding when the engine
 * changes, announcing through changed(), and cloning. A subclass without its own rule exposes the
 * base class, including its moderator and administrator helpers. Concrete watchers are then kept
 * alive while data() alters users, rooms and permissions, and a QSignalSpy counts the
 * announcements. The last part runs a table of watcher classes through clone() and compares the
 * copy with its original. A spy has to be attached before the data changes, since it records only
 * later signals.
 */
#include "AdminActionPermissionWatcher.h"
#include "CanCallPermissionWatcher.h"
#include "CanRenewWebApiAccessTokenPermissionWatcher.h"
#include "CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher.h"
#include "CanSendNudgePermissionWatcher.h"
#include "Engine.h"
#include "IntercomListenPermissionWatcher.h"
#include "IntercomStreamVideoPermissionWatcher.h"
#include "IntercomTalkPermissionWatcher.h"
#include "IntercomWatchVideoPermissionWatcher.h"
#include "LogCapture.h"
#include "RowName.h"
#include "SearchUserPermissionWatcher.h"
#include "ServerPropertyEngine.h"
#include "SetUserAdminRolePermissionWatcher.h"
#include "SetUserPasswordPermissionWatcher.h"
#include "SetUserStatusPermissionWatcher.h"
#include "ShareScreenPermissionWatcher.h"
#include "UpdateUserProfilePermissionWatcher.h"
#include "UserEngine.h"
#include "WatcherFixture.h"
#include "settings/SmtpServerOptions.h"
#include "users/User.h"

#include <QSignalSpy>

namespace {

// A watcher that leaves the rule to the base.
class RulelessPermissionWatcher : public PermissionWatcher
{
public:
    RulelessPermissionWatcher(qint64 userId, Engine *engine, QObject *parent)
        : PermissionWatcher(userId, engine, parent)
    {
    }

    // Rebuilds the watcher from the user and engine held by the base, leaving the parent to the
    // caller. The clone table further down expects the same pattern of the concrete classes.
    PermissionWatcher *clone(QObject *parent) const override
    {
        return new RulelessPermissionWatcher(userId(), engine(), parent);
    }
};

class PermissionWatcherBaseTest : public WatcherFixture
{
};

// User 1 is an active administrator, so the denial seen here comes from the missing rule and not
// from missing rights.
TEST_F(PermissionWatcherBaseTest, BaseConstructorDecidesNothingAndBaseRuleIsAFault)
{
    data().administrator(1);
    // The capture has to exist before the watcher, or a message logged during construction would
    // go unnoticed.
    LogCapture log;
    RulelessPermissionWatcher watcher(1, engine(), nullptr);
    EXPECT_EQ(watcher.permission(), Permission());
    EXPECT_EQ(log.count(), 0) << "the base constructor does not decide";
    // Calling the rule directly reaches the base implementation, which logs a critical message and
    // falls back to the default denial.
    EXPECT_EQ(watcher.determinePermission(), Permission());
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QStringLiteral("Implement me in subclass")});
    // An engine event reaches the rule once; the unchanged decision announces nothing.
    QSignalSpy changed(&watcher, &PermissionWatcher::changed);
    // Adding a user is the engine event. The critical count goes from 1, left by the direct call
    // above, to 2, which shows that the rule ran exactly once more.
    data().user(2);
    EXPECT_EQ(log.texts(QtCriticalMsg).size(), 2);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(watcher.permission(), Permission());
}

// A plain member is quietly no moderator, whereas a missing user-to-room relation gives false and
// also logs a critical message. Callers that may ask about a stranger therefore have to reckon
// with a log entry.
TEST_F(PermissionWatcherBaseTest, IsRoomModeratorNeedsTheRelation)
{
    data().user(1).user(2).publicRoom(10, {1}).moderator(2, 10);
    RulelessPermissionWatcher member(1, engine(), nullptr);
    RulelessPermissionWatcher moderator(2, engine(), nullptr);
    LogCapture log;
    EXPECT_FALSE(member.isRoomModerator(10));
    EXPECT_TRUE(moderator.isRoomModerator(10));
    EXPECT_EQ(log.count(), 0);
    // Room 11 was never created and -1 can't be a room, so both lookups miss the relation. The
    // expected texts below follow the order of these two calls.
    EXPECT_FALSE(member.isRoomModerator(11));
    EXPECT_FALSE(moderator.isRoomModerator(-1));
    EXPECT_EQ(log.texts(QtCriticalMsg),
              (QStringList{QStringLiteral("UserToRoomRelation not found by userId=1 and roomId=11."),
                           QStringLiteral("UserToRoomRelation not found by userId=2 and roomId=-1.")}));
    // This counts entries of all severities, so it rules out a warning or debug line beside the
    // two critical ones.
    EXPECT_EQ(log.count(), 2);
    // The entry must carry its source context, pointing at the base class's own file and function.
    // The line is merely required to be positive, so edits to that file don't break the test.
    const CapturedLogEntry entry = log.entries().constFirst();
    EXPECT_EQ(entry.category, QStringLiteral("default"));
    EXPECT_TRUE(entry.file.endsWith(QStringLiteral("PermissionWatcher.cpp"))) << entry.file.toStdString();
    EXPECT_GT(entry.line, 0);
    EXPECT_TRUE(entry.function.contains(QStringLiteral("isRoomModerator"))) << entry.function.toStdString();
}

struct AdministratorRow
{
    const char *name;
    UserStatus status;
    bool isAdmin;
    bool isActiveAdministrator;
};

void PrintTo(const AdministratorRow &row, std::ostream *out)
{
    *out << row.name;
}

// The flag and the status each fail on their own here: an administrator who is suspended or being
// deleted does not count, nor does an active user without the flag.
const AdministratorRow administratorRows[] = {
    {"activeAdministrator", UserStatus::Active, true, true},
    {"suspendedAdministrator", UserStatus::Suspended, true, false},
    {"administratorBeingDeleted", UserStatus::DeletionInProgress, true, false},
    {"activeUser", UserStatus::Active, false, false},
};

class IsActiveAdministratorTest : public WatcherFixture, public testing::WithParamInterface<AdministratorRow>
{
};

TEST_P(IsActiveAdministratorTest, NeedsTheFlagAndActiveStatus)
{
    const AdministratorRow &row = GetParam();
    // The row sets status and administrator flag; the remaining user options keep empty or false
    // values.
    data().user(1, {row.status, row.isAdmin, {}, false, {}});
    const RulelessPermissionWatcher watcher(1, engine(), nullptr);
    // The member version works from the watcher's own user id, the static one from a User handed
    // to it. Both must give the same answer for the same user.
    EXPECT_EQ(watcher.isActiveAdministrator(), row.isActiveAdministrator);
    EXPECT_EQ(PermissionWatcher::isActiveAdministrator(engine()->userEngine()->findUserByUserId(1)),
              row.isActiveAdministrator);
}

INSTANTIATE_TEST_SUITE_P(Users, IsActiveAdministratorTest, testing::ValuesIn(administratorRows),
                         rowName<AdministratorRow>);

// Covers both ways of having no user: an id the engine doesn't know, and a default-constructed
// User passed to the static version. Neither may count as an administrator.
TEST_F(PermissionWatcherBaseTest, NoUserIsNoAdministrator)
{
    const RulelessPermissionWatcher watcher(99, engine(), nullptr);
    EXPECT_FALSE(watcher.isActiveAdministrator());
    EXPECT_FALSE(PermissionWatcher::isActiveAdministrator(User()));
}

// Watchers kept alive re-decide on every engine event and announce only a changed decision.
class KeptPermissionWatcherTest : public WatcherFixture
{
protected:
    // User 2 is a plain member of room 10 and user 3 stays outside it, which gives the tests one
    // user affected by changes to the room and one who isn't.
    KeptPermissionWatcherTest()
    {
        data().administrator(1).user(2).user(3).publicRoom(10, {1, 2});
    }
};

// Losing the membership must take the right away at once, with one announcement and a denial that
// has no reason.
TEST_F(KeptPermissionWatcherTest, DeletedRelationDeniesTheRoomKey)
{
    IntercomTalkPermissionWatcher watcher(10, 2, engine(), nullptr);
    ASSERT_TRUE(watcher.permission().isGranted());
    QSignalSpy changed(&watcher, &PermissionWatcher::changed);
    data().removeMember(2, 10);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(watcher.permission(), Permission::denied());
}

TEST_F(KeptPermissionWatcherTest, ChangedBasicSetFlipsTheRoomKeyBothWays)
{
    IntercomTalkPermissionWatcher watcher(10, 2, engine(), nullptr);
    QSignalSpy changed(&watcher, &PermissionWatcher::changed);
    // The same set is altered step by step below. Talking stays denied when screen sharing is
    // denied as well, so the second update leaves the talk decision untouched; the announcement
    // count runs 1, 1, 2.
    RoomPermissions permissions = RoomPermissions::allGranted();
    permissions.m_canIntercomTalk = PermissionState::Denied;
    data().basicPublicRoomPermissions(permissions);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(watcher.permission().isGranted());
    // Another key of the same set: the decision stays, and so does the silence.
    permissions.m_canShareScreen = PermissionState::Denied;
    data().basicPublicRoomPermissions(permissions);
    EXPECT_EQ(changed.count(), 1);
    data().basicPublicRoomPermissions(RoomPermissions::allGranted());
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(watcher.permission().isGranted());
}

// Administrator rights rest on the active status, so suspension alone must turn the grant into a
// denial, this time with a reason.
TEST_F(KeptPermissionWatcherTest, SuspendedAdministratorLosesTheRights)
{
    AdminActionPermissionWatcher watcher(1, engine(), nullptr);
    ASSERT_EQ(watcher.permission(), Permission::granted());
    QSignalSpy changed(&watcher, &PermissionWatcher::changed);
    data().setUserStatus(1, UserStatus::Suspended);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(watcher.permission(), Permission::denied(QStringLiteral("Admin rights required")));
}

// The events touch a new user, a new room, user 3 and the mail settings, but neither user 1, user
// 2 nor room 10. Both watchers may decide again, yet must stay silent because the outcome is the
// same.
TEST_F(KeptPermissionWatcherTest, UnrelatedEventsAnnounceNothing)
{
    AdminActionPermissionWatcher administration(1, engine(), nullptr);
    IntercomTalkPermissionWatcher talk(10, 2, engine(), nullptr);
    QSignalSpy administrationChanged(&administration, &PermissionWatcher::changed);
    QSignalSpy talkChanged(&talk, &PermissionWatcher::changed);
    data().user(4).publicRoom(11, {3});
    data().setUserStatus(3, UserStatus::Suspended);
    engine()->serverPropertyEngine()->setSmtpServerOptions(
        SmtpServerOptions(QStringLiteral("mail.example.org"), 25, {}, {}, {}, {}, false, false));
    EXPECT_EQ(administrationChanged.count(), 0);
    EXPECT_EQ(talkChanged.count(), 0);
}

// Shows that changed() depends on the whole Permission and not just on the flag. A listener that
// displays the reason would otherwise keep an outdated text.
TEST_F(KeptPermissionWatcherTest, ChangedReasonAloneIsAChange)
{
    // User 1 wants to suspend user 3, which is accepted only from Active. Once user 3 is Suspended
    // the watcher denies, giving that status as the reason; the move to DeletionInProgress leaves
    // it denied but alters the reason, so the count rises from 1 to 2.
    SetUserStatusPermissionWatcher watcher(3, {UserStatus::Active}, UserStatus::Suspended, 1, engine(), nullptr);
    ASSERT_EQ(watcher.permission(), Permission::granted());
    QSignalSpy changed(&watcher, &PermissionWatcher::changed);
    data().setUserStatus(3, UserStatus::Suspended);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(watcher.permission(), Permission::denied(QStringLiteral("Wrong current UserStatus: Suspended")));
    data().setUserStatus(3, UserStatus::DeletionInProgress);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(watcher.permission(),
              Permission::denied(QStringLiteral("Wrong current UserStatus: DeletionInProgress")));
}

// A clone is a live watcher and not a snapshot: it decides during creation and then reacts to the
// engine by itself.
TEST_F(KeptPermissionWatcherTest, CloneDecidesAloneUnderItsParentAndFollowsChanges)
{
    const IntercomTalkPermissionWatcher original(10, 2, engine(), nullptr);
    // The parent owns the clone and deletes it at the end of the test. The spy is declared later,
    // so it is destroyed before the clone it listens to.
    QObject parent;
    PermissionWatcher *const clone = original.clone(&parent);
    ASSERT_EQ(clone->parent(), &parent);
    EXPECT_EQ(clone->permission(), Permission::granted());
    QSignalSpy changed(clone, &PermissionWatcher::changed);
    data().removeMember(2, 10);
    EXPECT_EQ(changed.count(), 1);
    // The original has followed the removal as well, so the two still agree after the change.
    EXPECT_EQ(clone->permission(), original.permission());
}

// Every watcher's clone: the same class, user, engine and own arguments, deciding alike.
struct CloneRow
{
    const char *name;
    // Returns a watcher without a parent, which the caller has to own.
    std::function<PermissionWatcher *(Engine *)> make;
    // The watcher's own arguments as text, for the comparison of original and clone.
    std::function<QString(const PermissionWatcher &)> arguments;
};

void PrintTo(const CloneRow &row, std::ostream *out)
{
    *out << row.name;
}

// The overloads turn constructor arguments into text, so watchers with different argument types
// can share one comparison. A bool getter also lands here by integral conversion and reads as 1 or
// 0.
QString argumentText(qint64 id)
{
    return QString::number(id);
}

QString argumentText(UserStatus status)
{
    return status.name();
}

// The braces keep a list apart from its neighbours in the joined text. The order of the statuses
// is kept, so a clone that reordered them would compare as different.
QString argumentText(const QList<UserStatus> &statuses)
{
    QStringList names;
    for (const UserStatus status : statuses)
        names.append(status.name());
    return QLatin1Char('{') + names.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Builds a function that reads the given getters from a watcher known only by its base class. It
// lets each table row name its own getters while the test body stays the same for all classes.
template <class Watcher, class... Getters>
std::function<QString(const PermissionWatcher &)> argumentsOf(Getters... getters)
{
    return [getters...](const PermissionWatcher &watcher) {
        // The cast to a reference throws std::bad_cast if the watcher is of another class. With no
        // getters the fold below expands to nothing, so the reference goes unused, hence the
        // attribute, and the text is empty.
        [[maybe_unused]] const auto &concrete = dynamic_cast<const Watcher &>(watcher);
        QStringList texts;
        (texts.append(argumentText((concrete.*getters)())), ...);
        return texts.join(QLatin1Char(' '));
    };
}

// Where a watcher takes several ids, the row gives different ones, such as target 2 and user 1, so
// that a clone which swaps them is caught by userId() or the argument text. A watcher with an
// additional constructor argument needs its getter listed here, or the loss of that argument in
// clone() would go unnoticed.
const CloneRow cloneRows[] = {
    {"AdminAction", [](Engine *e) { return new AdminActionPermissionWatcher(3, e, nullptr); },
     argumentsOf<AdminActionPermissionWatcher>()},
    {"SearchUser", [](Engine *e) { return new SearchUserPermissionWatcher(3, e, nullptr); },
     argumentsOf<SearchUserPermissionWatcher>()},
    {"CanSeeOtherUsersPropertiesPersonalDetails",
     [](Engine *e) { return new CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher(3, e, nullptr); },
     argumentsOf<CanSeeOtherUsersPropertiesPersonalDetailsPermissionWatcher>()},
    {"CanRenewWebApiAccessToken",
     [](Engine *e) { return new CanRenewWebApiAccessTokenPermissionWatcher(2, 3, e, nullptr); },
     argumentsOf<CanRenewWebApiAccessTokenPermissionWatcher>(
         &CanRenewWebApiAccessTokenPermissionWatcher::targetUserId)},
    {"SetUserStatus",
     [](Engine *e) {
         // For this row the argument text is the target id 2, the two accepted statuses in braces
         // and then the new status, separated by spaces.
         return new SetUserStatusPermissionWatcher(2, {UserStatus::Suspended, UserStatus::Active},
                                                   UserStatus::DeletionInProgress, 1, e, nullptr);
     },
     argumentsOf<SetUserStatusPermissionWatcher>(&SetUserStatusPermissionWatcher::targetUserId,
                                                 &SetUserStatusPermissionWatcher::acceptedCurrentStatuses,
                                                 &SetUserStatusPermissionWatcher::newStatus)},
    {"SetUserAdminRole", [](Engine *e) { return new SetUserAdminRolePermissionWatcher(2, true, 1, e, nullptr); },
     argumentsOf<SetUserAdminRolePermissionWatcher>(&SetUserAdminRolePermissionWatcher::targetUserId,
                                                    &SetUserAdminRolePermissionWatcher::isAdmin)},
    {"SetUserPassword", [](Engine *e) { return new SetUserPasswordPermissionWatcher(2, 1, e, nullptr); },
     argumentsOf<SetUserPasswordPermissionWatcher>(&SetUserPasswordPermissionWatcher::targetUserId)},
    {"UpdateUserProfile", [](Engine *e) { return new UpdateUserProfilePermissionWatcher(2, 1, e, nullptr); },
     argumentsOf<UpdateUserProfilePermissionWatcher>(&UpdateUserProfilePermissionWatcher::targetUserId)},
    {"CanCall", [](Engine *e) { return new CanCallPermissionWatcher(10, 2, e, nullptr); },
     argumentsOf<CanCallPermissionWatcher>(&CanCallPermissionWatcher::roomId)},
    {"CanSendNudge", [](Engine *e) { return new CanSendNudgePermissionWatcher(10, 2, e, nullptr); },
     argumentsOf<CanSendNudgePermissionWatcher>(&CanSendNudgePermissionWatcher::roomId)},
    {"ShareScreen", [](Engine *e) { return new ShareScreenPermissionWatcher(10, 2, e, nullptr); },
     argumentsOf<ShareScreenPermissionWatcher>(&ShareScreenPermissionWatcher::roomId)},
    {"IntercomListen", [](Engine *e) { return new IntercomListenPermissionWatcher(10, 2, e, nullptr); },
     argumentsOf<IntercomListenPermissionWatcher>(&IntercomListenPermissionWatcher::roomId)},
    {"IntercomTalk", [](Engine *e) { return new IntercomTalkPermissionWatcher(10, 2, e, nullptr); },
     argumentsOf<IntercomTalkPermissionWatcher>(&IntercomTalkPermissionWatcher::roomId)},
    {"IntercomWatchVideo", [](Engine *e) { return new IntercomWatchVideoPermissionWatcher(10, 2, e, nullptr); },
     argumentsOf<IntercomWatchVideoPermissionWatcher>(&IntercomWatchVideoPermissionWatcher::roomId)},
    {"IntercomStreamVideo", [](Engine *e) { return new IntercomStreamVideoPermissionWatcher(10, 2, e, nullptr); },
     argumentsOf<IntercomStreamVideoPermissionWatcher>(&IntercomStreamVideoPermissionWatcher::roomId)},
};

class PermissionWatcherCloneTest : public KeptPermissionWatcherTest, public testing::WithParamInterface<CloneRow>
{
};

// Compares everything a clone has to carry over. The decision is compared last because equal
// permissions alone prove little: a clone for the wrong user could happen to decide alike.
TEST_P(PermissionWatcherCloneTest, SameClassUserEngineAndArguments)
{
    const CloneRow &row = GetParam();
    // The original has no parent and is owned by the pointer, while the clone belongs to the
    // QObject below; neither may be given a second owner.
    const std::unique_ptr<PermissionWatcher> original(row.make(engine()));
    QObject parent;
    const PermissionWatcher *const clone = original->clone(&parent);
    const PermissionWatcher &originalWatcher = *original;
    // For a polymorphic class typeid yields the dynamic type, so a subclass that inherits clone()
    // from another watcher and returns that class is found here.
    EXPECT_EQ(typeid(*clone), typeid(originalWatcher));
    EXPECT_EQ(clone->parent(), &parent);
    EXPECT_EQ(clone->userId(), original->userId());
    EXPECT_EQ(clone->engine(), original->engine());
    EXPECT_EQ(row.arguments(*clone), row.arguments(*original));
    EXPECT_EQ(clone->permission(), original->permission());
}

INSTANTIATE_TEST_SUITE_P(Watchers, PermissionWatcherCloneTest, testing::ValuesIn(cloneRows), rowName<CloneRow>);

} // namespace
