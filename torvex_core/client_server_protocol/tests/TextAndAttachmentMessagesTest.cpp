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

#include "serializers/AttachmentSerializer.h"

#include "EntitySerializerTestSupport.h"
#include "MessageCaseTables.h"

#include <QDateTime>

#include <limits>

using namespace client_server_protocol;

namespace {

const QByteArray noError;
const QString noErrorText = QStringLiteral("ResponseError[m_errorCode.name()=NoError, m_errorText=]");
const QByteArray properties = QByteArray::fromHex("0102ff");
constexpr qint64 dayInMillis = 86400000;
constexpr qint64 smallestAge = std::numeric_limits<qint64>::min();
constexpr qint64 largestAge = std::numeric_limits<qint64>::max();

ArgList textMessageItems(qint16 type, qint8 markup)
{
    return ArgListOf(qint32(3), qint64(12), qint64(0), type, markup, QStringLiteral("hi"), properties);
}

const TextMessageBroadcastRecipients someRecipients({7, 8}, false, {}, true);

ArgList broadcastItems(const QByteArray &recipients)
{
    return ArgListOf(qint32(3), recipients, qint16(256), qint8(2), QStringLiteral("hi"), properties);
}

BroadcastTextMessageRequest broadcastTo(const TextMessageBroadcastRecipients &recipients)
{
    return BroadcastTextMessageRequest(3, recipients, TextMessageType::Issue, TextMarkupType::TextHtml,
                                       QStringLiteral("hi"), properties);
}

ArgList clearHistoryItems(qint64 age, qint64 start, qint64 end)
{
    return ArgListOf(qint32(9), qint64(12), age, start, end);
}

const Attachment createdAttachment = entity_samples::attachment(50);
const QByteArray createdAttachmentBytes = AttachmentSerializer::toByteArray(createdAttachment);
// The attachment cut before its last item.
const QByteArray cutAttachmentBytes = firstItems(createdAttachmentBytes, 9).toByteArray();

class TextAndAttachmentMessageReadTest : public testing::TestWithParam<ReadCase>
{
};

TEST_P(TextAndAttachmentMessageReadTest, GivesTheFieldsOrTheNullMessage)
{
    expectReadCase(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Lists, TextAndAttachmentMessageReadTest, testing::Values(
    readCase("TextMessage", textMessageItems(qint16(256), qint8(3)),
             CreateTextMessageRequest(3, 12, 0, TextMessageType::Issue, TextMarkupType::TextMarkdown,
                                      QStringLiteral("hi"), properties)),
    readCase("UnknownTypeAndMarkupBecomeRegularPlainText", textMessageItems(qint16(7), qint8(9)),
             CreateTextMessageRequest(3, 12, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                                      QStringLiteral("hi"), properties),
             {"Unexpected value: 7", "Unexpected value: 9"}),
    wrongCase<CreateTextMessageRequest>("MarkupOfAnotherType",
        ArgListOf(qint32(3), qint64(12), qint64(0), qint16(0), qint16(1), QStringLiteral("hi"), properties)),
    wrongCase<CreateTextMessageRequest>("PropertiesMissing",
        ArgListOf(qint32(3), qint64(12), qint64(0), qint16(0), qint8(1), QStringLiteral("hi"))),
    readCase("UpdatedTextMessage",
             ArgListOf(qint32(3), qint64(40), qint16(512), qint8(5), QStringLiteral("x"), QByteArray()),
             UpdateTextMessageRequest(3, 40, TextMessageType::Meeting, TextMarkupType::TextLatex,
                                      QStringLiteral("x"), QByteArray())),
    wrongCase<UpdateTextMessageRequest>("UpdateTypeOfAnotherType",
        ArgListOf(qint32(3), qint64(40), qint32(512), qint8(5), QStringLiteral("x"), QByteArray())),
    readCase("BroadcastRecipients", broadcastItems(someRecipients.toByteArray()), broadcastTo(someRecipients)),
    readCase("BroadcastRecipientsEmptyAreNull", broadcastItems(QByteArray()),
             broadcastTo(TextMessageBroadcastRecipients())),
    readCase("BroadcastRecipientsThatDoNotDecodeAreNull", broadcastItems(QByteArray::fromHex("ff")),
             broadcastTo(TextMessageBroadcastRecipients()), {"\"Cannot create ArgList from QByteArray\""}),
    wrongCase<BroadcastTextMessageRequest>("BroadcastRecipientsOfAnotherType",
        ArgListOf(qint32(3), QStringLiteral("x"), qint16(256), qint8(2), QStringLiteral("hi"), properties)),
    wrongCase<BroadcastTextMessageRequest>("BroadcastPropertiesMissing",
        ArgListOf(qint32(3), QByteArray(), qint16(256), qint8(2), QStringLiteral("hi"))),
    readCase("ReadIdsWithoutTimes", ArgListOf(qint32(3), QList<qint64>{1, 2}),
             SetTextMessagesReadTimestampsRequest(3, {1, 2}, {})),
    readCase("ReadIdsWithEmptyTimes", ArgListOf(qint32(3), QList<qint64>{1, 2, 3}, QList<qint64>()),
             SetTextMessagesReadTimestampsRequest(3, {1, 2, 3}, {})),
    readCase("ReadIdsWithOneTimeEach", ArgListOf(qint32(3), QList<qint64>{1, 2}, QList<qint64>{10, 20}),
             SetTextMessagesReadTimestampsRequest(3, {1, 2}, {10, 20})),
    wrongCase<SetTextMessagesReadTimestampsRequest>("ReadTimesOfAnotherType",
                                                    ArgListOf(qint32(3), QList<qint64>{1, 2}, qint64(10))),
    readCase("ReadTimesOfAnotherLength", ArgListOf(qint32(3), QList<qint64>{1, 2, 3}, QList<qint64>{10, 20}),
             SetTextMessagesReadTimestampsRequest(), {"Wrong readTimestamps size"}),
    wrongCase<SetTextMessagesReadTimestampsRequest>("ReadIdsMissing", ArgListOf(qint32(3))),
    readCase("ClearByRangeOfZeroLength", clearHistoryItems(-1, 0, 0),
             ClearChatHistoryRequest(9, 12, TimeRange(0, 0))),
    readCase("ClearByAgeIgnoresTheRangeItems", clearHistoryItems(dayInMillis, 5, 6),
             ClearChatHistoryRequest(9, 12, dayInMillis)),
    readCase("ClearByAgeZero", clearHistoryItems(0, 0, 0), ClearChatHistoryRequest(9, 12, qint64(0))),
    wrongCase<ClearChatHistoryRequest>("ClearByAgeBelowMinusOne", clearHistoryItems(-5, 0, 0)),
    wrongCase<ClearChatHistoryRequest>("ClearByTheSmallestAge", clearHistoryItems(smallestAge, 0, 0)),
    wrongCase<ClearChatHistoryRequest>("ClearWithoutRangeEnd", ArgListOf(qint32(9), qint64(12), qint64(-1), qint64(0))),
    readCase("AttachmentIdsInWireOrder", ArgListOf(qint32(3), qint64(5), qint64(9), QStringLiteral("a.txt"), qint64(4)),
             CreateAttachmentRequest(3, 5, 9, QStringLiteral("a.txt"), 4)),
    wrongCase<CreateAttachmentRequest>("AttachmentSizeMissing",
                                       ArgListOf(qint32(3), qint64(5), qint64(9), QStringLiteral("a.txt"))),
    readCase("CreatedAttachment", ArgListOf(qint32(3), noError, createdAttachmentBytes),
             CreateAttachmentResponse(3, createdAttachment)),
    readCase("CreatedAttachmentDropsTheErrorSlot",
             ArgListOf(qint32(3), ResponseError::commonError(QStringLiteral("Disk full")).toByteArray(),
                       createdAttachmentBytes),
             CreateAttachmentResponse(3, createdAttachment)),
    readCase("CreatedAttachmentEmptyIsTheNullAttachment", ArgListOf(qint32(3), noError, QByteArray()),
             CreateAttachmentResponse(3, Attachment())),
    wrongCase<CreateAttachmentResponse>("CreatedAttachmentThatDoesNotDecode",
                                        ArgListOf(qint32(3), noError, cutAttachmentBytes),
                                        {"\"Cannot read qint64 by index 9\""}),
    wrongCase<CreateAttachmentResponse>("CreatedAttachmentMissing", ArgListOf(qint32(3), noError)),
    wrongCase<CreateAttachmentResponse>("CreatedAttachmentOfAnotherType",
                                        ArgListOf(qint32(3), noError, QStringLiteral("a.txt"))),
    wrongCase<MoveAttachmentToAnotherTextMessageRequest>("MoveWithoutTarget", ArgListOf(qint32(3), qint64(50))),
    readCase("Move", ArgListOf(qint32(3), qint64(50), qint64(41)), MoveAttachmentToAnotherTextMessageRequest(3, 50, 41)),
    wrongCase<RenameAttachmentRequest>("RenameWithoutName", ArgListOf(qint32(3), qint64(50))),
    readCase("Nudge", ArgListOf(qint32(3), qint64(12), QList<qint64>{7, 8}), SendNudgeRequest(3, 12, {7, 8})),
    wrongCase<SetIssueAssigneesRequest>("AssigneesOfAnotherType", ArgListOf(qint32(3), qint64(40), qint64(7))),
    readCase("ErrorOnlyResponse", ArgListOf(qint32(3), noError), DeleteTextMessageResponse(3, ResponseError())),
    wrongCase<SetTextMessagesReadTimestampsResponse>("ErrorOnlyResponseWithoutError", ArgListOf(qint32(3)))),
    caseName<ReadCase>);

TEST(TextAndAttachmentMessageWriteTest, NullRecipientsAreWrittenEmpty)
{
    EXPECT_EQ(broadcastTo(TextMessageBroadcastRecipients()).toArgs().toByteArray(),
              broadcastItems(QByteArray()).toByteArray());
    EXPECT_TRUE(BroadcastTextMessageRequest().recipients().isNull());
}

TEST(TextAndAttachmentMessageWriteTest, ReadTimesAreAlwaysWritten)
{
    EXPECT_EQ(SetTextMessagesReadTimestampsRequest(3, {1}, {}).toArgs().toByteArray(),
              ArgListOf(qint32(3), QList<qint64>{1}, QList<qint64>()).toByteArray());
}

TEST(TextAndAttachmentMessageWriteTest, ClearByAgeWritesAnEmptyRange)
{
    EXPECT_EQ(ClearChatHistoryRequest(9, 12, dayInMillis).toArgs().toByteArray(),
              clearHistoryItems(dayInMillis, 0, 0).toByteArray());
    EXPECT_EQ(ClearChatHistoryRequest(9, 12, TimeRange(30, 20)).toArgs().toByteArray(),
              clearHistoryItems(-1, 30, 20).toByteArray());
}

TEST(TextAndAttachmentMessageWriteTest, CreatedAttachmentAlwaysWritesAnEmptyErrorSlot)
{
    const CreateAttachmentResponse response(3, createdAttachment);
    EXPECT_EQ(response.error(), ResponseError());
    EXPECT_EQ(response.toArgs().toByteArray(), ArgListOf(qint32(3), noError, createdAttachmentBytes).toByteArray());
    EXPECT_EQ(CreateAttachmentResponse::fromArgs(response.toArgs()).attachment(), createdAttachment);
    EXPECT_TRUE(CreateAttachmentResponse().attachment().isNull());
    EXPECT_EQ(CreateAttachmentResponse().toArgs().toByteArray(),
              ArgListOf(qint32(0), noError, QByteArray()).toByteArray());
}

TEST(TextAndAttachmentMessageWriteTest, NullMessagesHoldTheirDefaults)
{
    const ClearChatHistoryRequest clear;
    EXPECT_EQ(clear.olderThanInMillis(), -1);
    EXPECT_TRUE(clear.topLevelTextMessageCreatedTimeRange().isNull());
    EXPECT_EQ(clear.toArgs().toByteArray(), ArgListOf(qint32(0), qint64(0), qint64(-1), qint64(0), qint64(0)).toByteArray());
    const CreateTextMessageRequest text;
    EXPECT_EQ(text.textMessageType(), TextMessageType::Regular);
    EXPECT_EQ(text.textMarkupType(), TextMarkupType::TextPlain);
    EXPECT_EQ(MoveAttachmentToAnotherTextMessageRequest().toArgs().toByteArray(),
              ArgListOf(qint32(0), qint64(0), qint64(0)).toByteArray());
}

// The clock is passed in, so every row pins the exact range.
constexpr qint64 now = 1700000000000;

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
    LogCapture log;
    const TimeRange range = GetParam().request.toLocalTimeTopLevelTextMessageCreatedTimeRange(GetParam().currentUtcMillis);
    EXPECT_EQ(range, GetParam().expected) << range.toString().toStdString();
    EXPECT_EQ(log.texts(QtCriticalMsg), GetParam().criticalLines);
}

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
    caseName<ClearRangeCase>);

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

TEST(ClearChatHistoryRangeClockTest, LogLinesNameTheRequestsOwnFunction)
{
    LogCapture log;
    ClearChatHistoryRequest(9, 12, TimeRange()).toLocalTimeTopLevelTextMessageCreatedTimeRange(now);
    ASSERT_EQ(log.entries().size(), 1);
    EXPECT_TRUE(log.entries().first().file.endsWith("ClearChatHistoryRequest.cpp"));
    EXPECT_TRUE(log.entries().first().function.contains("ClearChatHistoryRequest::toLocalTimeTopLevelTextMessageCreatedTimeRange"));
}

class TextAndAttachmentMessageTextTest : public testing::TestWithParam<TextFormCase>
{
};

TEST_P(TextAndAttachmentMessageTextTest, PrintsTheNamedFields)
{
    EXPECT_EQ(GetParam().message->toString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Messages, TextAndAttachmentMessageTextTest, testing::Values(
    TextFormCase{"TextMessage",
                 std::make_shared<CreateTextMessageRequest>(3, 12, 40, TextMessageType::Issue,
                                                            TextMarkupType::TextHtml, QStringLiteral("<b>hi</b>"),
                                                            properties),
                 "CreateTextMessageRequest[requestId()=3, m_roomId=12, m_parentTextMessageId=40, "
                 "m_textMessageType.name()=Issue, m_textMarkupType.name()=TextHtml, m_text=<b>hi</b>, "
                 "m_properties.length()=3]"},
    TextFormCase{"UpdatedTextMessage",
                 std::make_shared<UpdateTextMessageRequest>(3, 40, TextMessageType::Regular, TextMarkupType::TextPlain,
                                                            QStringLiteral("x"), QByteArray()),
                 "UpdateTextMessageRequest[requestId()=3, m_textMessageId=40, m_textMessageType.name()=Regular, "
                 "m_textMarkupType.name()=TextPlain, m_text=x, m_properties.size()=0]"},
    TextFormCase{"BroadcastShowsItsRecipients", std::make_shared<BroadcastTextMessageRequest>(broadcastTo(someRecipients)),
                 "BroadcastTextMessageRequest[requestId()=3, m_recipients=" + someRecipients.toString() +
                     ", m_textMessageType.name()=Issue, m_textMarkupType.name()=TextHtml, m_text=hi, "
                     "m_properties.length()=3]"},
    TextFormCase{"DeleteTextMessageHidesRequestId", std::make_shared<DeleteTextMessageRequest>(3, 40),
                 "DeleteTextMessageRequest[m_textMessageId=40]"},
    TextFormCase{"NudgeListsItsUsers", std::make_shared<SendNudgeRequest>(3, 12, QList<qint64>{7, 8}),
                 "SendNudgeRequest[requestId()=3, m_roomId=12, m_userIds={7, 8}]"},
    TextFormCase{"ReadTimesAsCounts",
                 std::make_shared<SetTextMessagesReadTimestampsRequest>(3, QList<qint64>{1, 2}, QList<qint64>{5, 6}),
                 "SetTextMessagesReadTimestampsRequest[requestId()=3, m_textMessageIds.size()=2, "
                 "m_readTimestamps.size()=2]"},
    TextFormCase{"Assignees", std::make_shared<SetIssueAssigneesRequest>(3, 40, QList<qint64>{7}),
                 "SetIssueAssigneesRequest[requestId()=3, m_textMessageId=40, m_issueAssigneesUserIds={7}]"},
    TextFormCase{"ClearByRange", std::make_shared<ClearChatHistoryRequest>(3, 12, TimeRange(0, 86400000)),
                 "ClearChatHistoryRequest[m_roomId=12, m_topLevelTextMessageCreatedTimeRange=Jan 1, 1970 00:00:00 - "
                 "Jan 2, 1970 00:00:00]"},
    TextFormCase{"NullClear", std::make_shared<ClearChatHistoryRequest>(), "ClearChatHistoryRequest[Null]"},
    TextFormCase{"AttachmentNamesTheTextMessageFirst",
                 std::make_shared<CreateAttachmentRequest>(3, 5, 9, QStringLiteral("a.txt"), 4),
                 "CreateAttachmentRequest[requestId()=3, m_textMessageId=9, m_roomId=5, m_fileName=a.txt, "
                 "m_fileSize=4]"},
    TextFormCase{"CreatedAttachment", std::make_shared<CreateAttachmentResponse>(3, createdAttachment),
                 "CreateAttachmentResponse[requestId()=3, error()=" + noErrorText + ", m_attachment=" +
                     createdAttachment.toString() + "]"},
    TextFormCase{"NullCreatedAttachment", std::make_shared<CreateAttachmentResponse>(),
                 "CreateAttachmentResponse[Null]"},
    TextFormCase{"RenameAttachment", std::make_shared<RenameAttachmentRequest>(4, 12, QStringLiteral("b.txt")),
                 "RenameAttachmentRequest[m_attachmentId=12, m_attachmentFileName=b.txt]"},
    TextFormCase{"DeleteAttachmentHidesRequestId", std::make_shared<DeleteAttachmentRequest>(4, 12),
                 "DeleteAttachmentRequest[m_attachmentId=12]"},
    TextFormCase{"MoveAttachment", std::make_shared<MoveAttachmentToAnotherTextMessageRequest>(4, 12, 41),
                 "MoveAttachmentToAnotherTextMessageRequest[m_attachmentIdToBeMoved=12, m_textMessageIdToMoveInto=41]"},
    TextFormCase{"ErrorOnlyResponse", std::make_shared<DeleteTextMessageResponse>(4, ResponseError()),
                 "DeleteTextMessageResponse[requestId()=4, error()=" + noErrorText + "]"}),
    caseName<TextFormCase>);

} // namespace
