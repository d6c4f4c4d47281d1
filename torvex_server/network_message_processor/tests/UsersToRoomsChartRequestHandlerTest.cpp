/*
 * Requests the users-to-rooms chart over a logged-in client and checks its content, its checksum
 * and its behaviour under a budget or concurrent changes. The client sends the checksum of the
 * chart it holds; if that is current the answer is a null chart, otherwise the chart itself. Tests
 * mostly prepare users and rooms in the engine, log in, and then ask through chartFor. Lowering
 * the static response budget affects later requests as well, so the test that does it restores the
 * default.
 */
#include "Engine.h"
#include "LogCapture.h"
#include "PeerProcess.h"
#include "PermissionFixtureBuilder.h"
#include "RequestScenario.h"
#include "RoomEngine.h"
#include "RowName.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"
#include "impl/ListByteBudget.h"
#include "impl/handlers/ResponseByteBudget.h"
#include "impl/handlers/rooms/UsersToRoomsChartFitting.h"
#include "messages/charts/UsersToRoomsChartResponse.h"
#include "messages/rooms/SetRoomPinnedRequest.h"
#include "messages/sync/UsersToRoomsChartRequest.h"
#include "rooms/Room.h"
#include "rooms/UserToRoomRelation.h"
#include "users/User.h"

#include <gtest/gtest.h>

#include <functional>

using namespace client_server_protocol;
using network_message_processor_impl::ResponseByteBudget;
using network_message_processor_impl::UsersToRoomsChartFitting;

namespace {

// The helpers are public because the functions in kChangeCases call them from outside the class.
class UsersToRoomsChartRequestHandlerTest : public testing::Test
{
public:
    // A fatal failure in SetUp keeps the test body from running on an unusable fixture.
    void SetUp() override { ASSERT_TRUE(m_scenario.fixture().isValid()); }

    qint64 addUser(const QString &name, bool isAdmin = false) { return m_scenario.fixture().addUser(name, isAdmin); }
    qint64 addRoom(const QList<qint64> &members) { return m_scenario.fixture().addRoom(members); }

    // An empty checksum stands for a client without a chart. The function returns a value, so
    // ASSERT cannot be used here: a missing answer is recorded as a failure and a default chart is
    // returned so that the caller can go on.
    UsersToRoomsChart chartFor(const QByteArray &clientChecksum)
    {
        const auto answer =
            m_scenario.askFor<UsersToRoomsChartResponse>(UsersToRoomsChartRequest(++m_requestId, clientChecksum));
        EXPECT_TRUE(answer);
        if (!answer)
            return UsersToRoomsChart();
        EXPECT_EQ(answer->error(), ResponseError());
        return answer->chart();
    }

    // The engine replaces the whole user, so the other fields are copied from the stored one and
    // just the time changes.
    void setUserLastModified(qint64 userId, qint64 lastModified)
    {
        UserEngine *const users = m_scenario.engine().userEngine();
        const User user = users->findUserByUserId(userId);
        users->updateUser(User(userId, user.userName(), user.passwordHash(), user.status(), user.isAdmin(),
                               user.properties(), user.createdUtcMillis(), lastModified));
    }
    // Works like the user variant: the stored room is rebuilt with a new time.
    void setRoomLastModified(qint64 roomId, qint64 lastModified)
    {
        RoomEngine *const rooms = m_scenario.engine().roomEngine();
        const Room room = rooms->findRoomByRoomId(roomId);
        rooms->updateRoom(
            Room(roomId, room.roomType(), room.roomName(), room.properties(), room.createdUtcMillis(), lastModified));
    }
    // Starts from default properties, so whatever else was set on the relation is overwritten
    // along with the pin.
    void setPinned(qint64 userId, qint64 roomId, bool isPinned)
    {
        UserToRoomRelationProperties properties;
        properties.m_isPinned = isPinned;
        m_scenario.engine().userToRoomRelationEngine()->updateUserToRoomRelation(
            UserToRoomRelation(userId, roomId, properties));
    }

protected:
    RequestScenario m_scenario;
    qint32 m_requestId = 0;
};

// The digest as a second program computes it from the chart's parts, written as the protocol lays them out.
QByteArray pythonChecksum(qint64 target, const QList<std::pair<qint64, qint64>> &users,
                          const QList<std::pair<qint64, qint64>> &rooms, const QList<UserToRoomRelation> &relations)
{
    // The script hashes a zero byte, the target id, the user pairs, the room pairs and then the
    // relations, with integers as 8 bytes in little-endian order. The two counts just tell it how
    // many pairs to read and do not enter the digest.
    QStringList arguments {QStringLiteral("-c"), QStringLiteral(R"(
import hashlib, struct, sys
values = sys.argv[1:]
data = bytearray(b'\x00') + struct.pack('<q', int(values.pop(0)))
for count in range(2):
    for _ in range(int(values.pop(0))):
        data += struct.pack('<qq', int(values.pop(0)), int(values.pop(0)))
while values:
    data += struct.pack('<qq', int(values.pop(0)), int(values.pop(0))) + bytes.fromhex(values.pop(0))
print(hashlib.sha1(bytes(data)).hexdigest())
)")};
    // The order of the arguments must follow the script, which takes them from the front: the
    // target, then a count before each list of pairs.
    arguments << QString::number(target);
    for (const auto &pairs : {users, rooms}) {
        arguments << QString::number(pairs.size());
        for (const auto &[id, time] : pairs)
            arguments << QString::number(id) << QString::number(time);
    }
    // Relations come last and without a count, because the script reads them until the arguments
    // run out. The property bytes travel as hex since arguments are text.
    for (const UserToRoomRelation &relation : relations) {
        arguments << QString::number(relation.userId()) << QString::number(relation.roomId())
                  << QString::fromLatin1(relation.properties().toByteArray().toHex());
    }
    // Needs a python3 that can be started by that name. The 40 hex digits it prints, trimmed of
    // the newline, decode to the 20 bytes of a SHA-1 digest.
    const PeerProcess::Result result = PeerProcess::run(QStringLiteral("python3"), arguments);
    EXPECT_TRUE(result.finished && result.exitCode == 0);
    return QByteArray::fromHex(result.standardOutput.trimmed());
}

} // namespace

TEST_F(UsersToRoomsChartRequestHandlerTest, TheChecksumIsTheDigestOfTheChartsBytesAndACurrentClientGetsTheNullChart)
{
    const qint64 sender = addUser(QStringLiteral("sender"));
    const qint64 other = addUser(QStringLiteral("other"));
    const qint64 roomId = addRoom({sender, other});
    // Times whose bytes all differ, so that a wrong byte order shows.
    setUserLastModified(sender, 0x0102030405060708);
    setUserLastModified(other, 1'700'000'000'123);
    setRoomLastModified(roomId, 0x1122334455667788);
    setPinned(other, roomId, true);
    m_scenario.logIn(sender);

    const UsersToRoomsChart chart = chartFor(QByteArray());

    // Ordered by user id, as in the chart. The other user's relation is read from the engine so
    // that it includes the pin set above.
    const QList<UserToRoomRelation> relations {
        UserToRoomRelation(sender, roomId, UserToRoomRelationProperties()),
        m_scenario.engine().userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(other, roomId)};
    EXPECT_EQ(chart,
              UsersToRoomsChart(sender, {{sender, 0x0102030405060708}, {other, 1'700'000'000'123}},
                                {{roomId, 0x1122334455667788}}, relations));
    const QByteArray expected = pythonChecksum(sender, {{sender, 0x0102030405060708}, {other, 1'700'000'000'123}},
                                               {{roomId, 0x1122334455667788}}, relations);
    // Stops here if the script gave nothing: an empty checksum would ask for the whole chart and
    // make the next checks meaningless.
    ASSERT_EQ(expected.size(), 20);
    EXPECT_EQ(chart.calcChecksum(), expected);
    EXPECT_TRUE(chartFor(expected).isNull());
    // A checksum shortened by one byte must not pass as a match.
    EXPECT_FALSE(chartFor(expected.left(19)).isNull());
}

namespace {

struct ChangeCase
{
    const char *name;
    // A plain function pointer; the captureless lambdas in the table convert to it, with auto
    // taking the fixture's type.
    void (*change)(UsersToRoomsChartRequestHandlerTest &test, qint64 other, qint64 roomId);
};

class ChartChangeTest : public UsersToRoomsChartRequestHandlerTest, public testing::WithParamInterface<ChangeCase>
{
};

const ChangeCase kChangeCases[] = {
    {"RelationProperty", [](auto &test, qint64 other, qint64 roomId) { test.setPinned(other, roomId, true); }},
    {"UserTime", [](auto &test, qint64 other, qint64) { test.setUserLastModified(other, 77); }},
    {"RoomTime", [](auto &test, qint64, qint64 roomId) { test.setRoomLastModified(roomId, 78); }},
};

} // namespace

TEST_P(ChartChangeTest, AChangeOfWhatTheChartShowsSendsTheWholeChart)
{
    const qint64 sender = addUser(QStringLiteral("sender"));
    const qint64 other = addUser(QStringLiteral("other"));
    const qint64 roomId = addRoom({sender, other});
    m_scenario.logIn(sender);
    const QByteArray checksum = chartFor(QByteArray()).calcChecksum();
    // Shows that the client is current before the change. Without this, a chart sent afterwards
    // would not prove that the change caused it.
    ASSERT_TRUE(chartFor(checksum).isNull());

    GetParam().change(*this, other, roomId);

    // Asks with the checksum from before the change, as a client would that has not heard of it.
    const UsersToRoomsChart changed = chartFor(checksum);
    EXPECT_FALSE(changed.isNull());
    EXPECT_NE(changed.calcChecksum(), checksum);
    // With the new checksum the client is current again.
    EXPECT_TRUE(chartFor(changed.calcChecksum()).isNull());
}

INSTANTIATE_TEST_SUITE_P(Cases, ChartChangeTest, testing::ValuesIn(kChangeCases), rowName<ChangeCase>);

namespace {

enum class Sender { Member, Administrator, SuspendedAdministrator, WithoutRooms };

// Users and rooms are given as indexes into the lists the test builds, because their ids are not
// known in advance.
struct VisibilityCase
{
    const char *name;
    Sender sender;
    // Of the users sender, member, formerAuthor, stranger.
    QList<int> visibleUsers;
    // Of the rooms shared, strangers'.
    QList<int> visibleRooms;
};

// User 2 has left the room but wrote in it, so those in the room still see it. An administrator
// also sees the stranger, yet not the stranger's room. A suspended administrator sees no more than
// a member, and a sender without rooms sees itself alone.
const VisibilityCase kVisibilityCases[] = {
    {"Member", Sender::Member, {0, 1, 2}, {0}},
    {"Administrator", Sender::Administrator, {0, 1, 2, 3}, {0}},
    {"SuspendedAdministrator", Sender::SuspendedAdministrator, {0, 1, 2}, {0}},
    {"WithoutRooms", Sender::WithoutRooms, {0}, {}},
};

class ChartVisibilityTest : public UsersToRoomsChartRequestHandlerTest,
                            public testing::WithParamInterface<VisibilityCase>
{
};

} // namespace

TEST_P(ChartVisibilityTest, SeesTheMembersAndAuthorsOfItsRoomsOrAsAnAdministratorEveryUser)
{
    const VisibilityCase &row = GetParam();
    const bool isAdmin = row.sender == Sender::Administrator || row.sender == Sender::SuspendedAdministrator;
    // A braced list is evaluated from left to right, so the ids ascend with the index. The chart's
    // keys are sorted, and the expected lists below match them because of that.
    const QList<qint64> users {addUser(QStringLiteral("sender"), isAdmin), addUser(QStringLiteral("member")),
                               addUser(QStringLiteral("former")), addUser(QStringLiteral("stranger"))};
    // For WithoutRooms the first room still exists with its two other members, so the test shows
    // that it stays hidden from the sender.
    const QList<qint64> rooms {addRoom(row.sender == Sender::WithoutRooms
                                           ? QList<qint64> {users[1], users[2]}
                                           : QList<qint64> {users[0], users[1], users[2]}),
                               addRoom({users[3]})};
    // The message is written while the user is still a member and the membership removed
    // afterwards, which leaves an author who is no longer in the room.
    PermissionFixtureBuilder data(m_scenario.engine());
    data.textMessage(950, users[2], rooms[0]);
    data.removeMember(users[2], rooms[0]);
    if (row.sender == Sender::SuspendedAdministrator)
        data.setUserStatus(users[0], UserStatus::Suspended);
    m_scenario.logIn(users[0]);

    const UsersToRoomsChart chart = chartFor(QByteArray());

    QList<qint64> expectedUsers;
    for (const int index : row.visibleUsers)
        expectedUsers.append(users[index]);
    QList<qint64> expectedRooms;
    for (const int index : row.visibleRooms)
        expectedRooms.append(rooms[index]);
    EXPECT_EQ(chart.targetUserId(), users[0]);
    EXPECT_EQ(chart.userIdToLastModifiedPairs().keys(), expectedUsers);
    EXPECT_EQ(chart.roomIdToLastModifiedPairs().keys(), expectedRooms);
    // The former member appears among the users but has no relation any more, so just the sender
    // and the member are expected here.
    QList<UserToRoomRelation> expectedRelations;
    if (!expectedRooms.isEmpty()) {
        for (const qint64 userId : {users[0], users[1]})
            expectedRelations.append(UserToRoomRelation(userId, rooms[0], UserToRoomRelationProperties()));
    }
    EXPECT_EQ(chart.userToRoomRelations(), expectedRelations);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChartVisibilityTest, testing::ValuesIn(kVisibilityCases), rowName<VisibilityCase>);

TEST_F(UsersToRoomsChartRequestHandlerTest, ASenderThatIsGoneIsLoggedAndLeftOut)
{
    const qint64 sender = addUser(QStringLiteral("sender"));
    m_scenario.logIn(sender);
    // Deleted after the login, so that the request comes from a connection whose user no longer
    // exists.
    m_scenario.engine().userEngine()->deleteUser(sender);
    LogCapture log;

    const UsersToRoomsChart chart = chartFor(QByteArray());

    // The answer is a chart without users, not a null one, which would tell the client that it is
    // current. chartFor has already checked that it carries no error.
    EXPECT_FALSE(chart.isNull());
    EXPECT_TRUE(chart.userIdToLastModifiedPairs().isEmpty());
    EXPECT_TRUE(log.contains(QtCriticalMsg, QStringLiteral("User not found by userId=%1.").arg(sender)));
}

TEST_F(UsersToRoomsChartRequestHandlerTest, AChartPastTheBudgetIsCutAlikeEveryTimeAndItsHolderIsCurrent)
{
    // An administrator sees all users, which gives the chart users outside its rooms that can be
    // cut: 1 + 1 + 20 = 22 in total.
    const qint64 admin = addUser(QStringLiteral("admin"), true);
    const qint64 member = addUser(QStringLiteral("member"));
    for (int index = 0; index < 20; ++index)
        addUser(QStringLiteral("other%1").arg(index));
    // Both rooms have the same members and so the same cost; the first one is kept because rooms
    // are taken in order.
    const qint64 kept = addRoom({admin, member});
    addRoom({admin, member});
    m_scenario.logIn(admin);
    const UsersToRoomsChart whole = chartFor(QByteArray());
    ASSERT_EQ(whole.userIdToLastModifiedPairs().size(), 22);
    // Room for the first room and its members, and no other user.
    qint64 budget = UsersToRoomsChartFitting::bytesOf(UsersToRoomsChart(admin, {}, {}, {}))
                    + 4 * UsersToRoomsChartFitting::MapEntryBytes;
    // The four map entries are the target, the room and its two members, with the administrator
    // counted both as target and as member. The two relations of the kept room are added here.
    for (const UserToRoomRelation &relation : whole.userToRoomRelations()) {
        if (relation.roomId() == kept)
            budget += UsersToRoomsChartFitting::relationBytes(relation);
    }
    ResponseByteBudget::setBytes(budget);
    LogCapture log;
    const UsersToRoomsChart cut = chartFor(QByteArray());
    // Asked under the same small budget. With the default one the whole chart would be compared,
    // and the checksum of the cut chart would not match.
    const UsersToRoomsChart again = chartFor(cut.calcChecksum());
    // Restored before the checks, so that the small budget does not reach other tests.
    ResponseByteBudget::setBytes(client_server_protocol::ListByteBudget::Default);

    EXPECT_EQ(cut.roomIdToLastModifiedPairs().keys(), QList<qint64>{kept});
    EXPECT_EQ(cut.userIdToLastModifiedPairs().keys(), (QList<qint64>{admin, member}));
    EXPECT_EQ(cut.userToRoomRelations().size(), 2);
    EXPECT_TRUE(again.isNull());
    // The warning is expected twice, once per request, because the chart is also built and cut
    // when the answer turns out to be null. Of 2 rooms and 22 users, 1 and 2 are kept.
    EXPECT_EQ(log.texts(QtWarningMsg).filter(QStringLiteral("chart of user")),
              QStringList(2, QStringLiteral("The users-to-rooms chart of user %1 was cut to the response budget: 1 "
                                            "rooms and 20 users left out")
                                 .arg(admin)));
}

// The pool hashes earlier charts while the main thread already writes what later ones read.
TEST_F(UsersToRoomsChartRequestHandlerTest, ChartsAreAnsweredWhileTheirRoomsChange)
{
    const qint64 sender = addUser(QStringLiteral("sender"));
    QList<qint64> members {sender};
    // With the sender the room has 51 members, so a chart carries 51 relations.
    for (int index = 0; index < 50; ++index)
        members.append(addUser(QStringLiteral("member%1").arg(index)));
    const qint64 roomId = addRoom(members);
    m_scenario.logIn(sender);
    constexpr int Rounds = 20;
    for (int round = 0; round < Rounds; ++round) {
        // Both requests of a round are sent without waiting for an answer, so charts and pin
        // changes overlap. Ids from 100 and from 200 keep the two kinds apart, and the pin
        // alternates so that each request changes the relation.
        m_scenario.client().peer->sendFrame(UsersToRoomsChartRequest(100 + round, QByteArray()).toByteArray(false));
        m_scenario.client().peer->sendFrame(
            SetRoomPinnedRequest(200 + round, roomId, round % 2 == 0).toByteArray(false));
    }

    // Answers are collected by request id, so the order in which they arrive does not matter and a
    // repeated one is not counted twice.
    QSet<qint32> charts;
    QSet<qint32> pins;
    while (charts.size() + pins.size() < 2 * Rounds) {
        const std::unique_ptr<NetworkMessage> message =
            RequestProcessingFixture::nextMessage(*m_scenario.client().peer);
        // Ends the test when no message comes, instead of looping on for answers that are missing.
        ASSERT_TRUE(message);
        if (const auto *const answer = dynamic_cast<const UsersToRoomsChartResponse *>(message.get())) {
            EXPECT_FALSE(answer->chart().isNull());
            // The number of relations is the same whichever pin state the chart caught: pinning
            // changes a property, not the membership.
            EXPECT_EQ(answer->chart().userToRoomRelations().size(), members.size());
            charts.insert(answer->requestId());
        } else if (message->type() == NetworkMessageType::SetRoomPinnedResponse) {
            // Messages of other types are passed over and do not count towards the end of the
            // loop.
            pins.insert(static_cast<const Response &>(*message).requestId());
        }
    }
    EXPECT_EQ(charts.size(), Rounds);
    EXPECT_EQ(pins.size(), Rounds);
}
