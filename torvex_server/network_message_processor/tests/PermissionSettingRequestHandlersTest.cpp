/*
 * Sends the requests that read and set permissions over a logged-in client connection and compares
 * the results with the stored state. RequestScenario owns the engine, the fixture and that client;
 * a test first creates its users and rooms, then logs in, then sends requests and reads back
 * either through the protocol or straight from the engines. The tests cover the basic sets, the
 * sets of a room, of a membership and of a user, what must stay untouched beside them, and the
 * refusals.
 */
#include "Engine.h"
#include "PermissionFixtureBuilder.h"
#include "RequestScenario.h"
#include "RoomEngine.h"
#include "ServerPropertyEngine.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"
#include "messages/permission_responses/BasicGlobalPermissionsResponse.h"
#include "messages/permission_responses/BasicPrivateRoomPermissionsResponse.h"
#include "messages/permission_responses/BasicPublicRoomPermissionsResponse.h"
#include "messages/permission_settings/SetPersonalGlobalPermissionsRequest.h"
#include "messages/permission_settings/SetPersonalRoomPermissionsRequest.h"
#include "messages/permission_settings/SetSpecificRoomPermissionsRequest.h"
#include "messages/permissions/BasicGlobalPermissionsRequest.h"
#include "messages/permissions/BasicPrivateRoomPermissionsRequest.h"
#include "messages/permissions/BasicPublicRoomPermissionsRequest.h"
#include "messages/permissions/SetBasicGlobalPermissionsRequest.h"
#include "messages/permissions/SetBasicPrivateRoomPermissionsRequest.h"
#include "messages/permissions/SetBasicPublicRoomPermissionsRequest.h"
#include "messages/text_messages/CreateTextMessageRequest.h"
#include "rooms/Room.h"
#include "rooms/UserToRoomRelation.h"
#include "users/User.h"

#include <gtest/gtest.h>

using namespace client_server_protocol;

namespace {

// Stops a test at once when the fixture could not be set up, since SetUp asserts it. The helpers
// below pass through to that one fixture, so users, rooms and time belong to the same server.
class PermissionSettingRequestHandlersTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_scenario.fixture().isValid()); }

    qint64 addUser(const QString &name, bool isAdmin = false) { return m_scenario.fixture().addUser(name, isAdmin); }
    qint64 addRoom(const QList<qint64> &members) { return m_scenario.fixture().addRoom(members); }
    // Time comes from the test clock, which lets the tests expect an exact time stamp after a
    // change.
    qint64 now() { return m_scenario.fixture().clock().utcNow(); }

    // Reads the set as a client would, not from the engine. Without an answer the test is marked
    // as failed but goes on with a default-constructed set, so the caller needs no null check.
    GlobalPermissions basicGlobal()
    {
        const auto answer = m_scenario.askFor<BasicGlobalPermissionsResponse>(BasicGlobalPermissionsRequest(++m_id));
        EXPECT_TRUE(answer);
        return answer ? answer->basicGlobalPermissions() : GlobalPermissions();
    }
    RoomPermissions basicPublicRoom()
    {
        const auto answer =
            m_scenario.askFor<BasicPublicRoomPermissionsResponse>(BasicPublicRoomPermissionsRequest(++m_id));
        EXPECT_TRUE(answer);
        return answer ? answer->basicPublicRoomPermissions() : RoomPermissions();
    }
    RoomPermissions basicPrivateRoom()
    {
        const auto answer =
            m_scenario.askFor<BasicPrivateRoomPermissionsResponse>(BasicPrivateRoomPermissionsRequest(++m_id));
        EXPECT_TRUE(answer);
        return answer ? answer->basicPrivateRoomPermissions() : RoomPermissions();
    }

    RequestScenario m_scenario;
    // Incremented before use, so the reads carry the ids 1, 2, 3 and so on. The setting requests
    // carry literal ids of their own.
    qint32 m_id = 0;
};

// A room set with a few states of each kind, none of them the default everywhere.
RoomPermissions mixedRoomPermissions()
{
    RoomPermissions permissions = RoomPermissions::allGranted();
    // The accessors return references, so these lines change single entries of the local copy.
    // Granted, Denied and Inherited all occur, so a set replaced by a uniform one would be
    // noticed.
    permissions.canSendTextMessages(true) = PermissionState::Denied;
    permissions.canSendFilesIntoRoom(false) = PermissionState::Inherited;
    return permissions;
}

} // namespace

TEST_F(PermissionSettingRequestHandlersTest, BasicSetsReadTheDefaultsUntilSetAndThenWhatWasSent)
{
    m_scenario.logIn(addUser(QStringLiteral("admin"), true));
    ServerPropertyEngine *const properties = m_scenario.engine().serverPropertyEngine();
    // Nothing has been set yet, so both sides give the defaults: one by way of the read requests,
    // the other directly.
    EXPECT_EQ(basicGlobal(), properties->basicGlobalPermissions());
    EXPECT_EQ(basicPublicRoom(), properties->basicPublicRoomPermissions());
    EXPECT_EQ(basicPrivateRoom(), properties->basicPrivateRoomPermissions());

    // One Granted among Denied entries differs from both uniform sets, so an answer that lost the
    // single entry would not pass.
    GlobalPermissions global = GlobalPermissions::allDenied();
    global.m_canChangePassword = PermissionState::Granted;
    // An empty error text means that the request was accepted.
    EXPECT_EQ(m_scenario.errorOf(SetBasicGlobalPermissionsRequest(1, global)), QString());
    EXPECT_EQ(m_scenario.errorOf(SetBasicPublicRoomPermissionsRequest(2, mixedRoomPermissions())), QString());
    EXPECT_EQ(m_scenario.errorOf(SetBasicPrivateRoomPermissionsRequest(3, RoomPermissions::allDenied())), QString());

    EXPECT_EQ(basicGlobal(), global);
    // This set was sent with an Inherited entry and is compared with what the engine now gives,
    // not with what was sent. The Denied entry checked next shows that the new set has taken
    // effect.
    EXPECT_EQ(basicPublicRoom(), properties->basicPublicRoomPermissions());
    EXPECT_EQ(basicPublicRoom().canSendTextMessages(true), PermissionState::Denied);
    EXPECT_EQ(basicPrivateRoom(), RoomPermissions::allDenied());
}

TEST_F(PermissionSettingRequestHandlersTest, AStateOutsideTheThreeReadsBackAsItsDefault)
{
    m_scenario.logIn(addUser(QStringLiteral("admin"), true));
    // Read before anything is set, because the expected result takes one field from the defaults.
    const GlobalPermissions defaults = basicGlobal();
    // The two frames differ in the one byte of the first permission; a third value goes in its place.
    const GlobalPermissions denied = GlobalPermissions::allDenied();
    GlobalPermissions granted = GlobalPermissions::allDenied();
    granted.m_canCreatePrivateRoom = PermissionState::Granted;
    // Both frames carry request id 1, so the id adds no difference between them.
    QByteArray frame = SetBasicGlobalPermissionsRequest(1, denied).toByteArray(false);
    const QByteArray grantedFrame = SetBasicGlobalPermissionsRequest(1, granted).toByteArray(false);
    // The loop indexes both frames by the length of the first, so they must be equally long.
    ASSERT_EQ(frame.size(), grantedFrame.size());
    QList<qsizetype> differences;
    for (qsizetype index = 0; index < frame.size(); ++index) {
        if (frame[index] != grantedFrame[index])
            differences.append(index);
    }
    // With exactly one differing byte, its index is the place of the permission. The assertion
    // also guards first(), which must not be called on an empty list.
    ASSERT_EQ(differences.size(), 1);
    // The value is patched into the raw frame, past the typed setters, to get a state that is none
    // of the three.
    frame[differences.first()] = 7;

    // The odd state does not make the request fail: the answer is the ordinary response with an
    // empty error text and the id of the frame.
    const ProcessingAnswer answer = ProcessingAnswer::of(m_scenario.askByFrame(frame, 1));
    EXPECT_EQ(answer, (ProcessingAnswer {NetworkMessageType::SetBasicGlobalPermissionsResponse, QString(), 1}));

    // If the defaults were all denied, a fallback to the default and a fallback to Denied would
    // look alike.
    ASSERT_NE(defaults, denied);
    GlobalPermissions expected = denied;
    // Only the patched field falls back; the others stay Denied as sent.
    expected.m_canCreatePrivateRoom = defaults.m_canCreatePrivateRoom;
    EXPECT_EQ(basicGlobal(), expected);
}

TEST_F(PermissionSettingRequestHandlersTest, ABasicPublicSetThatDeniesSendingDeniesTheNextMessage)
{
    const qint64 admin = addUser(QStringLiteral("admin"), true);
    const qint64 member = addUser(QStringLiteral("member"));
    const qint64 roomId = addRoom({admin, member});
    m_scenario.logIn(admin);
    // The member gets a connection of its own beside the scenario's client, which is logged in as
    // the administrator.
    ProcessingClient memberClient = m_scenario.fixture().connectAs(member);
    ASSERT_TRUE(memberClient.peer);
    // Messages already waiting are taken off first, so that the next one read is the answer to the
    // request.
    m_scenario.fixture().drain(*memberClient.peer);
    // The same message is sent before and after the change, so only the new permission set can
    // account for a different outcome.
    const CreateTextMessageRequest message(5, roomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                                           QStringLiteral("hi"), QByteArray());
    // Only a permission refusal is ruled out here; other outcomes of the request are not checked.
    const ProcessingAnswer before = ProcessingAnswer::of(m_scenario.fixture().request(*memberClient.peer, message));
    EXPECT_FALSE(before.text.startsWith(QStringLiteral("Permission denied"))) << before;
    m_scenario.fixture().drain(*memberClient.peer);

    RoomPermissions permissions = RoomPermissions::allGranted();
    // The entry under false is the one that decides for this plain member. The entry under true
    // stays granted, so the refusal below cannot come from it.
    permissions.canSendTextMessages(false) = PermissionState::Denied;
    EXPECT_EQ(m_scenario.errorOf(SetBasicPublicRoomPermissionsRequest(1, permissions)), QString());
    // Whatever the change sent to the member must be gone before the next answer is read.
    m_scenario.fixture().drain(*memberClient.peer);

    const ProcessingAnswer after = ProcessingAnswer::of(m_scenario.fixture().request(*memberClient.peer, message));
    EXPECT_TRUE(after.text.startsWith(QStringLiteral("Permission denied"))) << after;
}

TEST_F(PermissionSettingRequestHandlersTest, SpecificRoomPermissionsKeepTheRoomsRules)
{
    const qint64 admin = addUser(QStringLiteral("admin"), true);
    const qint64 roomId = addRoom({admin});
    RoomProperties rules;
    rules.m_autoAddNewUsersToThisRoom = true;
    rules.m_canUserSelfAddToThisRoom = true;
    // The rules are a mix of true and false, so resetting them all to one value would show.
    rules.m_canUserSelfRemoveFromThisRoom = false;
    // Written straight to the engine with the times 5 and 6, which the comparison below tells
    // apart.
    m_scenario.engine().roomEngine()->updateRoom(Room(roomId, RoomType::Public, QStringLiteral("r"), rules, 5, 6));
    m_scenario.logIn(admin);
    // Moves the clock on before the request, so that its time differs from that of the setup.
    m_scenario.fixture().clock().advance(1000);

    EXPECT_EQ(m_scenario.errorOf(SetSpecificRoomPermissionsRequest(1, roomId, mixedRoomPermissions())), QString());

    RoomProperties expected = rules;
    expected.m_specificRoomPermissions = mixedRoomPermissions();
    // The whole room is compared: name, type, rules and the 5 stay, the 6 gives way to the clock's
    // time, and the permission set is the one sent.
    EXPECT_EQ(m_scenario.engine().roomEngine()->findRoomByRoomId(roomId),
              Room(roomId, RoomType::Public, QStringLiteral("r"), expected, 5, now()));
}

TEST_F(PermissionSettingRequestHandlersTest, PersonalRoomPermissionsKeepTheMembershipsFlags)
{
    const qint64 admin = addUser(QStringLiteral("admin"), true);
    const qint64 member = addUser(QStringLiteral("member"));
    const qint64 roomId = addRoom({admin, member});
    UserToRoomRelationProperties flags;
    flags.m_isModerator = true;
    flags.m_isArchived = true;
    flags.m_isPinned = true;
    flags.m_isNotificationsMuted = true;
    UserToRoomRelationEngine *const relations = m_scenario.engine().userToRoomRelationEngine();
    // The relation already exists through addRoom; this gives it four raised flags, which a
    // handler that built new properties would lose.
    relations->updateUserToRoomRelation(UserToRoomRelation(member, roomId, flags));
    m_scenario.logIn(admin);

    EXPECT_EQ(m_scenario.errorOf(SetPersonalRoomPermissionsRequest(1, member, roomId, mixedRoomPermissions())),
              QString());

    UserToRoomRelationProperties expected = flags;
    expected.m_personalRoomPermissions = mixedRoomPermissions();
    // Only the properties are compared, with the permission set as their single change.
    EXPECT_EQ(relations->findUserToRoomRelationByUserIdAndRoomId(member, roomId).properties(), expected);
}

TEST_F(PermissionSettingRequestHandlersTest, PersonalGlobalPermissionsKeepEveryOtherFieldAndTheStoredVerifier)
{
    const qint64 admin = addUser(QStringLiteral("admin"), true);
    UserEngine *const users = m_scenario.engine().userEngine();
    // This user is built by hand rather than by addUser, to choose every field, so the id has to
    // come from the engine.
    const qint64 target = users->nextUserId();
    UserProperties properties;
    properties.m_personalGlobalPermissions = GlobalPermissions::allGranted();
    properties.m_nickname = QStringLiteral("nick");
    const QString verifier = QStringLiteral("$argon2id$v=19$m=19456,t=2,p=1$c2FsdHNhbHQ$aGFzaGhhc2hoYXNo");
    // Status, flag, nickname and the times 11 and 12 are given on purpose, so that the comparison
    // shows any of them being reset.
    users->createUser(
        User(target, QStringLiteral("target"), verifier, UserStatus::Suspended, true, properties, 11, 12));
    m_scenario.logIn(admin);
    m_scenario.fixture().clock().advance(1000);

    EXPECT_EQ(m_scenario.errorOf(SetPersonalGlobalPermissionsRequest(1, target, GlobalPermissions::allDenied())),
              QString());

    UserProperties expected = properties;
    expected.m_personalGlobalPermissions = GlobalPermissions::allDenied();
    const User stored = users->findUserByUserId(target);
    // The 11 stays and the 12 becomes the clock's time, as with the room above.
    EXPECT_EQ(stored,
              User(target, QStringLiteral("target"), verifier, UserStatus::Suspended, true, expected, 11, now()));
    // Checked by itself as well, so that the verifier is covered whether or not the comparison of
    // users looks at it.
    EXPECT_EQ(stored.passwordHash(), verifier);
}

TEST_F(PermissionSettingRequestHandlersTest, MissingEntitiesGetTheirNotFoundTextsAndNothingIsStored)
{
    const qint64 admin = addUser(QStringLiteral("admin"), true);
    // Exists but is not in the room, so the second request fails on the relation and not on the
    // user.
    const qint64 stranger = addUser(QStringLiteral("stranger"));
    const qint64 roomId = addRoom({admin});
    // With permissions out of the way, the texts below come from the lookups.
    m_scenario.grantEverything();
    m_scenario.logIn(admin);
    // Taken after the login, so that changes made by logging in do not count against
    // nothingChanged.
    m_scenario.remember();

    EXPECT_EQ(m_scenario.errorOf(SetSpecificRoomPermissionsRequest(1, 99999, RoomPermissions::allDenied())),
              QStringLiteral("Room not found by roomId=99999."));
    EXPECT_EQ(m_scenario.errorOf(SetPersonalRoomPermissionsRequest(2, stranger, roomId, RoomPermissions::allDenied())),
              QStringLiteral("UserToRoomRelation not found by userId=%1 and roomId=%2.").arg(stranger).arg(roomId));
    EXPECT_EQ(m_scenario.errorOf(SetPersonalGlobalPermissionsRequest(3, 99999, GlobalPermissions::allDenied())),
              QStringLiteral("User not found by userId=99999."));
    EXPECT_TRUE(m_scenario.nothingChanged());
}

TEST_F(PermissionSettingRequestHandlersTest, OthersPersonalPermissionsAreRefusedToAMemberAndNothingChanges)
{
    // Neither user is an administrator, and permissions are left at their defaults.
    const qint64 sender = addUser(QStringLiteral("sender"));
    const qint64 other = addUser(QStringLiteral("other"));
    const qint64 roomId = addRoom({sender, other});
    m_scenario.logIn(sender);
    m_scenario.remember();

    // The second request names the sender itself: a member cannot raise its own global permissions
    // either. The list holds raw pointers because elements of an initializer_list are const and a
    // unique_ptr could not be moved out of it.
    for (const Request *request : std::initializer_list<const Request *> {
             new SetPersonalRoomPermissionsRequest(1, other, roomId, RoomPermissions::allGranted()),
             new SetPersonalGlobalPermissionsRequest(2, sender, GlobalPermissions::allGranted()),
             new SetBasicGlobalPermissionsRequest(3, GlobalPermissions::allGranted()),
             new SetSpecificRoomPermissionsRequest(4, roomId, RoomPermissions::allGranted())}) {
        // Takes ownership at the start of each round. The check below is an EXPECT, so the loop
        // reaches and frees all requests even after a failure.
        const std::unique_ptr<const Request> owned(request);
        const ProcessingAnswer answer =
            ProcessingAnswer::of(m_scenario.fixture().request(*m_scenario.client().peer, *request));
        EXPECT_TRUE(answer.text.startsWith(QStringLiteral("Permission denied"))) << answer;
    }
    EXPECT_TRUE(m_scenario.nothingChanged());
}
