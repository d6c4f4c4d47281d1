/*
 * Checks that a change of the basic right to change passwords clears the forced password change
 * marks only when the right is taken away. Each row writes one permission state, adds marked and
 * unmarked users, then writes a second state while the watcher listens on the engine. The update
 * events from that second write and the users read back afterwards show who was changed. Events
 * are collected only after the setup is done, so the setup's own writes do not count.
 */
#include "SessionFixture.h"

#include "RowName.h"
#include "ServerPropertyEngine.h"
#include "UserEngine.h"
#include "events/UserUpdatedEngineEvent.h"
#include "permissions/GlobalPermissions.h"
#include "sessions/CanUsersChangePasswordChangeWatcher.h"
#include "sessions/UserSession.h"

#include <QPointer>

namespace {

struct TransitionCase
{
    const char *name;
    PermissionState::Value from;
    PermissionState::Value to;
    // True only for a move to Denied from a state that is not Denied. Writing Denied over Denied
    // takes nothing away.
    bool clearsMarks;
};

const TransitionCase transitionCases[] = {
    {"GrantedToDenied", PermissionState::Granted, PermissionState::Denied, true},
    // The basic set is read over all Granted, so Inherited is Granted here.
    {"InheritedToDenied", PermissionState::Inherited, PermissionState::Denied, true},
    {"DeniedToGranted", PermissionState::Denied, PermissionState::Granted, false},
    {"DeniedToInherited", PermissionState::Denied, PermissionState::Inherited, false},
    {"GrantedToInherited", PermissionState::Granted, PermissionState::Inherited, false},
    {"DeniedAgain", PermissionState::Denied, PermissionState::Denied, false},
};

class CanUsersChangePasswordChangeWatcherTest : public SessionFixture,
                                                public testing::WithParamInterface<TransitionCase>
{
protected:
    static GlobalPermissions withChangePassword(PermissionState::Value state)
    {
        // Only this one right is set; the other permissions keep their default-constructed values
        // in both writes, so nothing else differs between them.
        GlobalPermissions permissions;
        permissions.m_canChangePassword = state;
        return permissions;
    }
};

TEST_P(CanUsersChangePasswordChangeWatcherTest, ClearsTheMarksOnlyWhenTheRightIsWithdrawn)
{
    const TransitionCase &row = GetParam();
    CanUsersChangePasswordChangeWatcher watcher(&m_engine, nullptr);
    // Written before the users exist. With the users added first, a row that starts at Denied
    // could lose its marks here, before the change under test.
    m_engine.serverPropertyEngine()->setBasicGlobalPermissions(withChangePassword(row.from));
    m_engine.addUser(1, false, UserStatus::Active, true);
    m_engine.addUser(2, true, UserStatus::Suspended, true);
    m_engine.addUser(3, false, UserStatus::Active, false);
    const User before = m_engine.userEngine()->findUserByUserId(2);
    QPointer<UserSession> session = createSession(QStringLiteral("a"), 1, ClientType::Windows);
    // Moved on after the users are stored, so that a rewritten user carries a last modified time
    // 7000 ms after the clock's start.
    m_clock.setTime(7000);

    QList<qint64> updatedUserIds;
    QList<User> updated;
    QObject::connect(&m_engine, &Engine::engineEvent, [&](const EngineEvent &event) {
        if (event.type() == EngineEventType::UserUpdatedEngineEvent)
            updated.append(static_cast<const UserUpdatedEngineEvent &>(event).user());
    });
    m_engine.serverPropertyEngine()->setBasicGlobalPermissions(withChangePassword(row.to));
    for (const User &user : updated)
        updatedUserIds.append(user.userId());

    // One event for each marked user, in id order. User 3 has no mark to clear and must not be
    // written at all.
    EXPECT_EQ(updatedUserIds, row.clearsMarks ? QList<qint64>({1, 2}) : QList<qint64>());
    for (qint64 userId : {1, 2, 3}) {
        const User user = m_engine.userEngine()->findUserByUserId(userId);
        // A row that keeps the marks still finds them on users 1 and 2, while user 3 is unmarked
        // in every row.
        EXPECT_EQ(user.properties().m_isUserForcedToChangeItsPassword, userId != 3 && !row.clearsMarks) << userId;
    }
    if (row.clearsMarks) {
        UserProperties cleared = before.properties();
        cleared.m_isUserForcedToChangeItsPassword = false;
        // Everything else, the stored verifier included, goes back as it was.
        EXPECT_EQ(m_engine.userEngine()->findUserByUserId(2),
                  User(2, before.userName(), before.passwordHash(), before.status(), true, cleared,
                       before.createdUtcMillis(), ServerTestClock::UtcStart + 7000));
    }
    // Sessions may be deleted with a delay, so pending deletions run first. User 1's session must
    // survive the clearing of the mark.
    runDeferredDeletions();
    EXPECT_FALSE(session.isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Transitions, CanUsersChangePasswordChangeWatcherTest, testing::ValuesIn(transitionCases),
    rowName<TransitionCase>);

} // namespace
