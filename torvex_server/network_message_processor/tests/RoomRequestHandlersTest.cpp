/*
 * Sends room requests through a RequestScenario and checks the answers, the stored rooms and
 * memberships, and the engine events. A typical test adds users and rooms, logs the sender in,
 * calls remember, sends its requests and compares. Two layers can refuse a request: the permission
 * checker, and behind it the handlers, some of whose errors are reached only after grantEverything
 * has opened the checker. Tables of cases carry the denials, flags, clones and clearings, with one
 * test body for each table. Time comes from the fixture's test clock, so stamps and delays can be
 * compared exactly.
 */
#include "Engine.h"
#include "LogCapture.h"
#include "PermissionFixtureBuilder.h"
#include "RequestScenario.h"
#include "RoomEngine.h"
#include "RowName.h"
#include "TextMessageEngine.h"
#include "UserToRoomRelationEngine.h"
#include "green_timer/GreenTimer.h"
#include "messages/by_ids/RoomsByRoomIdsResponse.h"
#include "messages/created_ids/CreatePrivateRoomResponse.h"
#include "messages/created_ids/CreatePublicRoomResponse.h"
#include "messages/permission_settings/SetPersonalRoomPermissionsRequest.h"
#include "messages/rooms/AddUserToPublicRoomsRequest.h"
#include "messages/rooms/AddUserToPublicRoomsResponse.h"
#include "messages/rooms/ClonePublicRoomRequest.h"
#include "messages/rooms/ClonePublicRoomResponse.h"
#include "messages/rooms/CreatePrivateRoomRequest.h"
#include "messages/rooms/CreatePublicRoomRequest.h"
#include "messages/rooms/DeleteRoomRequest.h"
#include "messages/rooms/RemoveUserFromPublicRoomRequest.h"
#include "messages/rooms/RenamePublicRoomRequest.h"
#include "messages/rooms/SetAutoAddNewUsersToRoomRequest.h"
#include "messages/rooms/SetCanUsersSelfAddToRoomRequest.h"
#include "messages/rooms/SetCanUsersSelfRemoveFromRoomRequest.h"
#include "messages/rooms/SetPublicRoomModeratorRequest.h"
#include "messages/rooms/SetRoomArchivedRequest.h"
#include "messages/rooms/SetRoomNotificationsMutedRequest.h"
#include "messages/rooms/SetRoomPinnedRequest.h"
#include "messages/sync/RoomsByRoomIdsRequest.h"
#include "messages/text_messages/ClearChatHistoryRequest.h"
#include "rooms/Room.h"
#include "rooms/UserToRoomRelation.h"
#include "server/TorvexServer.h"
#include "sets/RoomSet.h"
#include "sets/UserToRoomRelationSet.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <functional>
#include <limits>

using namespace client_server_protocol;

namespace {

// The tests compare these texts with the whole error text of an answer, so they have to match the
// handlers' wording to the letter.
const QString kRoomNameEmpty = QStringLiteral("Room name is empty.");
const QString kCannotCreateRoom = QStringLiteral("Cannot create room in database.");

class RoomRequestHandlersTest : public testing::Test
{
protected:
    // A fatal failure here keeps the test body from running on a fixture that did not start.
    void SetUp() override { ASSERT_TRUE(m_scenario.fixture().isValid()); }

    qint64 addUser(const QString &name, bool isAdmin = false) { return m_scenario.fixture().addUser(name, isAdmin); }
    qint64 addRoom(const QList<qint64> &members) { return m_scenario.fixture().addRoom(members); }
    // Asks the engine anew on each call and returns a copy, so a room kept as "before" does not
    // follow later changes. A deleted room comes back as a null Room.
    Room room(qint64 roomId) { return m_scenario.engine().roomEngine()->findRoomByRoomId(roomId); }
    // A missing membership comes back as a null relation, which the tests check with isNull.
    UserToRoomRelation relation(qint64 userId, qint64 roomId)
    {
        return m_scenario.engine().userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(userId, roomId);
    }
    // The cast is needed because fixture() is not a const method. It is well defined, as the
    // scenario itself is not a const object.
    qint64 now() const { return const_cast<RequestScenario &>(m_scenario).fixture().clock().utcNow(); }

    RequestScenario m_scenario;
    qint32 m_requestId = 40;
};

// Requests that the checker refuses: the client sees the denial, and nothing is stored or announced.
struct DeniedCase
{
    const char *name;
    // The ids are passed in when the test runs, because the rooms and users do not exist when the
    // table is built; a row ignores those it does not need. The rows use the request id 7, which
    // the test expects back.
    std::function<std::unique_ptr<Request>(qint64 foreignRoom, qint64 privateRoom, qint64 otherUser)> request;
    // An administrator may act in public rooms it is no member of, but not in others' private rooms.
    bool senderIsAdmin = false;
};

// The non-member rows aim at a room whose one member is the other user. The id 99999 stands for a
// room that the test has not created.
const DeniedCase kDeniedCases[] = {
    {"PinOfNonMember",
     [](qint64 room, qint64, qint64) { return std::make_unique<SetRoomPinnedRequest>(7, room, true); }},
    {"RenameOfNonMember",
     [](qint64 room, qint64, qint64) {
         return std::make_unique<RenamePublicRoomRequest>(7, room, QStringLiteral("mine"));
     }},
    {"FlagOfNonMember",
     [](qint64 room, qint64, qint64) { return std::make_unique<SetAutoAddNewUsersToRoomRequest>(7, room, true); }},
    {"ClearingOfNonMember",
     [](qint64 room, qint64, qint64) { return std::make_unique<ClearChatHistoryRequest>(7, room, qint64(0)); }},
    {"PersonalPermissionsOfNonMember",
     [](qint64 room, qint64, qint64 other) {
         return std::make_unique<SetPersonalRoomPermissionsRequest>(7, other, room, RoomPermissions::allGranted());
     }},
    {"DeletionOfUnknownRoom", [](qint64, qint64, qint64) { return std::make_unique<DeleteRoomRequest>(7, 99999); }},
    {"ModeratorInUnknownRoom",
     [](qint64, qint64, qint64 other) {
         return std::make_unique<SetPublicRoomModeratorRequest>(7, 99999, other, true);
     }},
    {"LongListWithOnePrivateRoom",
     [](qint64 room, qint64 privateRoom, qint64 other) {
         // Makes 201 ids: 200 times the public room, with the private one put in at index 100, so
         // that it stands at neither end of the list.
         QList<qint64> roomIds(200, room);
         roomIds.insert(100, privateRoom);
         return std::make_unique<AddUserToPublicRoomsRequest>(7, other, roomIds);
     },
     true},
    {"CloneOfUnknownRoom",
     [](qint64, qint64, qint64) { return std::make_unique<ClonePublicRoomRequest>(7, 99999, QStringLiteral("copy")); }},
};

// WithParamInterface adds the parameter to a fixture that already derives from testing::Test;
// TestWithParam would bring in that base a second time.
class RoomRequestDeniedTest : public RoomRequestHandlersTest, public testing::WithParamInterface<DeniedCase>
{
};

} // namespace

TEST_P(RoomRequestDeniedTest, TheCheckersDenialReachesTheClientAndNothingChanges)
{
    const qint64 sender = addUser(QStringLiteral("sender"), GetParam().senderIsAdmin);
    const qint64 other = addUser(QStringLiteral("other"));
    const qint64 foreignRoom = addRoom({other});
    PermissionFixtureBuilder data(m_scenario.engine());
    // The builder takes the room's id from the caller, so it is fixed here and must differ from
    // the ids that the engine gives out.
    const qint64 privateRoom = 700;
    // The room lies between the other user and a third one, so the sender has no part in it.
    data.privateRoom(privateRoom, other, addUser(QStringLiteral("third")));
    m_scenario.logIn(sender);
    // Called after the data is stored and the sender is logged in, so that neither counts as a
    // change made by the request.
    m_scenario.remember();

    const std::unique_ptr<Request> request = GetParam().request(foreignRoom, privateRoom, other);
    const ProcessingAnswer answer =
        ProcessingAnswer::of(m_scenario.fixture().request(*m_scenario.client().peer, *request));

    // The response's own error where the protocol has one for the type, else the server's error event.
    if (answer.type == NetworkMessageType::ServerErrorEvent) {
        // A ServerErrorEvent belongs to no request, which ProcessingAnswer shows as -1.
        EXPECT_EQ(answer.requestId, -1);
    } else {
        // The expected type is derived from the request, as a response's number in the protocol is
        // one above that of its request.
        EXPECT_EQ(answer.type, request->type().value() + 1);
        EXPECT_EQ(answer.requestId, 7);
    }
    // Only the beginning is compared, because the reason that follows differs from row to row.
    EXPECT_TRUE(answer.text.startsWith(QStringLiteral("Permission denied"))) << answer;
    EXPECT_TRUE(m_scenario.nothingChanged());
}

INSTANTIATE_TEST_SUITE_P(Cases, RoomRequestDeniedTest, testing::ValuesIn(kDeniedCases), rowName<DeniedCase>);

TEST_F(RoomRequestHandlersTest, ARequestBeforeLoginIsRefusedAndChangesNothing)
{
    const qint64 sender = addUser(QStringLiteral("sender"));
    // Connected but not logged in. The scenario's own client gets its peer in logIn, so its ask
    // would return null here and the request has to go through the fixture.
    ProcessingClient client = m_scenario.fixture().connect();
    ASSERT_TRUE(client.peer);
    m_scenario.remember();

    const CreatePublicRoomRequest request(9, QStringLiteral("room"));
    const ProcessingAnswer answer = ProcessingAnswer::of(m_scenario.fixture().request(*client.peer, request));

    EXPECT_EQ(answer.type, NetworkMessageType::ServerErrorEvent);
    EXPECT_TRUE(answer.text.startsWith(QStringLiteral("You need to login first"))) << answer;
    EXPECT_TRUE(m_scenario.nothingChanged());
    EXPECT_TRUE(m_scenario.engine().roomEngine()->selectRoomsByUserId(sender).isEmpty());
}

TEST_F(RoomRequestHandlersTest, CreatePublicRoomRefusesOnlyTheEmptyNameAndMakesTheCreatorModerator)
{
    const qint64 sender = addUser(QStringLiteral("sender"));
    m_scenario.logIn(sender);
    m_scenario.remember();

    EXPECT_EQ(m_scenario.errorOf(CreatePublicRoomRequest(1, QString())), kRoomNameEmpty);
    EXPECT_TRUE(m_scenario.nothingChanged());

    // A single space is not empty, so it is accepted and, as the stored name below shows, kept
    // without trimming.
    const auto created = m_scenario.askFor<CreatePublicRoomResponse>(CreatePublicRoomRequest(2, QStringLiteral(" ")));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->error(), ResponseError());
    const Room stored = room(created->createdRoomId());
    EXPECT_EQ(stored.roomName(), QStringLiteral(" "));
    EXPECT_EQ(stored.roomType(), RoomType::Public);
    EXPECT_EQ(stored.properties(), RoomProperties());
    EXPECT_EQ(stored.createdUtcMillis(), now());
    EXPECT_EQ(stored.lastModifiedUtcMillis(), now());
    // Starts from the defaults and sets one flag. Comparing the whole properties then also shows
    // that creating the room set nothing else.
    UserToRoomRelationProperties moderator;
    moderator.m_isModerator = true;
    EXPECT_EQ(relation(sender, stored.roomId()).properties(), moderator);
}

TEST_F(RoomRequestHandlersTest, RenameTakesTheNameAsSentAndKeepsTheRest)
{
    const qint64 sender = addUser(QStringLiteral("sender"));
    const qint64 roomId = addRoom({sender});
    PermissionFixtureBuilder(m_scenario.engine()).setMembership(sender, roomId, {.isModerator = true});
    // Puts time between the creation of the room and its renaming. Without the gap both stamps
    // would be equal, and a rename that forgot to update the second one would go unnoticed.
    m_scenario.fixture().clock().advance(5000);
    const Room before = room(roomId);
    m_scenario.logIn(sender);

    // The blanks at both ends and the line break have to arrive unchanged, so neither the protocol
    // nor the handler may tidy the name.
    EXPECT_EQ(m_scenario.errorOf(RenamePublicRoomRequest(3, roomId, QStringLiteral("  new\nname "))), QString());

    const Room after = room(roomId);
    EXPECT_EQ(after.roomName(), QStringLiteral("  new\nname "));
    EXPECT_EQ(after.properties(), before.properties());
    EXPECT_EQ(after.createdUtcMillis(), before.createdUtcMillis());
    EXPECT_EQ(after.lastModifiedUtcMillis(), now());
}

TEST_F(RoomRequestHandlersTest, HandlersAnswerTheirOwnNotFoundTextsWhenTheCheckerLetsThrough)
{
    const qint64 sender = addUser(QStringLiteral("sender"));
    const qint64 other = addUser(QStringLiteral("other"));
    const qint64 roomId = addRoom({other});
    m_scenario.grantEverything();
    m_scenario.logIn(sender);
    m_scenario.remember();
    // Built with the sender's id, which also fits the moderator request below, since that one
    // names the sender as its target.
    const QString relationMissing =
        QStringLiteral("UserToRoomRelation not found by userId=%1 and roomId=%2.").arg(sender).arg(roomId);

    EXPECT_EQ(m_scenario.errorOf(RenamePublicRoomRequest(1, 99999, QStringLiteral("x"))),
              QStringLiteral("Room not found by roomId=99999."));
    EXPECT_EQ(m_scenario.errorOf(DeleteRoomRequest(2, 99999)), QStringLiteral("Room not found by roomId=99999."));
    EXPECT_EQ(m_scenario.errorOf(ClonePublicRoomRequest(3, 99999, QStringLiteral("x"))),
              QStringLiteral("Room not found by roomId=99999."));
    EXPECT_EQ(m_scenario.errorOf(SetRoomPinnedRequest(4, roomId, true)), relationMissing);
    EXPECT_EQ(m_scenario.errorOf(SetRoomArchivedRequest(5, roomId, true)), relationMissing);
    EXPECT_EQ(m_scenario.errorOf(SetRoomNotificationsMutedRequest(6, roomId, true)), relationMissing);
    EXPECT_EQ(m_scenario.errorOf(SetPublicRoomModeratorRequest(7, roomId, sender, true)), relationMissing);
    // A removal has its own text for a missing membership, unlike the four requests above that
    // report the relation as not found.
    EXPECT_EQ(m_scenario.errorOf(RemoveUserFromPublicRoomRequest(8, sender, roomId)),
              QStringLiteral("User already removed from room"));
    // Covers the eight requests above together: none of them may have stored a row or emitted an
    // event before it noticed what was missing.
    EXPECT_TRUE(m_scenario.nothingChanged());
}

namespace {

// One room-wide flag: its request and where the room keeps it.
struct RoomFlagCase
{
    const char *name;
    // A plain function pointer is enough, because the lambdas capture nothing. They spell out
    // their return type since make_unique gives a unique_ptr of the derived type, and a lambda
    // converts to this pointer only if its return type is the same.
    std::unique_ptr<Request> (*request)(qint64 roomId, bool value);
    // A pointer to a member lets one test body read and set whichever flag the row names.
    bool RoomProperties::*flag;
};

const RoomFlagCase kRoomFlagCases[] = {
    {"AutoAddNewUsers",
     [](qint64 roomId, bool value) -> std::unique_ptr<Request> {
         return std::make_unique<SetAutoAddNewUsersToRoomRequest>(11, roomId, value);
     },
     &RoomProperties::m_autoAddNewUsersToThisRoom},
    {"CanUsersSelfAdd",
     [](qint64 roomId, bool value) -> std::unique_ptr<Request> {
         return std::make_unique<SetCanUsersSelfAddToRoomRequest>(11, roomId, value);
     },
     &RoomProperties::m_canUserSelfAddToThisRoom},
    {"CanUsersSelfRemove",
     [](qint64 roomId, bool value) -> std::unique_ptr<Request> {
         return std::make_unique<SetCanUsersSelfRemoveFromRoomRequest>(11, roomId, value);
     },
     &RoomProperties::m_canUserSelfRemoveFromThisRoom},
};

class RoomFlagTest : public RoomRequestHandlersTest, public testing::WithParamInterface<RoomFlagCase>
{
};

} // namespace

TEST_P(RoomFlagTest, AbsentRoomSameValueAndNewValue)
{
    const RoomFlagCase &row = GetParam();
    const qint64 sender = addUser(QStringLiteral("sender"));
    const qint64 roomId = addRoom({sender});
    PermissionFixtureBuilder(m_scenario.engine()).setMembership(sender, roomId, {.isModerator = true});
    m_scenario.logIn(sender);
    // Moved after the room was created, so that an unwanted write of an equal value would still
    // show up as a new modification stamp.
    m_scenario.fixture().clock().advance(5000);
    const Room before = room(roomId);
    // Read from the stored room, as the flags need not share one default; its negation is then a
    // real change in each row.
    const bool current = before.properties().*row.flag;

    // The checker refuses a missing room; the handler's own answer is reached past it.
    m_scenario.grantEverything();
    // One count runs from here to the end of the test, across all three requests.
    m_scenario.remember();
    {
        // The capture lives for this one request, so its log lines are not mixed with those of the
        // later ones.
        LogCapture log;
        EXPECT_EQ(m_scenario.errorOf(*row.request(99999, !current)), QStringLiteral("Room not found by roomId=99999."));
        EXPECT_TRUE(log.contains(QtCriticalMsg, QStringLiteral("Room not found by roomId=99999.")));
    }
    // Setting the value that the room already has succeeds but writes nothing: there is no event,
    // and the whole room, with its modification stamp, stays equal.
    EXPECT_EQ(m_scenario.errorOf(*row.request(roomId, current)), QString());
    EXPECT_TRUE(m_scenario.nothingChanged());
    EXPECT_EQ(room(roomId), before);

    EXPECT_EQ(m_scenario.errorOf(*row.request(roomId, !current)), QString());
    const Room after = room(roomId);
    // Takes the old properties and turns the one flag, so the comparison fails if the handler
    // touches another property as well.
    RoomProperties expected = before.properties();
    expected.*row.flag = !current;
    EXPECT_EQ(after.properties(), expected);
    EXPECT_EQ(after.roomName(), before.roomName());
    EXPECT_EQ(after.createdUtcMillis(), before.createdUtcMillis());
    EXPECT_EQ(after.lastModifiedUtcMillis(), now());
    // Still counted from remember, so the total of 1 also shows that the missing room and the
    // unchanged value caused no event.
    EXPECT_EQ(m_scenario.engineEventCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, RoomFlagTest, testing::ValuesIn(kRoomFlagCases), rowName<RoomFlagCase>);

namespace {

// One flag of a membership: its request and where the membership keeps it.
struct RelationFlagCase
{
    const char *name;
    // The user id matters to the moderator row alone; the three other requests act on the sender's
    // own membership and ignore it.
    std::unique_ptr<Request> (*request)(qint64 roomId, qint64 userId, bool value);
    bool UserToRoomRelationProperties::*flag;
};

const RelationFlagCase kRelationFlagCases[] = {
    {"Pinned",
     [](qint64 roomId, qint64, bool value) -> std::unique_ptr<Request> {
         return std::make_unique<SetRoomPinnedRequest>(12, roomId, value);
     },
     &UserToRoomRelationProperties::m_isPinned},
    {"Archived",
     [](qint64 roomId, qint64, bool value) -> std::unique_ptr<Request> {
         return std::make_unique<SetRoomArchivedRequest>(12, roomId, value);
     },
     &UserToRoomRelationProperties::m_isArchived},
    {"NotificationsMuted",
     [](qint64 roomId, qint64, bool value) -> std::unique_ptr<Request> {
         return std::make_unique<SetRoomNotificationsMutedRequest>(12, roomId, value);
     },
     &UserToRoomRelationProperties::m_isNotificationsMuted},
    {"Moderator",
     [](qint64 roomId, qint64 userId, bool value) -> std::unique_ptr<Request> {
         return std::make_unique<SetPublicRoomModeratorRequest>(12, roomId, userId, value);
     },
     &UserToRoomRelationProperties::m_isModerator},
};

class RelationFlagTest : public RoomRequestHandlersTest, public testing::WithParamInterface<RelationFlagCase>
{
};

} // namespace

TEST_P(RelationFlagTest, IsWrittenEvenWhenUnchangedAndKeepsTheOtherProperties)
{
    const RelationFlagCase &row = GetParam();
    const qint64 sender = addUser(QStringLiteral("sender"));
    const qint64 roomId = addRoom({sender});
    // Comparing the pointers to members tells the moderator row from the others without a further
    // field in the table.
    const bool isModeratorRow = row.flag == &UserToRoomRelationProperties::m_isModerator;
    // The moderator flag is set on another member by a moderator, the others on the sender's own membership.
    const qint64 target = isModeratorRow ? addUser(QStringLiteral("target")) : sender;
    PermissionFixtureBuilder data(m_scenario.engine());
    data.setMembership(sender, roomId, {.isModerator = true});
    RoomPermissions personal;
    // Serves as a marker. A handler that rebuilt the membership from defaults while setting its
    // flag would lose this permission, and the comparison of the whole properties would fail.
    personal.canSendTextMessages(false) = PermissionState::Denied;
    if (isModeratorRow) {
        // The target was created after the room and is not in it yet, so it is added here; the
        // sender has been a member since addRoom and has its membership changed.
        data.member(target, roomId, {.isModerator = false, .personalRoomPermissions = personal});
        // The checker refuses to give a member the role it has; the handler is reached past it.
        m_scenario.grantEverything();
    } else
        data.setMembership(sender, roomId, {.isModerator = true, .personalRoomPermissions = personal});
    m_scenario.logIn(sender);
    const UserToRoomRelationProperties before = relation(target, roomId).properties();
    const bool current = before.*row.flag;
    m_scenario.remember();

    // Unlike the room-wide flags, a membership flag is written and announced even when it already
    // has the value: the properties stay the same, but there is 1 event.
    EXPECT_EQ(m_scenario.errorOf(*row.request(roomId, target, current)), QString());
    EXPECT_EQ(relation(target, roomId).properties(), before);
    EXPECT_EQ(m_scenario.engineEventCount(), 1);

    EXPECT_EQ(m_scenario.errorOf(*row.request(roomId, target, !current)), QString());
    UserToRoomRelationProperties expected = before;
    expected.*row.flag = !current;
    EXPECT_EQ(relation(target, roomId).properties(), expected);
    // The total since remember: 1 for the unchanged value and 1 for the change.
    EXPECT_EQ(m_scenario.engineEventCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, RelationFlagTest, testing::ValuesIn(kRelationFlagCases), rowName<RelationFlagCase>);

TEST_F(RoomRequestHandlersTest, CreatePrivateRoomCreatesTakesBackOrRefuses)
{
    // An administrator, whom the checker lets ask for an existing private room.
    const qint64 sender = addUser(QStringLiteral("sender"), true);
    const qint64 other = addUser(QStringLiteral("other"));
    m_scenario.logIn(sender);

    const auto created = m_scenario.askFor<CreatePrivateRoomResponse>(CreatePrivateRoomRequest(1, other));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->error(), ResponseError());
    // Looked up by the two users and not by the id from the answer, so the comparison below checks
    // that the answer names the room really stored for this pair.
    const Room stored = m_scenario.engine().roomEngine()->findPrivateRoom(sender, other);
    ASSERT_FALSE(stored.isNull());
    EXPECT_EQ(created->createdRoomId(), stored.roomId());
    EXPECT_FALSE(relation(other, stored.roomId()).isNull());

    // A member that has not left gets the room refused; one that has (archived) gets it back with defaults.
    EXPECT_EQ(m_scenario.errorOf(CreatePrivateRoomRequest(2, other)),
              QStringLiteral("UserToRoomRelationState::Abandoned expected"));
    // Being archived is what counts as having left. The four other settings are moved away from a
    // fresh membership, so that the last check can tell whether taking the room back resets them
    // too.
    UserToRoomRelationProperties left;
    left.m_isArchived = true;
    left.m_isPinned = true;
    left.m_isNotificationsMuted = true;
    left.m_isModerator = true;
    left.m_personalRoomPermissions = RoomPermissions::allDenied();
    // Written through the engine, which stores the properties in one step and past the request
    // handlers.
    m_scenario.engine().userToRoomRelationEngine()->updateUserToRoomRelation(
        UserToRoomRelation(sender, stored.roomId(), left));
    const auto takenBack = m_scenario.askFor<CreatePrivateRoomResponse>(CreatePrivateRoomRequest(3, other));
    ASSERT_TRUE(takenBack);
    EXPECT_EQ(takenBack->error(), ResponseError());
    // The same id as before: the pair keeps its one room and does not get a second.
    EXPECT_EQ(takenBack->createdRoomId(), stored.roomId());
    EXPECT_EQ(relation(sender, stored.roomId()).properties(), UserToRoomRelationProperties());
}

TEST_F(RoomRequestHandlersTest, CreatePrivateRoomWithAMissingUserStoresNothing)
{
    const qint64 sender = addUser(QStringLiteral("sender"));
    // Opens the checker, so that the missing user is met by the handler itself.
    m_scenario.grantEverything();
    m_scenario.logIn(sender);
    m_scenario.remember();

    const auto answer = m_scenario.askFor<CreatePrivateRoomResponse>(CreatePrivateRoomRequest(1, 99999));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error().errorText(), kCannotCreateRoom);
    // The response still has its room id field, and -1 there means that no room was created.
    EXPECT_EQ(answer->createdRoomId(), -1);
    // A room without its second member must not stay behind, nor the sender's membership in it.
    EXPECT_TRUE(m_scenario.nothingChanged());
}

namespace {

struct CloneCase
{
    const char *name;
    bool senderIsMember;
};

const CloneCase kCloneCases[] = {{"SenderIsMember", true}, {"SenderIsNoMember", false}};

class ClonePublicRoomTest : public RoomRequestHandlersTest, public testing::WithParamInterface<CloneCase>
{
};

} // namespace

TEST_P(ClonePublicRoomTest, MembersKeepTheirSettingsAndTheRoomStartsAfresh)
{
    const qint64 sender = addUser(QStringLiteral("sender"), true);
    const qint64 first = addUser(QStringLiteral("first"));
    const qint64 second = addUser(QStringLiteral("second"));
    const qint64 source = addRoom({first, second});
    PermissionFixtureBuilder data(m_scenario.engine());
    // A sender outside the room gets the checker opened instead, so both rows reach the handler.
    if (GetParam().senderIsMember)
        data.member(sender, source);
    else
        m_scenario.grantEverything();
    const Room sourceRoom = room(source);
    // The source gets properties of its own, so that the clone's defaults, checked below, cannot
    // come from copying them.
    RoomProperties sourceProperties;
    sourceProperties.m_autoAddNewUsersToThisRoom = true;
    sourceProperties.m_canUserSelfRemoveFromThisRoom = false;
    sourceProperties.m_specificRoomPermissions = RoomPermissions::allDenied();
    // The zeros set the source's time stamps, so a creation time copied from it would stand out
    // against now().
    m_scenario.engine().roomEngine()->updateRoom(
        Room(source, RoomType::Public, sourceRoom.roomName(), sourceProperties, 0, 0));
    // One message in the source is enough: an author found in the clone would mean that messages
    // were copied.
    data.textMessage(900, first, source);
    // The first member gets its own settings while the second stays at the defaults. The clone has
    // to show both, so the settings are carried over member by member.
    UserToRoomRelationProperties settings;
    settings.m_isPinned = true;
    settings.m_isArchived = true;
    settings.m_isNotificationsMuted = true;
    settings.m_personalRoomPermissions = RoomPermissions::allGranted();
    m_scenario.engine().userToRoomRelationEngine()->updateUserToRoomRelation(
        UserToRoomRelation(first, source, settings));
    m_scenario.logIn(sender);

    const auto answer =
        m_scenario.askFor<ClonePublicRoomResponse>(ClonePublicRoomRequest(1, source, QStringLiteral(" copy ")));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error(), ResponseError());
    const qint64 cloneId = answer->createdRoomId();
    const Room clone = room(cloneId);
    EXPECT_EQ(clone.roomName(), QStringLiteral(" copy "));
    EXPECT_EQ(clone.roomType(), RoomType::Public);
    EXPECT_EQ(clone.properties(), RoomProperties());
    EXPECT_EQ(clone.createdUtcMillis(), now());
    EXPECT_EQ(relation(first, cloneId).properties(), settings);
    EXPECT_EQ(relation(second, cloneId).properties(), UserToRoomRelationProperties());
    // A member who clones becomes moderator of the clone, although an ordinary member of the
    // source. A sender who is no member of the source is not added to the clone either.
    UserToRoomRelationProperties moderator;
    moderator.m_isModerator = true;
    if (GetParam().senderIsMember)
        EXPECT_EQ(relation(sender, cloneId).properties(), moderator);
    else
        EXPECT_TRUE(relation(sender, cloneId).isNull());
    EXPECT_TRUE(m_scenario.engine().textMessageEngine()->selectUserIdsWhoCreatedTextMessagesInRoom(cloneId).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ClonePublicRoomTest, testing::ValuesIn(kCloneCases), rowName<CloneCase>);

TEST_F(RoomRequestHandlersTest, AddingToRoomsTakesEachIdOnceInOneLogLineAndRemovingTwiceIsRefused)
{
    const qint64 sender = addUser(QStringLiteral("sender"), true);
    const qint64 user = addUser(QStringLiteral("user"));
    // The user starts in the first room and not in the second, so the request below holds one
    // membership that exists and one that is new.
    const qint64 five = addRoom({user});
    const qint64 nine = addRoom({sender});
    // The checker refuses a membership that exists or is missing; the handlers' own answers are reached past it.
    m_scenario.grantEverything();
    m_scenario.logIn(sender);
    const auto roomCountOf = [this](qint64 userId) {
        return m_scenario.engine().userToRoomRelationEngine()->roomIdsByUserId(userId).size();
    };
    LogCapture log;

    // Five ids but two different rooms. The user is already in one of them, so its number of rooms
    // goes from 1 to 2.
    const auto added = m_scenario.askFor<AddUserToPublicRoomsResponse>(
        AddUserToPublicRoomsRequest(1, user, QList<qint64> {five, nine, five, nine, nine}));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->error(), ResponseError());
    // The answer names both rooms once, the one that the user was already in included.
    EXPECT_EQ(added->userAddedToRoomIds(), (QList<qint64> {five, nine}));
    EXPECT_FALSE(relation(user, nine).isNull());
    EXPECT_EQ(roomCountOf(user), 2);
    // Neither a repeated id nor an existing membership may be treated as a failure.
    EXPECT_EQ(log.count(QtCriticalMsg), 0) << log.texts().join('\n').toStdString();
    // The whole request gives one line, which counts rooms and not ids: 1 added and 1 already
    // joined, although the list had five entries.
    EXPECT_EQ(log.texts(QtInfoMsg).filter(QStringLiteral("added to")),
              QStringList{QStringLiteral("User %1 added to 1 public rooms, a member of 1 of them already").arg(user)});

    EXPECT_EQ(m_scenario.errorOf(RemoveUserFromPublicRoomRequest(2, user, nine)), QString());
    EXPECT_TRUE(relation(user, nine).isNull());
    // The membership went with the request before, so the same removal now finds none and is
    // refused.
    EXPECT_EQ(m_scenario.errorOf(RemoveUserFromPublicRoomRequest(3, user, nine)),
              QStringLiteral("User already removed from room"));
}

TEST_F(RoomRequestHandlersTest, DeleteRoomDeletesAndLogsTheSendersName)
{
    const qint64 sender = addUser(QStringLiteral("boss"), true);
    const qint64 roomId = addRoom({sender});
    m_scenario.logIn(sender);
    // Created after the login, so the capture holds what the deletion writes.
    LogCapture log;

    EXPECT_EQ(m_scenario.errorOf(DeleteRoomRequest(1, roomId)), QString());

    EXPECT_TRUE(room(roomId).isNull());
    // The line gives the user by name and the room by id, as the room itself is gone by then.
    EXPECT_TRUE(log.contains(QtDebugMsg, QStringLiteral("Room Deleted, room ID: '%1', user 'boss'").arg(roomId)));
}

TEST_F(RoomRequestHandlersTest, RoomsByRoomIdsGivesTheSendersRequestedRoomsWithAllTheirMembers)
{
    const qint64 sender = addUser(QStringLiteral("sender"));
    const qint64 other = addUser(QStringLiteral("other"));
    const qint64 first = addRoom({sender, other});
    const qint64 second = addRoom({other, sender});
    const qint64 foreign = addRoom({other});
    m_scenario.logIn(sender);

    // One id comes twice, one room does not have the sender as a member and one does not exist.
    // The answer is still free of errors and leaves out what the sender cannot have, so two rooms
    // remain.
    const auto answer = m_scenario.askFor<RoomsByRoomIdsResponse>(
        RoomsByRoomIdsRequest(1, QList<qint64> {second, foreign, first, second, 99999}));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error(), ResponseError());
    EXPECT_EQ(answer->rooms(), RoomSet({room(first), room(second)}));
    // Two members in each of two rooms make four memberships; the other user's are included,
    // although the sender asked.
    EXPECT_EQ(answer->userToRoomRelations(),
              UserToRoomRelationSet({relation(sender, first), relation(other, first), relation(sender, second),
                                     relation(other, second)}));

    // With nothing left to give, the client still gets a response, with both sets empty.
    const auto none = m_scenario.askFor<RoomsByRoomIdsResponse>(RoomsByRoomIdsRequest(2, QList<qint64> {foreign}));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->rooms().isEmpty());
    EXPECT_TRUE(none->userToRoomRelations().isEmpty());
}

namespace {

// How a clearing names its messages, and what it does to one written long ago and one written just now.
struct ClearingCase
{
    const char *name;
    // The present time is passed in because a range is made of absolute times, while an age is
    // relative and does not need it.
    std::unique_ptr<ClearChatHistoryRequest> (*request)(qint64 roomId, qint64 now);
    // Empty when the clearing is accepted.
    QString errorText;
    bool deletesOld;
    bool deletesNew;
};

// The test writes one message 3'600'000 ms before now and one 5 ms before. An age of 60'000 ms
// reaches the first only, and the range from now - 10 to now holds the second only. The two other
// rows are refused and delete neither.
const ClearingCase kClearingCases[] = {
    {"Age", [](qint64 roomId, qint64) { return std::make_unique<ClearChatHistoryRequest>(1, roomId, qint64(60'000)); },
     QString(), true, false},
    {"Range",
     [](qint64 roomId, qint64 now) {
         return std::make_unique<ClearChatHistoryRequest>(1, roomId, TimeRange(now - 10, now));
     },
     QString(), false, true},
    {"ReversedRange",
     [](qint64 roomId, qint64 now) { return std::make_unique<ClearChatHistoryRequest>(1, roomId, TimeRange(now, 0)); },
     QStringLiteral("Invalid time range"), false, false},
    {"AgeBeforeEveryTime",
     [](qint64 roomId, qint64) {
         // Taking the largest qint64 from a positive present time does not overflow, but it gives
         // a limit far below zero, before any time that a message can have.
         return std::make_unique<ClearChatHistoryRequest>(1, roomId, std::numeric_limits<qint64>::max());
     },
     QStringLiteral("Invalid time range"), false, false},
};

class ClearChatHistoryTest : public RoomRequestHandlersTest, public testing::WithParamInterface<ClearingCase>
{
protected:
    qint64 messagesIn(qint64 roomId)
    {
        return m_scenario.engine().textMessageEngine()->selectUserIdsWhoCreatedTextMessagesInRoom(roomId).size();
    }
};

} // namespace

TEST_P(ClearChatHistoryTest, AnswersFirstAndClearsAfterOneHundredMilliseconds)
{
    const ClearingCase &row = GetParam();
    const qint64 sender = addUser(QStringLiteral("sender"), true);
    const qint64 oldAuthor = addUser(QStringLiteral("old"));
    const qint64 newAuthor = addUser(QStringLiteral("new"));
    const qint64 roomId = addRoom({sender, oldAuthor, newAuthor});
    m_scenario.logIn(sender);
    ServerTestClock &clock = m_scenario.fixture().clock();
    PermissionFixtureBuilder data(m_scenario.engine());
    // Each message has its own author, because the engine is asked for the authors in the room:
    // the set of user ids then tells which message is left.
    data.textMessage(901, oldAuthor, roomId, {.createdUtcMillis = now() - 3'600'000});
    data.textMessage(902, newAuthor, roomId, {.createdUtcMillis = now() - 5});
    const FlatSet<qint64> authors({oldAuthor, newAuthor});
    TextMessageEngine *const messages = m_scenario.engine().textMessageEngine();
    // Makes sure that both messages are there at the start; otherwise an empty room would pass for
    // a cleared one.
    ASSERT_EQ(messages->selectUserIdsWhoCreatedTextMessagesInRoom(roomId), authors);
    m_scenario.remember();
    // Read before the request is sent, as the delay is measured from here.
    const qint64 start = clock.offset();

    EXPECT_EQ(m_scenario.errorOf(*row.request(roomId, now())), row.errorText);
    // The client has its answer, yet nothing is deleted so far: a bad range is reported at once,
    // while the deletion waits for its timer.
    EXPECT_TRUE(m_scenario.nothingChanged());
    // One step short of the delay, at 99, nothing may have happened; the tick to 100 then starts
    // the clearing.
    clock.tickAt(start + 99);
    EXPECT_TRUE(m_scenario.nothingChanged());
    clock.tickAt(start + 100);

    // Built from what the row does not delete. For the age row this is the new author alone, and
    // for a refused row it is both.
    FlatSet<qint64> left;
    if (!row.deletesOld)
        left.insert(oldAuthor);
    if (!row.deletesNew)
        left.insert(newAuthor);
    EXPECT_EQ(messages->selectUserIdsWhoCreatedTextMessagesInRoom(roomId), left);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClearChatHistoryTest, testing::ValuesIn(kClearingCases), rowName<ClearingCase>);

TEST_F(RoomRequestHandlersTest, ClearingAMissingRoomOnlyLogs)
{
    const qint64 sender = addUser(QStringLiteral("sender"));
    m_scenario.grantEverything();
    m_scenario.logIn(sender);
    m_scenario.remember();
    ServerTestClock &clock = m_scenario.fixture().clock();
    LogCapture log;

    // The answer has no error, because the room is looked up only when the delay has passed. By
    // then the client has been answered, so the failure can go only to the log.
    EXPECT_EQ(m_scenario.errorOf(ClearChatHistoryRequest(1, 99999, qint64(0))), QString());
    clock.tickAt(clock.offset() + 100);

    EXPECT_TRUE(log.containsSubstring(QtCriticalMsg, QStringLiteral("Room not found by roomId=99999.")));
    EXPECT_TRUE(m_scenario.nothingChanged());
}

TEST_F(RoomRequestHandlersTest, AClearingIsDroppedWithTheServer)
{
    const qint64 sender = addUser(QStringLiteral("sender"), true);
    const qint64 roomId = addRoom({sender});
    m_scenario.logIn(sender);
    // The clearing's timer is a child of the server. Comparing the children before and after the
    // request finds it among the timers that the server has anyway.
    const QList<GreenTimer *> timersBefore = m_scenario.fixture().server().findChildren<GreenTimer *>();

    EXPECT_EQ(m_scenario.errorOf(ClearChatHistoryRequest(1, roomId, qint64(0))), QString());
    // QPointers, because the timer is expected to be deleted and a plain pointer could not tell.
    QList<QPointer<GreenTimer>> scheduled;
    for (GreenTimer *const timer : m_scenario.fixture().server().findChildren<GreenTimer *>()) {
        if (!timersBefore.contains(timer))
            scheduled.append(timer);
    }
    // The clearing must have made exactly one timer, and first() below needs an element.
    ASSERT_EQ(scheduled.size(), 1);
    ASSERT_TRUE(scheduled.first()->isActive());

    m_scenario.fixture().serverFixture().stop();
    ServerTestClock &clock = m_scenario.fixture().clock();
    // Goes well past the delay of 100, so a timer that had survived the stop would fire here, with
    // its server already stopped.
    clock.tickAt(clock.offset() + 1000);
    EXPECT_TRUE(scheduled.first().isNull());
}
