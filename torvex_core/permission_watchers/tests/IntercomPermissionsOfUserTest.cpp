#include "Engine.h"
#include "IntercomPermissionsOfUser.h"
#include "PermissionFixtureBuilder.h"
#include "TorvexServerFixture.h"
#include "WatcherFixture.h"
#include "enums/ClientType.h"
#include "server/TorvexServer.h"
#include "sessions/UserSession.h"
#include "sessions/UserSessionPool.h"

#include <QSignalSpy>

// Found beside the summary's own namespace, so that failing checks print it as text.
void PrintTo(const UserIntercomSummary &summary, std::ostream *out)
{
    *out << summary.toString().toStdString();
}

namespace {

// User 1 is a member of rooms 10, 11 and 12; user 2 of room 10 only. Room 11 denies user 1 listening,
// room 12 streaming video.
class IntercomPermissionsOfUserTest : public WatcherFixture
{
protected:
    IntercomPermissionsOfUserTest()
    {
        data().user(1).user(2).publicRoom(10, {1, 2}).publicRoom(11, {1}).publicRoom(12, {1});
        RoomPermissions noListening;
        noListening.m_canIntercomListen = PermissionState::Denied;
        RoomPermissions noVideoStream;
        noVideoStream.m_canIntercomStreamVideo = PermissionState::Denied;
        data().setSpecificRoomPermissions(11, noListening);
        data().setSpecificRoomPermissions(12, noVideoStream);
    }

    UserIntercomSummary cut(const UserIntercomSummary &summary)
    {
        UserIntercomSummary result;
        expectQuiet([&] { result = intercomPermissionsOfUser(engine(), summary); });
        return result;
    }
};

TEST_F(IntercomPermissionsOfUserTest, EveryRoomAllowedKeepsTheSummary)
{
    const UserIntercomSummary summary(1, {10, 12}, {10, 11, 12}, {10, 11, 12}, {10, 11});
    EXPECT_EQ(cut(summary), summary);
}

TEST_F(IntercomPermissionsOfUserTest, EachDirectionKeepsItsAllowedRoomsInOrder)
{
    EXPECT_EQ(cut(UserIntercomSummary(1, {12, 11, 10}, {11}, {}, {12, 10})),
              UserIntercomSummary(1, {10, 12}, {11}, {}, {10}));
}

TEST_F(IntercomPermissionsOfUserTest, NoRoomAllowedLeavesFourEmptyListsAndTheUser)
{
    const UserIntercomSummary cutDown = cut(UserIntercomSummary(2, {11, 12, 99}, {11, -1}, {12}, {11, 12}));
    EXPECT_EQ(cutDown, UserIntercomSummary(2, {}, {}, {}, {}));
    EXPECT_FALSE(cutDown.isNull());
    EXPECT_EQ(cut(UserIntercomSummary(99, {10}, {10}, {10}, {10})), UserIntercomSummary(99, {}, {}, {}, {}));
}

TEST_F(IntercomPermissionsOfUserTest, NullStaysNull)
{
    EXPECT_TRUE(cut(UserIntercomSummary()).isNull());
}

// The function as the server's session pool runs it: a member who may no longer talk in a room loses it from
// the rooms his session streams audio to.
TEST(IntercomPermissionsInTheServerTest, LostTalkPermissionLeavesTheSessionsStreamAudioRooms)
{
    TorvexServerFixture fixture;
    ASSERT_TRUE(fixture.isValid());
    UserSessionPool *const pool = fixture.server().userSessionPool();
    pool->setIntercomPermissionsFunction(intercomPermissionsOfUser);
    PermissionFixtureBuilder data(fixture.engine());
    data.user(1).user(2).publicRoom(10, {1, 2}).publicRoom(11, {1, 2});
    UserSession *const session =
        pool->createUserSession(1, QByteArray(16, 'a'), ClientType::Windows, {}, {}, {}, true);
    const UserIntercomSummary summary(1, {10, 11}, {10, 11}, {10}, {11});
    ASSERT_EQ(pool->intercomPermissionsOfUser(summary), summary);
    session->setUserIntercomSummary(summary);
    QSignalSpy changed(pool, &UserSessionPool::userSessionUserIntercomSummaryChanged);

    PermissionFixtureBuilder::MemberOptions noTalk;
    noTalk.personalRoomPermissions.m_canIntercomTalk = PermissionState::Denied;
    data.setMembership(1, 11, noTalk);

    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(session->userIntercomSummary(), UserIntercomSummary(1, {10, 11}, {10}, {10}, {11}));
    // Another member's change leaves this session alone.
    data.setMembership(2, 10, noTalk);
    EXPECT_EQ(changed.count(), 1);
}

} // namespace
