/*
 * Checks how lists of ids in requests are bounded and freed of repeats before a request goes on.
 * One table names twelve kinds of request, and each parameterised test sends every kind through a
 * real connection: a list at the bound, one past it, and one full of repeats. A permission decider
 * installed by the fixture records the ids that get that far, which shows what was taken and that
 * a refused message stops earlier. The plain tests at the end build UniqueIdLists directly,
 * without a server, and look at the message it hands on.
 */
#include "impl/UniqueIdLists.h"

#include "LogCapture.h"
#include "ProcessingAnswer.h"
#include "RequestProcessingFixture.h"
#include "RowName.h"
#include "messages/presence/PresenceStatusesRequest.h"
#include "messages/rooms/AddUserToPublicRoomsRequest.h"
#include "messages/sync/AttachmentsRequest.h"
#include "messages/sync/RoomsByRoomIdsRequest.h"
#include "messages/sync/TextMessagesRequest.h"
#include "messages/sync/UserThumbnailsRequest.h"
#include "messages/sync/UsersByUserIdsRequest.h"
#include "messages/text_messages/SendNudgeRequest.h"
#include "messages/text_messages/SetIssueAssigneesRequest.h"
#include "messages/text_messages/SetTextMessagesReadTimestampsRequest.h"
#include "messages/thumbnails/SetRemoteControlEnabledRequest.h"
#include "messages/thumbnails/SetUserIntercomSummaryRequest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace client_server_protocol;
using network_message_processor_impl::UniqueIdLists;

namespace {

using Type = NetworkMessageType;
using MessagePointer = std::unique_ptr<NetworkMessage>;

// Distinct from the -1 that a ServerErrorEvent is compared with, so a test can tell an answer tied
// to the request from one that is not.
constexpr qint32 kRequestId = 41;
// Ids that name nothing stored: the bound holds whether or not they exist.
constexpr qint64 kFirstId = 1000000;

// One kind of request with a list of ids. A new kind needs just a row in the table: the tests
// reach the message through these functions and do not know its class.
struct IdListCase
{
    const char *name;
    int responseType;
    // Whether the response has an error form: else a refusal comes as a ServerErrorEvent.
    bool hasErrorForm;
    // Builds the request around the given ids and fixes its other fields; idsOf reads the same
    // list back, so both must speak of the same field.
    std::function<MessagePointer(const QList<qint64> &ids)> make;
    std::function<QList<qint64>(const NetworkMessage &message)> idsOf;
};

// An unchecked cast: the caller must know that the message is of this class. The decider in SetUp
// compares the types before it calls idsOf for that reason.
template<class Message>
const Message &as(const NetworkMessage &message)
{
    return static_cast<const Message &>(message);
}

const IdListCase kIdListCases[] = {
    {"PresenceStatuses", Type::PresenceStatusesResponse, false,
     [](const QList<qint64> &ids) { return std::make_unique<PresenceStatusesRequest>(kRequestId, ids); },
     [](const NetworkMessage &message) { return as<PresenceStatusesRequest>(message).userIds(); }},
    {"RoomsByRoomIds", Type::RoomsByRoomIdsResponse, false,
     [](const QList<qint64> &ids) { return std::make_unique<RoomsByRoomIdsRequest>(kRequestId, ids); },
     [](const NetworkMessage &message) { return as<RoomsByRoomIdsRequest>(message).roomIds(); }},
    {"UsersByUserIds", Type::UsersByUserIdsResponse, false,
     [](const QList<qint64> &ids) { return std::make_unique<UsersByUserIdsRequest>(kRequestId, ids); },
     [](const NetworkMessage &message) { return as<UsersByUserIdsRequest>(message).userIds(); }},
    {"Attachments", Type::AttachmentsResponse, false,
     [](const QList<qint64> &ids) { return std::make_unique<AttachmentsRequest>(kRequestId, ids); },
     [](const NetworkMessage &message) { return as<AttachmentsRequest>(message).attachmentIds(); }},
    {"TextMessages", Type::TextMessagesResponse, false,
     [](const QList<qint64> &ids) { return std::make_unique<TextMessagesRequest>(kRequestId, ids); },
     [](const NetworkMessage &message) { return as<TextMessagesRequest>(message).textMessageIds(); }},
    {"UserThumbnails", Type::UserThumbnailsResponse, false,
     [](const QList<qint64> &ids) { return std::make_unique<UserThumbnailsRequest>(kRequestId, ids); },
     [](const NetworkMessage &message) { return as<UserThumbnailsRequest>(message).userIds(); }},
    {"SendNudge", Type::SendNudgeResponse, true,
     [](const QList<qint64> &ids) { return std::make_unique<SendNudgeRequest>(kRequestId, qint64(7), ids); },
     [](const NetworkMessage &message) { return as<SendNudgeRequest>(message).userIds(); }},
    {"SetTextMessagesReadTimestamps", Type::SetTextMessagesReadTimestampsResponse, true,
     [](const QList<qint64> &ids) {
         // No read times are sent, which keeps repeats removable: a list of times whose length
         // differs from the ids would make the ids pass on as sent.
         return std::make_unique<SetTextMessagesReadTimestampsRequest>(kRequestId, ids, QList<qint64>());
     },
     [](const NetworkMessage &message) { return as<SetTextMessagesReadTimestampsRequest>(message).textMessageIds(); }},
    {"SetRemoteControlEnabled", Type::SetRemoteControlEnabledResponse, true,
     [](const QList<qint64> &ids) {
         return std::make_unique<SetRemoteControlEnabledRequest>(kRequestId, qint64(7), ids);
     },
     [](const NetworkMessage &message) { return as<SetRemoteControlEnabledRequest>(message).enabledUserIds(); }},
    {"SetIssueAssignees", Type::SetIssueAssigneesResponse, true,
     [](const QList<qint64> &ids) { return std::make_unique<SetIssueAssigneesRequest>(kRequestId, qint64(7), ids); },
     [](const NetworkMessage &message) { return as<SetIssueAssigneesRequest>(message).issueAssigneesUserIds(); }},
    {"SetUserIntercomSummary", Type::SetUserIntercomSummaryResponse, true,
     [](const QList<qint64> &ids) {
         // This request has four lists and the row varies the third, the watched rooms. The others
         // stay short, so a refusal in these tests can come from the varied list alone.
         return std::make_unique<SetUserIntercomSummaryRequest>(kRequestId, QList<qint64>{7}, QList<qint64>(), ids,
                                                                QList<qint64>{7, 7});
     },
     [](const NetworkMessage &message) { return as<SetUserIntercomSummaryRequest>(message).watchVideoInRoomIds(); }},
    {"AddUserToPublicRooms", Type::AddUserToPublicRoomsResponse, true,
     [](const QList<qint64> &ids) { return std::make_unique<AddUserToPublicRoomsRequest>(kRequestId, qint64(7), ids); },
     [](const NetworkMessage &message) { return as<AddUserToPublicRoomsRequest>(message).roomIds(); }},
};

// Consecutive ids from kFirstId on: a count of 3 gives 1000000, 1000001 and 1000002. A count of 0
// gives an empty list.
QList<qint64> distinctIds(qsizetype count)
{
    QList<qint64> ids;
    ids.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        ids.append(kFirstId + i);
    return ids;
}

// A sender whose messages the processor takes, and a bystander whose pings must not wait behind them. The
// checker's seam records what reaches it: the first step that may read the engine.
class UniqueIdListsTest : public testing::TestWithParam<IdListCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.isValid());
        m_sender = m_fixture.connectAs(m_fixture.addUser(QStringLiteral("sender")));
        m_bystander = m_fixture.connectAs(m_fixture.addUser(QStringLiteral("bystander")));
        // Everything is granted, so no answer in these tests is a permission refusal. Calls for
        // other types, such as a ping, leave no entry. The empty request built here serves to
        // learn the row's type.
        m_fixture.processor().setPermissionDecider([this](const NetworkMessage &message, qint64) {
            if (message.type() == GetParam().make({})->type())
                m_checkedIds.append(GetParam().idsOf(message));
            return Permission::granted();
        });
    }

    // Sends the message, then a ping of the bystander; the sender's answer.
    ProcessingAnswer send(const NetworkMessage &message)
    {
        // Messages already waiting, for example from the login, are removed first so that they are
        // not taken for the answer. The bystander's ping is checked before the sender's answer is
        // read, because it must come through even while a large list is being handled.
        m_fixture.drain(*m_sender.peer);
        m_sender.peer->sendFrame(message.toByteArray(false));
        EXPECT_TRUE(m_fixture.answersPingFirst(*m_bystander.peer));
        return ProcessingAnswer::of(RequestProcessingFixture::nextResponse(*m_sender.peer));
    }

    RequestProcessingFixture m_fixture;
    ProcessingClient m_sender;
    ProcessingClient m_bystander;
    // Per message that reached the checker, its ids.
    QList<QList<qint64>> m_checkedIds;
};

} // namespace

// A list of exactly 10000 distinct ids is not refused: it reaches the checker once, complete and
// in the order sent.
TEST_P(UniqueIdListsTest, TakesTheBoundExactly)
{
    const IdListCase &row = GetParam();
    const QList<qint64> ids = distinctIds(UniqueIdLists::MaxIds);
    const ProcessingAnswer answer = send(*row.make(ids));
    // Ten thousand thumbnail entries make a frame larger than the client shows: its size is all that comes.
    if (row.responseType != Type::UserThumbnailsResponse) {
        // The ids name nothing stored, so the handler may still answer with an error of its own.
        // The test therefore asks for the right kind of response and the absence of the bound's
        // text, not for success.
        EXPECT_EQ(answer.type, row.responseType);
        EXPECT_EQ(answer.requestId, kRequestId);
        EXPECT_FALSE(answer.text.contains(QStringLiteral("distinct ids taken"))) << answer;
    }
    EXPECT_TRUE(m_fixture.answersPingFirst(*m_sender.peer));
    ASSERT_EQ(m_checkedIds.size(), 1);
    EXPECT_EQ(m_checkedIds.constFirst(), ids);
}

// With 10001 distinct ids the message is refused as a whole instead of being cut to the bound: the
// checker sees nothing, the stored state stays the same, and the refusal is logged as one warning.
TEST_P(UniqueIdListsTest, RefusesOneIdPastTheBoundBeforeTheChecker)
{
    const IdListCase &row = GetParam();
    const MessagePointer message = row.make(distinctIds(UniqueIdLists::MaxIds + 1));
    const QString before = m_fixture.snapshot();
    LogCapture log;
    const ProcessingAnswer answer = send(*message);
    const QString refusal = QStringLiteral("%1 holds a list of 10001 ids, more than the 10000 distinct ids taken.")
                                .arg(message->type().name());
    // A response with an error form carries the text under request id 41. The kinds without one
    // get a ServerErrorEvent, which names no request, hence -1.
    const ProcessingAnswer expected = row.hasErrorForm ? ProcessingAnswer{row.responseType, refusal, kRequestId}
                                                       : ProcessingAnswer{Type::ServerErrorEvent, refusal, -1};
    EXPECT_EQ(answer, expected);
    EXPECT_TRUE(m_checkedIds.isEmpty());
    EXPECT_EQ(m_fixture.snapshot(), before);
    EXPECT_EQ(log.texts(QtWarningMsg).filter(refusal).size(), 1) << log.texts().join('\n').toStdString();
    // The connection goes on.
    EXPECT_TRUE(m_fixture.answersPingFirst(*m_sender.peer));
}

// The bound counts distinct ids and not entries: 100001 entries are sent here, ten times the
// bound, but they name two ids.
TEST_P(UniqueIdListsTest, TakesARepeatedIdOnce)
{
    const IdListCase &row = GetParam();
    const QList<qint64> repeated(100000, kFirstId);
    // The larger id goes first. The expected result keeps that order, so the test would notice if
    // repeats were removed by sorting.
    const ProcessingAnswer answer = send(*row.make(QList<qint64>{kFirstId + 1} + repeated));
    EXPECT_EQ(answer.type, row.responseType);
    ASSERT_EQ(m_checkedIds.size(), 1);
    EXPECT_EQ(m_checkedIds.constFirst(), (QList<qint64>{kFirstId + 1, kFirstId}));
}

INSTANTIATE_TEST_SUITE_P(Requests, UniqueIdListsTest, testing::ValuesIn(kIdListCases), rowName<IdListCase>);

// Ids and read times are parallel lists, so dropping a repeated id must drop a time as well, or
// later times would slide to the wrong message.
TEST(UniqueIdListsRulesTest, ReadTimesFollowTheirIdsAndARepeatKeepsItsLastTime)
{
    struct Row
    {
        const char *name;
        QList<qint64> ids;
        QList<qint64> times;
        QList<qint64> expectedIds;
        QList<qint64> expectedTimes;
    };
    // In the second row, 3 comes with 10 and then 30, 1 with 20 and then 50, and 2 with 40. The
    // ids keep the order of their first appearance, 3, 1, 2, and each takes its last time, which
    // gives 30, 50, 40.
    const Row rows[] = {
        {"no repeats", {1, 2, 3}, {10, 20, 30}, {1, 2, 3}, {10, 20, 30}},
        {"repeats", {3, 1, 3, 2, 1}, {10, 20, 30, 40, 50}, {3, 1, 2}, {30, 50, 40}},
        {"no times", {3, 1, 3}, {}, {3, 1}, {}},
        // The handler refuses times that do not match: they reach it as sent.
        {"times that do not match", {3, 1, 3}, {10, 20}, {3, 1, 3}, {10, 20}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The request is a named object that outlives lists, since message() can refer to the
        // request itself when nothing had to be removed.
        const SetTextMessagesReadTimestampsRequest request(kRequestId, row.ids, row.times);
        const UniqueIdLists lists(request);
        ASSERT_FALSE(lists.isRefused());
        const auto &taken = static_cast<const SetTextMessagesReadTimestampsRequest &>(lists.message());
        EXPECT_EQ(taken.requestId(), kRequestId);
        EXPECT_EQ(taken.textMessageIds(), row.expectedIds);
        EXPECT_EQ(taken.readTimestamps(), row.expectedTimes);
    }
}

TEST(UniqueIdListsRulesTest, EveryListOfAMessageIsBoundAndOtherFieldsStay)
{
    // The table above stretches the third list of this request; here the second and the fourth are
    // past the bound while the rest are empty, and either is enough for a refusal.
    const QList<qint64> overBound = distinctIds(UniqueIdLists::MaxIds + 1);
    EXPECT_TRUE(UniqueIdLists(SetUserIntercomSummaryRequest(kRequestId, {}, overBound, {}, {})).isRefused());
    EXPECT_TRUE(UniqueIdLists(SetUserIntercomSummaryRequest(kRequestId, {}, {}, {}, overBound)).isRefused());

    // Each list is reduced on its own: 5, 5 becomes 5, and 7, 8, 7 becomes 7, 8. The single 6 and
    // the empty list come out as they were.
    const SetUserIntercomSummaryRequest summary(kRequestId, {5, 5}, {6}, {7, 8, 7}, {});
    const UniqueIdLists lists(summary);
    const auto &taken = static_cast<const SetUserIntercomSummaryRequest &>(lists.message());
    EXPECT_EQ(taken.requestId(), kRequestId);
    EXPECT_EQ(taken.listenInRoomIds(), (QList<qint64>{5}));
    EXPECT_EQ(taken.talkToRoomIds(), (QList<qint64>{6}));
    EXPECT_EQ(taken.watchVideoInRoomIds(), (QList<qint64>{7, 8}));
    EXPECT_TRUE(taken.streamVideoToRoomIds().isEmpty());

    // Rebuilding a message without its repeats must carry over the fields that are not lists, here
    // the user id 77.
    const AddUserToPublicRoomsRequest request(kRequestId, 77, {9, 9});
    const UniqueIdLists addition(request);
    const auto &added = static_cast<const AddUserToPublicRoomsRequest &>(addition.message());
    EXPECT_EQ(added.userId(), 77);
    EXPECT_EQ(added.roomIds(), (QList<qint64>{9}));
}

// With nothing to remove, message() gives back the very object passed in, which the comparison of
// addresses proves. The ids are unsorted to show that order alone is no reason to build another
// message.
TEST(UniqueIdListsRulesTest, AMessageWithoutRepeatsPassesItself)
{
    const UsersByUserIdsRequest request(kRequestId, {3, 1, 2});
    const UniqueIdLists lists(request);
    EXPECT_EQ(&lists.message(), &request);
    EXPECT_TRUE(lists.refusal().isEmpty());
}
