/*
 * Sends text message requests to the server and checks the answer, the stored messages and the
 * engine events that result. The parameterized tests take rows from tables: a row builds its
 * request and states the outcome, and shared test bodies run it. Where a message should change,
 * the expected value is a copy read beforehand with the row's change applied; otherwise two
 * snapshots are compared. Fixture classes hold their TextMessageWorld as a member, so googletest
 * builds a new one for each case. takeEngineEvents also clears what it returns, so a later
 * emptiness check sees only newer events.
 */
#include "Engine.h"
#include "LogCapture.h"
#include "QtPrinters.h"
#include "RowName.h"
#include "TextMessageEngine.h"
#include "TextMessageWorld.h"
#include "messages/created_ids/CreateTextMessageResponse.h"
#include "messages/created_ids/UpdateTextMessageResponse.h"
#include "messages/sync/TextMessageIdToLastModifiedRequest.h"
#include "messages/sync/TextMessagePagesRequest.h"
#include "messages/text_message_properties/SetIssueStatusRequest.h"
#include "messages/text_message_properties/SetIssueTypeRequest.h"
#include "messages/text_message_properties/SetMeetingDateTimeDurationRequest.h"
#include "messages/text_message_properties/SetTextMessagePriorityRequest.h"
#include "messages/text_message_properties/SetTextMessageTypeRequest.h"
#include "messages/text_message_properties/SetTextMessageUserReactionRequest.h"
#include "messages/text_messages/BroadcastTextMessageRequest.h"
#include "messages/text_messages/CreateTextMessageRequest.h"
#include "messages/text_messages/DeleteTextMessageRequest.h"
#include "messages/text_messages/SetIssueAssigneesRequest.h"
#include "messages/text_messages/SetTextMessagesReadTimestampsRequest.h"
#include "messages/text_messages/UpdateTextMessageRequest.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace client_server_protocol;

namespace {

using W = TextMessageWorld;
using Type = NetworkMessageType;

// Starts from an empty map, so an expectation built with it also demands that earlier readers are
// gone.
TextMessageReadTimestamps readBy(qint64 userId, qint64 time)
{
    TextMessageReadTimestamps readers;
    readers.insert(userId, time);
    return readers;
}

// Edits a local copy and writes it back; without setProperties the change would never reach the
// message. Fields the callback does not touch keep their values.
void changeProperties(TextMessage &textMessage, const std::function<void(TextMessageProperties &)> &change)
{
    TextMessageProperties properties = textMessage.properties();
    change(properties);
    textMessage.setProperties(properties);
}

// The properties an author's client sends with a message, with what only the server may record.
TextMessageProperties forgedProperties()
{
    TextMessageProperties properties;
    properties.m_priority = TextMessagePriority::Critical;
    properties.m_issueType = IssueType::Epic;
    properties.m_issueStatus = IssueStatus::InProgress;
    properties.m_issueAssignees = {W::kCarol, W::kAlice};
    properties.m_dateTimeDuration = DateTimeDuration(W::kNow + 5000, 60000);
    properties.m_repliedToTextMessageId = W::kSecondMessage;
    // Differs clearly from W::kNow: an update must store W::kNow in its place, while a create is
    // expected to keep the 5.
    properties.m_lastEditedUtcMillis = 5;
    properties.m_textMessageReadTimestamps = readBy(W::kCarol, W::kNow - 1);
    properties.m_userReactions.setUserReaction(W::kCarol, QStringLiteral("🔥"), W::kNow - 1);
    return properties;
}

struct PropertyCase
{
    const char *name;
    // A factory and not a finished message, because the two tests need different ids, and because
    // ValuesIn copies the rows, which a unique_ptr member would forbid.
    std::function<std::unique_ptr<NetworkMessage>(qint32 requestId, qint64 textMessageId)> request;
    int responseType;
    // The wording differs between handlers: the assignee, reaction and update answers end the
    // not-found text with a full stop, the other rows do not.
    bool notFoundTextHasFullStop;
    // True where the request counts as an edit: the modification time becomes W::kNow and the
    // sender the only reader. Only the reaction row leaves it false.
    bool marksEdited;
    // Applies to the message as stored before what the request must change, at the server's now.
    std::function<void(TextMessage &textMessage)> change;
};

// Request is named by the caller while Values are deduced, so a bare braced list would not
// compile; that is why the assignee row spells out its list type.
template<class Request, class... Values>
std::function<std::unique_ptr<NetworkMessage>(qint32, qint64)> requestOf(Values... values)
{
    // Captures by value, because the lambda stays in the table long after the parameters of
    // requestOf are gone.
    return [=](qint32 requestId, qint64 textMessageId) {
        return std::make_unique<Request>(requestId, textMessageId, values...);
    };
}

const PropertyCase kPropertyCases[] = {
    {"Priority", requestOf<SetTextMessagePriorityRequest>(TextMessagePriority(TextMessagePriority::Blocker)),
     Type::SetTextMessagePriorityResponse, false, true,
     [](TextMessage &m) { changeProperties(m, [](auto &p) { p.m_priority = TextMessagePriority::Blocker; }); }},
    {"TypeIssueAssignsTheSender", requestOf<SetTextMessageTypeRequest>(TextMessageType(TextMessageType::Issue)),
     Type::SetTextMessageTypeResponse, false, true,
     [](TextMessage &m) {
         // Turning a message into an issue is expected to set the whole assignee list to the
         // sender, here Alice.
         m.setTextMessageType(TextMessageType::Issue);
         changeProperties(m, [](auto &p) { p.m_issueAssignees = {W::kAlice}; });
     }},
    {"TypeMeetingStartsHalfAnHourNow", requestOf<SetTextMessageTypeRequest>(TextMessageType(TextMessageType::Meeting)),
     Type::SetTextMessageTypeResponse, false, true,
     [](TextMessage &m) {
         // The change of type alone is expected to supply a time span, from W::kNow for 1800000
         // ms, which is 30 * 60 * 1000.
         m.setTextMessageType(TextMessageType::Meeting);
         changeProperties(m, [](auto &p) { p.m_dateTimeDuration = DateTimeDuration(W::kNow, 1800000); });
     }},
    {"TypeRegularKeepsTheRest", requestOf<SetTextMessageTypeRequest>(TextMessageType(TextMessageType::Regular)),
     Type::SetTextMessageTypeResponse, false, true, [](TextMessage &) {}},
    {"IssueType", requestOf<SetIssueTypeRequest>(IssueType(IssueType::Bug)), Type::SetIssueTypeResponse, false, true,
     [](TextMessage &m) { changeProperties(m, [](auto &p) { p.m_issueType = IssueType::Bug; }); }},
    {"IssueStatus", requestOf<SetIssueStatusRequest>(IssueStatus(IssueStatus::Done)), Type::SetIssueStatusResponse,
     false, true, [](TextMessage &m) { changeProperties(m, [](auto &p) { p.m_issueStatus = IssueStatus::Done; }); }},
    {"Meeting", requestOf<SetMeetingDateTimeDurationRequest>(DateTimeDuration(W::kNow + 3600000, 900000)),
     Type::SetMeetingDateTimeDurationResponse, false, true,
     [](TextMessage &m) {
         changeProperties(m, [](auto &p) { p.m_dateTimeDuration = DateTimeDuration(W::kNow + 3600000, 900000); });
     }},
    // In the order received, each assignee once.
    {"AssigneesInTheirOrderOnce", requestOf<SetIssueAssigneesRequest>(QList<qint64>{W::kCarol, W::kAlice, W::kCarol}),
     Type::SetIssueAssigneesResponse, true, true,
     [](TextMessage &m) { changeProperties(m, [](auto &p) { p.m_issueAssignees = {W::kCarol, W::kAlice}; }); }},
    {"ReactionKeepsTheReaders", requestOf<SetTextMessageUserReactionRequest>(QStringLiteral("🎉")),
     Type::SetTextMessageUserReactionResponse, true, false,
     [](TextMessage &m) {
         changeProperties(m, [](auto &p) {
             p.m_userReactions.setUserReaction(W::kAlice, QStringLiteral("🎉"), W::kNow);
         });
         // Set here because marksEdited is false for this row: a reaction moves the modification
         // time but leaves the earlier readers in place.
         m.setLastModifiedUtcMillis(W::kNow);
     }},
    {"UpdateKeepsTheReactions",
     requestOf<UpdateTextMessageRequest>(TextMessageType(TextMessageType::Issue),
                                         TextMarkupType(TextMarkupType::TextMarkdown), QStringLiteral("edited"),
                                         forgedProperties().toByteArray()),
     Type::UpdateTextMessageResponse, true, true,
     [](TextMessage &m) {
         m.setTextMessageType(TextMessageType::Issue);
         m.setTextMarkupType(TextMarkupType::TextMarkdown);
         m.setText(QStringLiteral("edited"));
         changeProperties(m, [](TextMessageProperties &p) {
             // Copied field by field and not as a whole, since reactions and read times must not
             // come from the client. Carol's forged entries are therefore not carried into the
             // expectation.
             const TextMessageProperties sent = forgedProperties();
             p.m_priority = sent.m_priority;
             p.m_issueType = sent.m_issueType;
             p.m_issueStatus = sent.m_issueStatus;
             p.m_issueAssignees = sent.m_issueAssignees;
             p.m_dateTimeDuration = sent.m_dateTimeDuration;
             p.m_repliedToTextMessageId = sent.m_repliedToTextMessageId;
             // Only this row expects a new edit time; the single-property rows leave
             // m_lastEditedUtcMillis as stored, although they move the modification time.
             p.m_lastEditedUtcMillis = W::kNow;
         });
     }},
};

class TextMessagePropertyTest : public testing::TestWithParam<PropertyCase>
{
protected:
    TextMessageWorld m_world;
};

// The old message must be read before the request is sent. The expectation is then completed from
// that earlier copy, so a field the handler changes without need shows up as a difference.
TEST_P(TextMessagePropertyTest, ChangesTheFoundMessageAndMarksItAsTheRowSays)
{
    ASSERT_TRUE(m_world.isValid());
    m_world.grantEverything();
    const PropertyCase &row = GetParam();
    TextMessage expected = m_world.textMessage(W::kMessage);

    // The temporary request lives until the end of this full expression, so the reference passed
    // on stays valid during the whole exchange.
    const ProcessingAnswer answer = ProcessingAnswer::of(m_world.request(*row.request(77, W::kMessage)));

    EXPECT_EQ(answer, (ProcessingAnswer{row.responseType, QString(), 77}));
    // In TypeRegularKeepsTheRest this does nothing, which fits only a seeded message that is
    // Regular already. Setting the current value still counts as an edit and gets the marks below.
    row.change(expected);
    if (row.marksEdited) {
        expected.setLastModifiedUtcMillis(W::kNow);
        // The map is replaced, not extended: whoever read the earlier content no longer counts,
        // and the sender has read it as of W::kNow.
        changeProperties(expected, [](auto &p) { p.m_textMessageReadTimestamps = readBy(W::kAlice, W::kNow); });
    }
    EXPECT_EQ(m_world.textMessage(W::kMessage), expected);
    EXPECT_EQ(m_world.takeEngineEvents(), QStringList{QStringLiteral("TextMessagesUpdatedEngineEvent")});
}

// An unknown id is still answered with the request's own response type and request id. Rights are
// granted first, so that a denied permission is not what stops the request.
TEST_P(TextMessagePropertyTest, AMissingMessageIsNamedAndNothingChanges)
{
    ASSERT_TRUE(m_world.isValid());
    m_world.grantEverything();
    const PropertyCase &row = GetParam();
    const QString before = m_world.fixture().snapshot();

    const ProcessingAnswer answer = ProcessingAnswer::of(m_world.request(*row.request(78, W::kMissingMessage)));

    const QString text = row.notFoundTextHasFullStop ? QStringLiteral("TextMessage not found by textMessageId=4242.")
                                                     : QStringLiteral("TextMessage not found by textMessageId=4242");
    EXPECT_EQ(answer, (ProcessingAnswer{row.responseType, text, 78}));
    EXPECT_EQ(m_world.fixture().snapshot(), before);
    EXPECT_TRUE(m_world.takeEngineEvents().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, TextMessagePropertyTest, testing::ValuesIn(kPropertyCases), rowName<PropertyCase>);

class TextMessageRequestHandlersTest : public testing::Test
{
protected:
    TextMessageWorld m_world;
};

TEST_F(TextMessageRequestHandlersTest, UpdateAnswersTheIdOfTheMessage)
{
    ASSERT_TRUE(m_world.isValid());
    const std::unique_ptr<UpdateTextMessageResponse> response =
        m_world.response<UpdateTextMessageResponse>(UpdateTextMessageRequest(
            5, W::kMessage, TextMessageType::Regular, TextMarkupType::TextPlain, QStringLiteral("x"), QByteArray()));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->error(), ResponseError());
    EXPECT_EQ(response->updatedTextMessageId(), W::kMessage);
}

TEST_F(TextMessageRequestHandlersTest, CreateDropsTheReactionsAndReadersTheClientSent)
{
    ASSERT_TRUE(m_world.isValid());
    // The creation time is compared with the system clock and not with W::kNow, so the clock is
    // read before and after the request, and the stored time must lie between.
    const qint64 earliest = QDateTime::currentMSecsSinceEpoch();
    const std::unique_ptr<CreateTextMessageResponse> response =
        m_world.response<CreateTextMessageResponse>(CreateTextMessageRequest(
            6, W::kRoom, 0, TextMessageType::Issue, TextMarkupType::TextMarkdown, QStringLiteral("hello"),
            forgedProperties().toByteArray()));
    const qint64 latest = QDateTime::currentMSecsSinceEpoch();

    ASSERT_TRUE(response);
    EXPECT_EQ(response->error(), ResponseError());
    const TextMessage created = m_world.textMessage(response->createdTextMessageId());
    ASSERT_FALSE(created.isNull());
    EXPECT_EQ(created.userId(), W::kAlice);
    EXPECT_EQ(created.roomId(), W::kRoom);
    EXPECT_EQ(created.text(), QStringLiteral("hello"));
    EXPECT_EQ(created.textMessageType(), TextMessageType(TextMessageType::Issue));
    EXPECT_GE(created.createdUtcMillis(), earliest);
    EXPECT_LE(created.createdUtcMillis(), latest);
    // Starts from what was sent and swaps two fields: no reactions, and Alice as sole reader at
    // the exact creation time. The rest must survive, including the assignees Carol and Alice, who
    // are not reduced to the sender for an issue.
    TextMessageProperties expected = forgedProperties();
    expected.m_userReactions = TextMessageUserReactions();
    expected.m_textMessageReadTimestamps = readBy(W::kAlice, created.createdUtcMillis());
    EXPECT_EQ(created.properties(), expected);
    EXPECT_EQ(m_world.takeEngineEvents(), QStringList{QStringLiteral("TextMessagesCreatedEngineEvent")});
}

TEST_F(TextMessageRequestHandlersTest, DeleteAndBroadcastAlwaysAnswerNoError)
{
    ASSERT_TRUE(m_world.isValid());
    m_world.grantEverything();

    EXPECT_EQ(ProcessingAnswer::of(m_world.request(DeleteTextMessageRequest(7, W::kSecondMessage))),
              (ProcessingAnswer{Type::DeleteTextMessageResponse, QString(), 7}));
    EXPECT_TRUE(m_world.textMessage(W::kSecondMessage).isNull());
    // Also clears the events of this deletion, which would otherwise make the emptiness check at
    // the end fail.
    EXPECT_FALSE(m_world.takeEngineEvents().isEmpty());

    // Taken after the successful deletion, so the comparison below covers the missing id and the
    // broadcast together: both are answered without error, yet neither changes what is stored.
    const QString before = m_world.fixture().snapshot();
    EXPECT_EQ(ProcessingAnswer::of(m_world.request(DeleteTextMessageRequest(8, W::kMissingMessage))),
              (ProcessingAnswer{Type::DeleteTextMessageResponse, QString(), 8}));
    EXPECT_EQ(ProcessingAnswer::of(m_world.request(BroadcastTextMessageRequest(
                  9, TextMessageBroadcastRecipients({W::kBob}, false, {}, false), TextMessageType::Regular,
                  TextMarkupType::TextPlain, QStringLiteral("to all"), QByteArray()))),
              (ProcessingAnswer{Type::BroadcastTextMessageResponse, QString(), 9}));
    EXPECT_EQ(m_world.fixture().snapshot(), before);
    EXPECT_TRUE(m_world.takeEngineEvents().isEmpty());
    EXPECT_TRUE(m_world.fixture().receivesNothingElse(*m_world.alice().peer));
}

// Lowest read time that gets stored; smaller values, 0 included, are raised to it. The upper bound
// is W::kNow.
constexpr qint64 kFloor = 1658610000000;

// The two lists belong together by position: a time applies to the id at the same index. An empty
// time list means now for all ids, while two times for three ids change nothing.
struct ReadMarkerCase
{
    const char *name;
    QList<qint64> textMessageIds;
    QList<qint64> readTimestamps;
    // Alice's read times afterwards; nothing for a request that changes nothing.
    std::optional<QMap<qint64, qint64>> aliceReadTimes;
    // Entries dropped as missing or foreign, in the one Warning.
    int dropped = 0;
    // The protocol's reader drops the frame unanswered; the handler is reached only as the factory makes it.
    bool readerRefuses = false;
};

// Times are bounded entry by entry: W::kNow + 5000 is stored as W::kNow, kFloor - 1 as kFloor, and
// kFloor + 1234 unchanged. In the duplicate row kFloor + 20 is followed by kFloor + 10 for the
// same id, and the later entry wins although it is smaller.
const ReadMarkerCase kReadMarkerCases[] = {
    {"NoTimesMarksEveryIdNow", {W::kMessage, W::kSecondMessage}, {},
     {{{W::kMessage, W::kNow}, {W::kSecondMessage, W::kNow}}}},
    {"AFutureTimeBecomesNow", {W::kMessage}, {W::kNow + 5000}, {{{W::kMessage, W::kNow}}}},
    {"ZeroBecomesTheFloor", {W::kMessage}, {0}, {{{W::kMessage, kFloor}}}},
    {"BelowTheFloorBecomesTheFloor", {W::kMessage}, {kFloor - 1}, {{{W::kMessage, kFloor}}}},
    {"TheFloorStays", {W::kMessage}, {kFloor}, {{{W::kMessage, kFloor}}}},
    {"ATimeInRangeStays", {W::kMessage, W::kSecondMessage}, {kFloor + 1234, W::kNow},
     {{{W::kMessage, kFloor + 1234}, {W::kSecondMessage, W::kNow}}}},
    {"TheLaterDuplicateWins", {W::kMessage, W::kMessage}, {kFloor + 20, kFloor + 10}, {{{W::kMessage, kFloor + 10}}}},
    {"TwoTimesForThreeIdsChangeNothing", {W::kMessage, W::kSecondMessage, W::kMessage}, {kFloor, kFloor}, std::nullopt,
     0, true},
    {"ForeignAndMissingIdsAreDropped", {W::kCarolsMessage, W::kMessage, W::kMissingMessage}, {},
     {{{W::kMessage, W::kNow}}}, 2},
    {"OnlyForeignIdsStoreNothing", {W::kCarolsMessage}, {}, std::nullopt, 1},
};

class SetTextMessagesReadTimestampsTest : public testing::TestWithParam<ReadMarkerCase>
{
protected:
    TextMessageWorld m_world;
};

TEST_P(SetTextMessagesReadTimestampsTest, StoresTheSendersBoundedTimesOnHisMessagesOnly)
{
    ASSERT_TRUE(m_world.isValid());
    const ReadMarkerCase &row = GetParam();
    const QString before = m_world.fixture().snapshot();
    const TextMessage carolsBefore = m_world.textMessage(W::kCarolsMessage);
    const SetTextMessagesReadTimestampsRequest request(31, row.textMessageIds, row.readTimestamps);
    // The frame goes out first to show that the connection stays silent; then runAsWebApi takes
    // the same request past the frame reader to the handler. That one must answer without error
    // and still store nothing, so it cannot rely on the reader's refusal.
    if (row.readerRefuses) {
        m_world.alice().peer->sendFrame(request.toByteArray(false));
        EXPECT_TRUE(m_world.fixture().receivesNothingElse(*m_world.alice().peer));
        EXPECT_EQ(ProcessingAnswer::of(std::unique_ptr<NetworkMessage>(m_world.runAsWebApi(request))),
                  (ProcessingAnswer{Type::SetTextMessagesReadTimestampsResponse, QString(), 31}));
        EXPECT_EQ(m_world.fixture().snapshot(), before);
        EXPECT_TRUE(m_world.takeEngineEvents().isEmpty());
        return;
    }
    LogCapture log;

    const ProcessingAnswer answer = ProcessingAnswer::of(m_world.request(request));

    EXPECT_EQ(answer, (ProcessingAnswer{Type::SetTextMessagesReadTimestampsResponse, QString(), 31}));
    if (row.aliceReadTimes) {
        for (auto it = row.aliceReadTimes->cbegin(); it != row.aliceReadTimes->cend(); ++it) {
            const TextMessageReadTimestamps readers =
                m_world.textMessage(it.key()).properties().m_textMessageReadTimestamps;
            // The default of -1 cannot equal an expected time, which is at least kFloor, so a
            // missing entry fails too.
            EXPECT_EQ(readers.value(W::kAlice, -1), it.value()) << it.key();
        }
        EXPECT_EQ(m_world.takeEngineEvents(), QStringList{QStringLiteral("TextMessagesUpdatedEngineEvent")});
    } else {
        EXPECT_EQ(m_world.fixture().snapshot(), before);
        EXPECT_TRUE(m_world.takeEngineEvents().isEmpty());
    }
    EXPECT_EQ(m_world.textMessage(W::kCarolsMessage), carolsBefore);
    EXPECT_EQ(log.count(QtCriticalMsg), 0) << log.texts().join(u'\n').toStdString();
    // Dropped entries are summed in one line: Carol's message and the missing id in one request
    // give a single warning with 2. Without drops the text begins with 0 and must not occur.
    const QString warning = QString::number(row.dropped)
                            + QStringLiteral(" read times of missing or foreign TextMessages were not stored.");
    EXPECT_EQ(log.texts(QtWarningMsg).count(warning), row.dropped > 0 ? 1 : 0)
        << log.texts().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, SetTextMessagesReadTimestampsTest, testing::ValuesIn(kReadMarkerCases),
                         rowName<ReadMarkerCase>);

struct DenialCase
{
    const char *name;
    // Who sends it: a member of no room of the message, or Bob without the right to react.
    qint64 senderUserId;
    std::function<std::unique_ptr<NetworkMessage>()> request;
    QString denial;
};

// The room requests name the missing relation, with 13 for Carol and 21 for the room, while
// reactions get the bare text. In the reply row Bob is a member of the room, so it is the parent,
// Carol's message, that gets him refused.
const DenialCase kDenialCases[] = {
    {"PagesOfAForeignRoom", W::kCarol, [] { return std::make_unique<TextMessagePagesRequest>(41, W::kRoom, 2); },
     QStringLiteral("Permission denied: UserToRoomRelation not found by userId=13 and roomId=21.")},
    {"LastModifiedOfAForeignRoom", W::kCarol,
     [] { return std::make_unique<TextMessageIdToLastModifiedRequest>(42, W::kRoom, EntityIdRange(0, 1000)); },
     QStringLiteral("Permission denied: UserToRoomRelation not found by userId=13 and roomId=21.")},
    {"ReactionInAForeignRoom", W::kCarol,
     [] { return std::make_unique<SetTextMessageUserReactionRequest>(43, W::kMessage, QStringLiteral("+")); },
     QStringLiteral("Permission denied.")},
    {"ReactionWithoutTheRight", W::kBob,
     [] { return std::make_unique<SetTextMessageUserReactionRequest>(44, W::kMessage, QStringLiteral("+")); },
     QStringLiteral("Permission denied.")},
    {"ReplyUnderAForeignParent", W::kBob,
     [] {
         return std::make_unique<CreateTextMessageRequest>(45, W::kRoom, W::kCarolsMessage, TextMessageType::Regular,
                                                           TextMarkupType::TextPlain, QStringLiteral("hi"),
                                                           QByteArray());
     },
     QStringLiteral("Permission denied: Parent text message must be a top-level message of the same room.")},
};

class TextMessageDenialTest : public testing::TestWithParam<DenialCase>
{
protected:
    TextMessageWorld m_world;
};

TEST_P(TextMessageDenialTest, TheCheckersRefusalChangesNothing)
{
    ASSERT_TRUE(m_world.isValid());
    const DenialCase &row = GetParam();
    // Applied in all rows, although only ReactionWithoutTheRight depends on it. Bob stays a member
    // and loses just this right, so his refusal does not come from a missing membership.
    PermissionFixtureBuilder::MemberOptions noReactions;
    noReactions.personalRoomPermissions.m_canReactToTextMessagesWithEmojiInMainThread = PermissionState::Denied;
    m_world.data().setMembership(W::kBob, W::kRoom, noReactions);
    ProcessingClient sender = m_world.fixture().connectAs(row.senderUserId);
    ASSERT_TRUE(sender.session);
    // Throws away events that the membership change and the login may have raised, so that those
    // found afterwards belong to the refused request.
    m_world.takeEngineEvents();
    const QString before = m_world.fixture().snapshot();
    const std::unique_ptr<NetworkMessage> request = row.request();

    const ProcessingAnswer answer = ProcessingAnswer::of(m_world.answerTo(*sender.peer, *request));

    EXPECT_EQ(answer.text, row.denial);
    EXPECT_EQ(m_world.fixture().snapshot(), before);
    EXPECT_TRUE(m_world.takeEngineEvents().isEmpty());
    EXPECT_TRUE(m_world.fixture().receivesNothingElse(*sender.peer));
}

INSTANTIATE_TEST_SUITE_P(Cases, TextMessageDenialTest, testing::ValuesIn(kDenialCases), rowName<DenialCase>);

TEST_F(TextMessageRequestHandlersTest, ARequestBeforeLoginIsRefusedAndStoresNothing)
{
    ASSERT_TRUE(m_world.isValid());
    ProcessingClient stranger = m_world.fixture().connect();
    ASSERT_TRUE(stranger.peer);
    const QString before = m_world.fixture().snapshot();
    const CreateTextMessageRequest request(46, W::kRoom, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                                           QStringLiteral("hi"), QByteArray());

    const ProcessingAnswer answer = ProcessingAnswer::of(m_world.answerTo(*stranger.peer, request));

    // The refusal arrives as a ServerErrorEvent and not as a CreateTextMessageResponse. Only the
    // start of its text is compared, so the remainder may change without breaking the test.
    EXPECT_EQ(answer.type, Type::ServerErrorEvent);
    EXPECT_TRUE(answer.text.startsWith(QStringLiteral("You need to login first"))) << answer;
    EXPECT_EQ(m_world.fixture().snapshot(), before);
    EXPECT_TRUE(m_world.takeEngineEvents().isEmpty());
}

} // namespace
