/*
 * Checks how text message and attachment requests and responses are read from item lists, written
 * back and printed as debug text. Small helpers build the expected item lists, and the tables and
 * tests compare them with real messages, so the item order in a helper is the wire order being
 * tested. Read rows go through MessageReadTest and text rows through MessageTextTest, while the
 * write tests call toArgs() directly and compare bytes. A separate suite checks how a clear
 * history request turns an age or a range into creation times.
 */
#include "messages/text_messages/BroadcastTextMessageRequest.h"
#include "messages/text_messages/ClearChatHistoryRequest.h"
#include "messages/text_messages/CreateAttachmentRequest.h"
#include "messages/text_messages/CreateAttachmentResponse.h"
#include "messages/text_messages/CreateTextMessageRequest.h"
#include "messages/text_messages/DeleteAttachmentRequest.h"
#include "messages/text_messages/DeleteTextMessageRequest.h"
#include "messages/text_messages/DeleteTextMessageResponse.h"
#include "messages/text_messages/MoveAttachmentToAnotherTextMessageRequest.h"
#include "messages/text_messages/RenameAttachmentRequest.h"
#include "messages/text_messages/SendNudgeRequest.h"
#include "messages/text_messages/SetIssueAssigneesRequest.h"
#include "messages/text_messages/SetTextMessagesReadTimestampsRequest.h"
#include "messages/text_messages/SetTextMessagesReadTimestampsResponse.h"
#include "messages/text_messages/UpdateTextMessageRequest.h"

#include "impl/AttachmentSerializer.h"

#include "EntitySerializerTestSupport.h"
#include "LogCapture.h"
#include "MessageReadCase.h"

#include <QDateTime>

#include <limits>

using namespace client_server_protocol;

namespace {

const QByteArray properties = QByteArray::fromHex("0102ff");
constexpr qint64 dayInMillis = 86400000;
// The two ends of the 64-bit range test the subtraction of an age from the clock. Taking
// smallestAge away from a clock value of zero or more passes the largest qint64, while taking
// largestAge away passes the smallest one only when the clock is below -1.
constexpr qint64 smallestAge = std::numeric_limits<qint64>::min();
constexpr qint64 largestAge = std::numeric_limits<qint64>::max();

// Items of a CreateTextMessageRequest in wire order: request id, room id, parent message id, type,
// markup, text and properties. Type and markup stay raw numbers, so a row can send a value that
// has no enumerator, such as 7 or 9. Their widths differ, int16 for the type and int8 for the
// markup, and a wrong width is refused by the reader.
ArgList textMessageItems(qint16 type, qint8 markup)
{
    return Items().int32(3).int64(12).int64(0).int16(type).int8(markup).string("hi").bytes(properties);
}

const TextMessageBroadcastRecipients someRecipients({7, 8}, false, {}, true);

// The recipients are one byte array nested in the message, so a row can pass empty or undecodable
// bytes without changing the outer items. The numbers 256 and 2 have to match Issue and TextHtml
// in broadcastTo(), because rows compare the message read from these items with the one built
// there.
ArgList broadcastItems(const QByteArray &recipients)
{
    return Items().int32(3).bytes(recipients).int16(256).int8(2).string("hi").bytes(properties);
}

BroadcastTextMessageRequest broadcastTo(const TextMessageBroadcastRecipients &recipients)
{
    return BroadcastTextMessageRequest(3, recipients, TextMessageType::Issue, TextMarkupType::TextHtml,
                                       QStringLiteral("hi"), properties);
}

// The age item also selects the form of the request. With -1 the last two items are read as the
// range. With 0 or more they are ignored, as in the row that sends one day together with 5 and 6.
// With anything lower the whole request is refused.
ArgList clearHistoryItems(qint64 age, qint64 start, qint64 end)
{
    return Items().int32(9).int64(12).int64(age).int64(start).int64(end);
}

// This sample and the two byte arrays below are initialised in the order they are declared, so the
// sample has to stay above its bytes and the bytes above the cut copy.
const Attachment createdAttachment = entity_samples::attachment(50);
const QByteArray createdAttachmentBytes = AttachmentSerializer::toByteArray(createdAttachment);
// The attachment cut before its last item.
const QByteArray cutAttachmentBytes = firstItems(createdAttachmentBytes, 9).toByteArray();

// A row gives the items, the message they must be read as and the log lines expected on the way.
// An unknown enum number is replaced and logged but the message is kept: type 7 becomes Regular
// and markup 9 becomes TextPlain. A required item that is missing or has the wrong type refuses
// the whole message, so the row expects a default constructed one. The read times may be left out
// or empty, otherwise there must be one for each id, so three ids with two times are refused.
INSTANTIATE_TEST_SUITE_P(TextAndAttachment, MessageReadTest, testing::Values(
    readCase("TextMessage", textMessageItems(qint16(256), qint8(3)),
             CreateTextMessageRequest(3, 12, 0, TextMessageType::Issue, TextMarkupType::TextMarkdown,
                                      QStringLiteral("hi"), properties)),
    readCase("UnknownTypeAndMarkupBecomeRegularPlainText", textMessageItems(qint16(7), qint8(9)),
             CreateTextMessageRequest(3, 12, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                                      QStringLiteral("hi"), properties),
             {"Unexpected value: 7", "Unexpected value: 9"}),
    readCase("MarkupOfAnotherType",
             Items().int32(3).int64(12).int64(0).int16(0).int16(1).string("hi").bytes(properties),
             CreateTextMessageRequest(), {wrongArgs}),
    readCase("PropertiesMissing", Items().int32(3).int64(12).int64(0).int16(0).int8(1).string("hi"),
             CreateTextMessageRequest(), {wrongArgs}),
    readCase("UpdatedTextMessage",
             Items().int32(3).int64(40).int16(512).int8(5).string("x").bytes(QByteArray()),
             UpdateTextMessageRequest(3, 40, TextMessageType::Meeting, TextMarkupType::TextLatex,
                                      QStringLiteral("x"), QByteArray())),
    readCase("UpdateTypeOfAnotherType", Items().int32(3).int64(40).int32(512).int8(5).string("x").bytes(QByteArray()),
             UpdateTextMessageRequest(), {wrongArgs}),
    readCase("BroadcastRecipients", broadcastItems(someRecipients.toByteArray()), broadcastTo(someRecipients)),
    readCase("BroadcastRecipientsEmptyAreNull", broadcastItems(QByteArray()),
             broadcastTo(TextMessageBroadcastRecipients())),
    readCase("BroadcastRecipientsThatDoNotDecodeAreNull", broadcastItems(QByteArray::fromHex("ff")),
             broadcastTo(TextMessageBroadcastRecipients()), {"\"Cannot create ArgList from QByteArray\""}),
    readCase("BroadcastRecipientsOfAnotherType",
             Items().int32(3).string("x").int16(256).int8(2).string("hi").bytes(properties),
             BroadcastTextMessageRequest(), {wrongArgs}),
    readCase("BroadcastPropertiesMissing", Items().int32(3).bytes(QByteArray()).int16(256).int8(2).string("hi"),
             BroadcastTextMessageRequest(), {wrongArgs}),
    readCase("ReadIdsWithoutTimes", Items().int32(3).int64s({1, 2}),
             SetTextMessagesReadTimestampsRequest(3, {1, 2}, {})),
    readCase("ReadIdsWithEmptyTimes", Items().int32(3).int64s({1, 2, 3}).int64s({}),
             SetTextMessagesReadTimestampsRequest(3, {1, 2, 3}, {})),
    readCase("ReadIdsWithOneTimeEach", Items().int32(3).int64s({1, 2}).int64s({10, 20}),
             SetTextMessagesReadTimestampsRequest(3, {1, 2}, {10, 20})),
    readCase("ReadTimesOfAnotherType", Items().int32(3).int64s({1, 2}).int64(10),
             SetTextMessagesReadTimestampsRequest(), {wrongArgs}),
    readCase("ReadTimesOfAnotherLength", Items().int32(3).int64s({1, 2, 3}).int64s({10, 20}),
             SetTextMessagesReadTimestampsRequest(), {"Wrong readTimestamps size"}),
    readCase("ReadIdsMissing", Items().int32(3), SetTextMessagesReadTimestampsRequest(), {wrongArgs}),
    readCase("ClearByRangeOfZeroLength", clearHistoryItems(-1, 0, 0),
             ClearChatHistoryRequest(9, 12, TimeRange(0, 0))),
    readCase("ClearByAgeIgnoresTheRangeItems", clearHistoryItems(dayInMillis, 5, 6),
             ClearChatHistoryRequest(9, 12, dayInMillis)),
    readCase("ClearByAgeZero", clearHistoryItems(0, 0, 0), ClearChatHistoryRequest(9, 12, qint64(0))),
    readCase("ClearByAgeBelowMinusOne", clearHistoryItems(-5, 0, 0), ClearChatHistoryRequest(), {wrongArgs}),
    readCase("ClearByTheSmallestAge", clearHistoryItems(smallestAge, 0, 0), ClearChatHistoryRequest(), {wrongArgs}),
    readCase("ClearWithoutRangeEnd", Items().int32(9).int64(12).int64(-1).int64(0),
             ClearChatHistoryRequest(), {wrongArgs}),
    readCase("AttachmentIdsInWireOrder", Items().int32(3).int64(5).int64(9).string("a.txt").int64(4),
             CreateAttachmentRequest(3, 5, 9, QStringLiteral("a.txt"), 4)),
    readCase("AttachmentSizeMissing", Items().int32(3).int64(5).int64(9).string("a.txt"),
             CreateAttachmentRequest(), {wrongArgs}),
    readCase("CreatedAttachment", Items().int32(3).bytes(noErrorBytes).bytes(createdAttachmentBytes),
             CreateAttachmentResponse(3, createdAttachment)),
    readCase("CreatedAttachmentDropsTheErrorSlot",
             Items().int32(3).bytes(ResponseError::commonError(QStringLiteral("Disk full")).toByteArray())
                 .bytes(createdAttachmentBytes),
             CreateAttachmentResponse(3, createdAttachment)),
    readCase("CreatedAttachmentEmptyIsTheNullAttachment", Items().int32(3).bytes(noErrorBytes).bytes(QByteArray()),
             CreateAttachmentResponse(3, Attachment())),
    readCase("CreatedAttachmentThatDoesNotDecode", Items().int32(3).bytes(noErrorBytes).bytes(cutAttachmentBytes),
             CreateAttachmentResponse(), {"\"Cannot read qint64 by index 9\"", wrongArgs}),
    readCase("CreatedAttachmentMissing", Items().int32(3).bytes(noErrorBytes), CreateAttachmentResponse(), {wrongArgs}),
    readCase("CreatedAttachmentOfAnotherType", Items().int32(3).bytes(noErrorBytes).string("a.txt"),
             CreateAttachmentResponse(), {wrongArgs}),
    readCase("MoveWithoutTarget", Items().int32(3).int64(50), MoveAttachmentToAnotherTextMessageRequest(), {wrongArgs}),
    readCase("Move", Items().int32(3).int64(50).int64(41), MoveAttachmentToAnotherTextMessageRequest(3, 50, 41)),
    readCase("RenameWithoutName", Items().int32(3).int64(50), RenameAttachmentRequest(), {wrongArgs}),
    readCase("Nudge", Items().int32(3).int64(12).int64s({7, 8}), SendNudgeRequest(3, 12, {7, 8})),
    readCase("AssigneesOfAnotherType", Items().int32(3).int64(40).int64(7), SetIssueAssigneesRequest(), {wrongArgs}),
    readCase("ErrorOnlyResponse", Items().int32(3).bytes(noErrorBytes), DeleteTextMessageResponse(3, ResponseError())),
    readCase("ErrorOnlyResponseWithoutError", Items().int32(3), SetTextMessagesReadTimestampsResponse(), {wrongArgs})),
    rowName<MessageReadCase>);

// Null recipients have no marker of their own on the wire. They travel as a byte array of length
// zero, which the read table turns back into null recipients, so both directions have to keep that
// meaning.
TEST(TextAndAttachmentMessageWriteTest, NullRecipientsAreWrittenEmpty)
{
    EXPECT_EQ(broadcastTo(TextMessageBroadcastRecipients()).toArgs().toByteArray(),
              broadcastItems(QByteArray()).toByteArray());
    EXPECT_TRUE(BroadcastTextMessageRequest().recipients().isNull());
}

// Reading accepts a request that ends after the ids, yet writing adds the times item even when
// there are none, here as an empty list after the single id 1.
TEST(TextAndAttachmentMessageWriteTest, ReadTimesAreAlwaysWritten)
{
    EXPECT_EQ(SetTextMessagesReadTimestampsRequest(3, {1}, {}).toArgs().toByteArray(),
              Items().int32(3).int64s({1}).int64s({}).args().toByteArray());
}

// The two forms of the request share one layout, so the unused part gets a filler. An age is
// written with the range 0 and 0, and a range is written with the age -1, which tells the reader
// to use the last two items.
TEST(TextAndAttachmentMessageWriteTest, ClearByAgeWritesAnEmptyRange)
{
    EXPECT_EQ(ClearChatHistoryRequest(9, 12, dayInMillis).toArgs().toByteArray(),
              clearHistoryItems(dayInMillis, 0, 0).toByteArray());
    // The range runs backwards from 30 to 20 and is expected on the wire in that order, so the
    // constructor and toArgs() must neither sort nor refuse it.
    EXPECT_EQ(ClearChatHistoryRequest(9, 12, TimeRange(30, 20)).toArgs().toByteArray(),
              clearHistoryItems(-1, 30, 20).toByteArray());
}

// An attachment response carries no error of its own: the constructor takes none, error() equals a
// default ResponseError, and the slot is written with the bytes for no error. The read table shows
// the same from the other side, where a slot filled with the text Disk full is accepted and
// dropped.
TEST(TextAndAttachmentMessageWriteTest, CreatedAttachmentAlwaysWritesAnEmptyErrorSlot)
{
    const CreateAttachmentResponse response(3, createdAttachment);
    EXPECT_EQ(response.error(), ResponseError());
    EXPECT_EQ(response.toArgs().toByteArray(),
              Items().int32(3).bytes(noErrorBytes).bytes(createdAttachmentBytes).args().toByteArray());
    EXPECT_EQ(CreateAttachmentResponse::fromArgs(response.toArgs()).attachment(), createdAttachment);
    EXPECT_TRUE(CreateAttachmentResponse().attachment().isNull());
    // A null response still writes all three items, with request id 0 and an empty attachment
    // item. The reader takes empty attachment bytes as the null attachment, unlike bytes that are
    // cut short, which make it refuse the message.
    EXPECT_EQ(CreateAttachmentResponse().toArgs().toByteArray(),
              Items().int32(0).bytes(noErrorBytes).bytes(QByteArray()).args().toByteArray());
}

// These defaults matter beyond construction, because a refused read hands back a default
// constructed message.
TEST(TextAndAttachmentMessageWriteTest, NullMessagesHoldTheirDefaults)
{
    const ClearChatHistoryRequest clear;
    // The age has to start at -1, since 0 is a real age that clears everything up to the current
    // time.
    EXPECT_EQ(clear.olderThanInMillis(), -1);
    EXPECT_TRUE(clear.topLevelTextMessageCreatedTimeRange().isNull());
    // The null range is written as two zeros, so after the age of -1 the items are the same as for
    // a range from 0 to 0. The two differ in memory but not on the wire.
    EXPECT_EQ(clear.toArgs().toByteArray(), Items().int32(0).int64(0).int64(-1).int64(0).int64(0).args().toByteArray());
    const CreateTextMessageRequest text;
    EXPECT_EQ(text.textMessageType(), TextMessageType::Regular);
    EXPECT_EQ(text.textMarkupType(), TextMarkupType::TextPlain);
    EXPECT_EQ(MoveAttachmentToAnotherTextMessageRequest().toArgs().toByteArray(),
              Items().int32(0).int64(0).int64(0).args().toByteArray());
}

// The clock is passed in, so every row pins the exact range.
constexpr qint64 now = 1700000000000;

// One row of the range suite. An expected TimeRange() stands for no usable answer, and a row pairs
// it with a log line unless the request itself is null. The critical lines are compared as a whole
// list, so an empty one means that the call may log nothing at that level.
struct ClearRangeCase
{
    std::string name;
    ClearChatHistoryRequest request;
    qint64 currentUtcMillis;
    TimeRange expected;
    QStringList criticalLines;
};

class ClearChatHistoryRangeTest : public testing::TestWithParam<ClearRangeCase>
{
};

TEST_P(ClearChatHistoryRangeTest, GivesTheCreationTimesToClear)
{
    // The capture has to exist before the call, since the lines are read from it afterwards. The
    // request in the parameter was built earlier, so anything logged while building it is not
    // counted here.
    LogCapture log;
    const TimeRange range = GetParam().request.toLocalTimeTopLevelTextMessageCreatedTimeRange(GetParam().currentUtcMillis);
    EXPECT_EQ(range, GetParam().expected) << range.toString().toStdString();
    EXPECT_EQ(log.texts(QtCriticalMsg), GetParam().criticalLines);
}

// With an age the range starts at 0 and ends at the clock minus the age. One day gives
// 1700000000000 - 86400000 = 1699913600000, and -5 ends 5 milliseconds after the clock. The
// largest age still fits and puts the end at -9223370336854775807, before the start. The smallest
// age, or the largest with the clock at -10, would overflow, giving a null range and a log line.
// An age of -1 means that no age was given, so without a range the call logs an error, while the
// fully null request stays silent.
INSTANTIATE_TEST_SUITE_P(Requests, ClearChatHistoryRangeTest, testing::Values(
    ClearRangeCase{"ByAgeEndsThatLongAgo", ClearChatHistoryRequest(9, 12, dayInMillis), now,
                   TimeRange(0, now - dayInMillis), {}},
    ClearRangeCase{"ByAgeZeroEndsNow", ClearChatHistoryRequest(9, 12, qint64(0)), now, TimeRange(0, now), {}},
    ClearRangeCase{"NegativeAgeEndsInTheFuture", ClearChatHistoryRequest(9, 12, qint64(-5)), now,
                   TimeRange(0, now + 5), {}},
    ClearRangeCase{"ByAgeReadFromTheWire", ClearChatHistoryRequest::fromArgs(clearHistoryItems(dayInMillis, 0, 0)),
                   now, TimeRange(0, now - dayInMillis), {}},
    ClearRangeCase{"LargestAgeBeforeTheEpoch", ClearChatHistoryRequest(9, 12, largestAge), now,
                   TimeRange(0, now - largestAge), {}},
    ClearRangeCase{"SmallestAgeWouldOverflow", ClearChatHistoryRequest(9, 12, smallestAge), now, TimeRange(),
                   {"Age out of range: -9223372036854775808"}},
    ClearRangeCase{"LargestAgeBeforeANegativeClockWouldOverflow", ClearChatHistoryRequest(9, 12, largestAge), -10,
                   TimeRange(), {"Age out of range: 9223372036854775807"}},
    ClearRangeCase{"ByRangeUnchanged", ClearChatHistoryRequest(9, 12, TimeRange(10, 20)), now, TimeRange(10, 20), {}},
    ClearRangeCase{"ByRangeOfZeroLength", ClearChatHistoryRequest::fromArgs(clearHistoryItems(-1, 0, 0)), now,
                   TimeRange(0, 0), {}},
    ClearRangeCase{"AgeOfMinusOneNamesNoTime", ClearChatHistoryRequest(9, 12, qint64(-1)), now, TimeRange(),
                   {"No source of truth"}},
    ClearRangeCase{"NullRangeNamesNoTime", ClearChatHistoryRequest(9, 12, TimeRange()), now, TimeRange(),
                   {"No source of truth"}},
    ClearRangeCase{"NullRequestIsSilent", ClearChatHistoryRequest(), now, TimeRange(), {}}),
    rowName<ClearRangeCase>);

// Without an argument the function reads the clock itself, so the exact end is not known in
// advance. Reading the clock before and after the call brackets the moment it used, and the end
// must lie between those two values less one day. This counts on the system clock not being set
// back in between.
TEST(ClearChatHistoryRangeClockTest, WithoutAClockTheAgeCountsFromNow)
{
    const ClearChatHistoryRequest request(9, 12, dayInMillis);
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const TimeRange range = request.toLocalTimeTopLevelTextMessageCreatedTimeRange();
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    EXPECT_FALSE(range.isNull());
    EXPECT_EQ(range.from(), 0);
    EXPECT_GE(range.to(), before - dayInMillis);
    EXPECT_LE(range.to(), after - dayInMillis);
}

// A log entry records the file and function where the line was written, so moving this logging
// into a shared helper would make the entry name the helper and fail the test. A null range is
// used because it makes the call log exactly one line.
TEST(ClearChatHistoryRangeClockTest, LogLinesNameTheRequestsOwnFunction)
{
    LogCapture log;
    ClearChatHistoryRequest(9, 12, TimeRange()).toLocalTimeTopLevelTextMessageCreatedTimeRange(now);
    // A failure must end the test here, because first() needs a list that is not empty.
    ASSERT_EQ(log.entries().size(), 1);
    EXPECT_TRUE(log.entries().first().file.endsWith("ClearChatHistoryRequest.cpp"));
    EXPECT_TRUE(log.entries().first().function.contains("ClearChatHistoryRequest::toLocalTimeTopLevelTextMessageCreatedTimeRange"));
}

// The texts are compared in full, so field order, labels and punctuation are part of the check.
// They differ between messages: a new text message labels its properties with length() and an
// updated one with size(), several messages leave the request id out, and the attachment request
// prints text message 9 before room 5 although its constructor takes the room first. Lists are
// spelled out with their QList type because std::make_shared cannot deduce a type from bare
// braces.
INSTANTIATE_TEST_SUITE_P(TextAndAttachment, MessageTextTest, testing::Values(
    MessageTextCase{"TextMessage",
                    std::make_shared<CreateTextMessageRequest>(3, 12, 40, TextMessageType::Issue,
                                                            TextMarkupType::TextHtml, QStringLiteral("<b>hi</b>"),
                                                            properties),
                    "CreateTextMessageRequest[requestId()=3, m_roomId=12, m_parentTextMessageId=40, "
                    "m_textMessageType.name()=Issue, m_textMarkupType.name()=TextHtml, m_text=<b>hi</b>, "
                    "m_properties.length()=3]"},
    MessageTextCase{"UpdatedTextMessage",
                    std::make_shared<UpdateTextMessageRequest>(3, 40, TextMessageType::Regular,
                                                               TextMarkupType::TextPlain, QStringLiteral("x"),
                                                               QByteArray()),
                    "UpdateTextMessageRequest[requestId()=3, m_textMessageId=40, m_textMessageType.name()=Regular, "
                    "m_textMarkupType.name()=TextPlain, m_text=x, m_properties.size()=0]"},
    MessageTextCase{"BroadcastShowsItsRecipients",
                    std::make_shared<BroadcastTextMessageRequest>(broadcastTo(someRecipients)),
                    "BroadcastTextMessageRequest[requestId()=3, m_recipients=TextMessageBroadcastRecipients["
                    "m_userIdsToSendTo={7, 8}, m_isSendToAllUsers=false, m_roomIdsToSendTo={}, m_isSendToAllRooms=true]"
                    ", m_textMessageType.name()=Issue, m_textMarkupType.name()=TextHtml, m_text=hi, "
                        "m_properties.length()=3]"},
    MessageTextCase{"DeleteTextMessageHidesRequestId", std::make_shared<DeleteTextMessageRequest>(3, 40),
                    "DeleteTextMessageRequest[m_textMessageId=40]"},
    MessageTextCase{"NudgeListsItsUsers", std::make_shared<SendNudgeRequest>(3, 12, QList<qint64>{7, 8}),
                    "SendNudgeRequest[requestId()=3, m_roomId=12, m_userIds={7, 8}]"},
    MessageTextCase{"ReadTimesAsCounts",
                    std::make_shared<SetTextMessagesReadTimestampsRequest>(3, QList<qint64>{1, 2}, QList<qint64>{5, 6}),
                    "SetTextMessagesReadTimestampsRequest[requestId()=3, m_textMessageIds.size()=2, "
                    "m_readTimestamps.size()=2]"},
    MessageTextCase{"Assignees", std::make_shared<SetIssueAssigneesRequest>(3, 40, QList<qint64>{7}),
                    "SetIssueAssigneesRequest[requestId()=3, m_textMessageId=40, m_issueAssigneesUserIds={7}]"},
    MessageTextCase{"ClearByRange", std::make_shared<ClearChatHistoryRequest>(3, 12, TimeRange(0, 86400000)),
                    "ClearChatHistoryRequest[m_roomId=12, m_topLevelTextMessageCreatedTimeRange=Jan 1, 1970 00:00:00 - "
                    "Jan 2, 1970 00:00:00]"},
    MessageTextCase{"NullClear", std::make_shared<ClearChatHistoryRequest>(), "ClearChatHistoryRequest[Null]"},
    MessageTextCase{"AttachmentNamesTheTextMessageFirst",
                    std::make_shared<CreateAttachmentRequest>(3, 5, 9, QStringLiteral("a.txt"), 4),
                    "CreateAttachmentRequest[requestId()=3, m_textMessageId=9, m_roomId=5, m_fileName=a.txt, "
                    "m_fileSize=4]"},
    MessageTextCase{"CreatedAttachment", std::make_shared<CreateAttachmentResponse>(3, createdAttachment),
                    "CreateAttachmentResponse[requestId()=3, error()=" + noErrorText
                        + ", m_attachment=Attachment[m_attachmentId=50, m_textMessageId=41, m_roomId=31, "
                          "m_attachmentState.name()=ReadyForDownloadFromServerToClient, m_fileName=report.pdf, "
                          "m_fileSize=123456789, QString(m_fileChecksum.toHex())=00ff10e3, "
                          "m_properties=AttachmentProperties[m_hasThumbnail=true], m_createdUtcMillis=1700000000123, "
                          "m_lastModifiedUtcMillis=1700000000456]]"},
    MessageTextCase{"NullCreatedAttachment", std::make_shared<CreateAttachmentResponse>(),
                    "CreateAttachmentResponse[Null]"},
    MessageTextCase{"RenameAttachment", std::make_shared<RenameAttachmentRequest>(4, 12, QStringLiteral("b.txt")),
                    "RenameAttachmentRequest[m_attachmentId=12, m_attachmentFileName=b.txt]"},
    MessageTextCase{"DeleteAttachmentHidesRequestId", std::make_shared<DeleteAttachmentRequest>(4, 12),
                    "DeleteAttachmentRequest[m_attachmentId=12]"},
    MessageTextCase{"MoveAttachment", std::make_shared<MoveAttachmentToAnotherTextMessageRequest>(4, 12, 41),
                    "MoveAttachmentToAnotherTextMessageRequest[m_attachmentIdToBeMoved=12, "
                    "m_textMessageIdToMoveInto=41]"},
    MessageTextCase{"ErrorOnlyResponse", std::make_shared<DeleteTextMessageResponse>(4, ResponseError()),
                    "DeleteTextMessageResponse[requestId()=4, error()=" + noErrorText + "]"}),
    rowName<MessageTextCase>);

} // namespace
