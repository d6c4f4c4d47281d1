/*
 * Checks that sessions lose the intercom rooms their user may no longer use as soon as permissions
 * or memberships change. The fixture gives two sessions more rooms than they are permitted, then a
 * test changes a server property or adds a membership through the engines. The watcher is expected
 * to react by having the pool cut the summaries down, which shows in the sessions and in the
 * pool's signal. Since setup sets that signal off too, a spy is created or cleared after it.
 */
#include "SessionFixture.h"

#include "RowName.h"
#include "ServerPropertyEngine.h"
#include "UserToRoomRelationEngine.h"
#include "permissions/RoomPermissions.h"
#include "settings/SmtpServerOptions.h"
#include "sessions/UserSession.h"
#include "sessions/UsersIntercomPermissionsChangeWatcher.h"

#include <QMap>
#include <QSignalSpy>

namespace {

// Keeps the order of roomIds: {10, 11} with {10} permitted gives {10}, and {11} gives an empty
// list.
QList<qint64> permittedOf(const QList<qint64> &roomIds, const QList<qint64> &permitted)
{
    QList<qint64> result;
    for (qint64 roomId : roomIds) {
        if (permitted.contains(roomId))
            result.append(roomId);
    }
    return result;
}

// Unrelated writes the same property as Public but denies a permission that has nothing to do with
// the intercom.
enum class Change { Public, Private, Unrelated, SmtpOptions, SameAgain };

struct PermissionCase
{
    const char *name;
    Change change;
    // The member of RoomPermissions that the row sets to Denied.
    PermissionState RoomPermissions::*permission;
    // Whether the change must cut the sessions down to their permitted rooms.
    bool isRestricted;
};

// Five intercom permissions for two kinds of room make ten rows that restrict; the last three must
// leave the sessions alone. A null member pointer is fine in the last two, because their branches
// in the test do not use it.
const PermissionCase permissionCases[] = {
    {"PublicUseIntercom", Change::Public, &RoomPermissions::m_canUseIntercom, true},
    {"PublicListen", Change::Public, &RoomPermissions::m_canIntercomListen, true},
    {"PublicTalk", Change::Public, &RoomPermissions::m_canIntercomTalk, true},
    {"PublicWatchVideo", Change::Public, &RoomPermissions::m_canIntercomWatchVideo, true},
    {"PublicStreamVideo", Change::Public, &RoomPermissions::m_canIntercomStreamVideo, true},
    {"PrivateUseIntercom", Change::Private, &RoomPermissions::m_canUseIntercom, true},
    {"PrivateListen", Change::Private, &RoomPermissions::m_canIntercomListen, true},
    {"PrivateTalk", Change::Private, &RoomPermissions::m_canIntercomTalk, true},
    {"PrivateWatchVideo", Change::Private, &RoomPermissions::m_canIntercomWatchVideo, true},
    {"PrivateStreamVideo", Change::Private, &RoomPermissions::m_canIntercomStreamVideo, true},
    {"PublicShareScreen", Change::Unrelated, &RoomPermissions::m_canShareScreen, false},
    {"SmtpOptions", Change::SmtpOptions, nullptr, false},
    {"SameValueAgain", Change::SameAgain, nullptr, false},
};

// Users 1 and 2 may use the intercom in room 10 only; user 3 in none and takes part in none.
class UsersIntercomPermissionsChangeWatcherTest : public SessionFixture,
                                                   public testing::WithParamInterface<PermissionCase>
{
protected:
    UsersIntercomPermissionsChangeWatcherTest()
        : m_watcher(std::make_unique<UsersIntercomPermissionsChangeWatcher>(m_pool.get(), nullptr))
    {
        // Applies the permitted rooms to all four lists of a summary. The map is read at the time
        // of the call, and a user without an entry, such as user 3, gets an empty list and so
        // loses every room.
        m_pool->setIntercomPermissionsFunction([this](Engine *, const UserIntercomSummary &summary) {
            const QList<qint64> permitted = m_permittedRooms.value(summary.userId());
            return UserIntercomSummary(summary.userId(),
                                       permittedOf(summary.peersToReceiveAudioFrom().roomIds(), permitted),
                                       permittedOf(summary.peersToStreamAudioTo().roomIds(), permitted),
                                       permittedOf(summary.peersToReceiveCameraFrom().roomIds(), permitted),
                                       permittedOf(summary.peersToStreamCameraTo().roomIds(), permitted));
        });
        m_permittedRooms.insert(1, {10});
        m_permittedRooms.insert(2, {10});
        for (qint64 userId : {1, 2, 3})
            m_engine.addUser(userId);
        for (qint64 roomId : {10, 11, 12})
            m_engine.addRoom(roomId);
        m_first = createSession(QStringLiteral("a"), 1, ClientType::Windows);
        m_second = createSession(QStringLiteral("b"), 2, ClientType::Windows);
        m_idle = createSession(QStringLiteral("c"), 3, ClientType::Windows);
        // Comes last, as it needs the sessions created above.
        widen();
    }
    // The watcher goes before the other members and before the fixture's pool, whose pointer it
    // was given.
    ~UsersIntercomPermissionsChangeWatcherTest() override { m_watcher.reset(); }

    void widen()
    {
        // Room 11 is not permitted, so a restriction is visible in the first three lists, while
        // the fourth, {10}, must come through unchanged.
        m_first->setUserIntercomSummary(UserIntercomSummary(1, {10, 11}, {10, 11}, {11}, {10}));
        m_second->setUserIntercomSummary(UserIntercomSummary(2, {10, 11}, {}, {}, {}));
    }

    std::unique_ptr<UsersIntercomPermissionsChangeWatcher> m_watcher;
    QMap<qint64, QList<qint64>> m_permittedRooms;
    UserSession *m_first = nullptr;
    UserSession *m_second = nullptr;
    UserSession *m_idle = nullptr;
};

TEST_P(UsersIntercomPermissionsChangeWatcherTest, RestrictsEverySessionOnlyForIntercomPermissions)
{
    const PermissionCase &row = GetParam();
    ServerPropertyEngine *const properties = m_engine.serverPropertyEngine();
    // This write happens before the spy exists, so the one in the switch repeats a value that is
    // already stored.
    if (row.change == Change::SameAgain)
        properties->setBasicPublicRoomPermissions(properties->basicPublicRoomPermissions());
    QSignalSpy changed(m_pool.get(), &UserSessionPool::userSessionUserIntercomSummaryChanged);
    switch (row.change) {
    case Change::Public: {
        RoomPermissions permissions = properties->basicPublicRoomPermissions();
        // The dot binds tighter than the member pointer operator, so row.permission is read first
        // and then applied to permissions.
        permissions.*row.permission = PermissionState::Denied;
        properties->setBasicPublicRoomPermissions(permissions);
        break;
    }
    case Change::Private: {
        RoomPermissions permissions = properties->basicPrivateRoomPermissions();
        permissions.*row.permission = PermissionState::Denied;
        properties->setBasicPrivateRoomPermissions(permissions);
        break;
    }
    // The stored permissions do change here, so the watcher has to look at which of them differ
    // and not just at the property being written.
    case Change::Unrelated: {
        RoomPermissions permissions = properties->basicPublicRoomPermissions();
        permissions.*row.permission = PermissionState::Denied;
        properties->setBasicPublicRoomPermissions(permissions);
        break;
    }
    case Change::SmtpOptions: {
        properties->setSmtpServerOptions(SmtpServerOptions(QStringLiteral("mail.example.org"), 25, {}, {}, {}, {},
                                                           false, false));
        break;
    }
    case Change::SameAgain:
        properties->setBasicPublicRoomPermissions(properties->basicPublicRoomPermissions());
        break;
    }
    if (!row.isRestricted) {
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(m_first->userIntercomSummary(), UserIntercomSummary(1, {10, 11}, {10, 11}, {11}, {10}));
        return;
    }
    // One signal for each of the first two sessions. The summary of the third was empty before and
    // stays so, which announces nothing.
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(m_first->userIntercomSummary(), UserIntercomSummary(1, {10}, {10}, {}, {10}));
    EXPECT_EQ(m_second->userIntercomSummary(), UserIntercomSummary(2, {10}, {}, {}, {}));
    EXPECT_EQ(m_idle->userIntercomSummary(), UserIntercomSummary(3, {}, {}, {}, {}));
    // Summaries already within the permissions announce nothing.
    changed.clear();
    RoomPermissions permissions = properties->basicPrivateRoomPermissions();
    // Flipping the value makes this a real change in every row. PrivateTalk, for one, has already
    // set it to Denied, and writing that again would prove nothing.
    permissions.m_canIntercomTalk = permissions.m_canIntercomTalk == PermissionState::Granted
                                        ? PermissionState::Denied
                                        : PermissionState::Granted;
    properties->setBasicPrivateRoomPermissions(permissions);
    EXPECT_EQ(changed.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, UsersIntercomPermissionsChangeWatcherTest, testing::ValuesIn(permissionCases),
    rowName<PermissionCase>);

// Shares the fixture with the table test but runs without a row, so GetParam() must not be called
// here.
TEST_F(UsersIntercomPermissionsChangeWatcherTest, NewMembershipRestrictsOnlyThatUsersSessions)
{
    QSignalSpy changed(m_pool.get(), &UserSessionPool::userSessionUserIntercomSummaryChanged);
    UserSession *const laterOfFirst = createSession(QStringLiteral("a2"), 1, ClientType::Android, QStringLiteral("t"));
    laterOfFirst->setUserIntercomSummary(UserIntercomSummary(1, {12}, {}, {}, {}));
    // Drops the signal that giving the new session its room has just set off.
    changed.clear();
    m_engine.userToRoomRelationEngine()->createUserToRoomRelation(
        UserToRoomRelation(1, 12, UserToRoomRelationProperties()));
    // Both sessions of user 1 are cut down, the Windows one and the later Android one.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(m_first->userIntercomSummary(), UserIntercomSummary(1, {10}, {10}, {}, {10}));
    // Room 12 goes although user 1 has just joined it, because the permitted rooms of the fixture,
    // not the membership, decide.
    EXPECT_EQ(laterOfFirst->userIntercomSummary(), UserIntercomSummary(1, {}, {}, {}, {}));
    // User 2 still has room 11, which is not permitted either: a membership of user 1 does not
    // touch the sessions of others.
    EXPECT_EQ(m_second->userIntercomSummary(), UserIntercomSummary(2, {10, 11}, {}, {}, {}));
}

} // namespace
