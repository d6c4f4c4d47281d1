/*
 * Checks how the sync messages are written to item lists, read back from them and printed. Two
 * tables feed the parameterised suites MessageReadTest and MessageTextTest: the first reads
 * hand-built item lists, the second prints messages made by their constructors. The single tests
 * then go from toArgs() to fromArgs() and look at item counts, types and bytes on the way. The
 * last group fills responses with about a megabyte per text message to see where the lists are cut
 * and what is logged. A LogCapture is created before the call whose log lines a test compares.
 */
#include "impl/ListByteBudget.h"
#include "messages/sync/AttachmentIdToLastModifiedRequest.h"
#include "messages/sync/AttachmentPagesRequest.h"
#include "messages/sync/AttachmentSummaryChecksumsRequest.h"
#include "messages/sync/AttachmentsRequest.h"
#include "messages/sync/LatestTextMessagesInRoomRequest.h"
#include "messages/sync/LatestTextMessagesInRoomResponse.h"
#include "messages/sync/RoomsByRoomIdsRequest.h"
#include "messages/sync/TextMessageIdToLastModifiedRequest.h"
#include "messages/sync/TextMessagePagesRequest.h"
#include "messages/sync/TextMessageSummaryChecksumsRequest.h"
#include "messages/sync/TextMessagesInRoomRequest.h"
#include "messages/sync/TextMessagesRequest.h"
#include "messages/sync/TextMessagesResponse.h"
#include "messages/sync/UserPictureRequest.h"
#include "messages/sync/UserPicturesChecksumRequest.h"
#include "messages/sync/UserThumbnailsRequest.h"
#include "messages/sync/UsersByUserIdsRequest.h"
#include "messages/sync/UsersToRoomsChartRequest.h"

#include "LogCapture.h"
#include "MessageReadCase.h"

#include <gtest/gtest.h>

#include <memory>

using namespace client_server_protocol;

namespace {

// The escaped quotes are part of the expected line. In the tables it comes before wrongArgs,
// because a nested list that cannot be parsed is logged first and the message reader then rejects
// the whole message.
const QString notAListLine = QStringLiteral("\"Cannot create ArgList from QByteArray\"");

// The last time is the base plus the id, so id 4 gives 1700000000004, and messages with different
// ids differ in that time as well. The type, markup and other numbers stay the same.
TextMessage syncTextMessage(qint64 textMessageId, const QString &text)
{
    return TextMessage(textMessageId, 8, 2, 0, TextMessageType::Regular, TextMarkupType::TextPlain, text,
                       TextMessageProperties(), 1700000000000, 1700000000000 + textMessageId);
}

// Only the id and the file name vary. Both times are the same constant here, unlike in
// syncTextMessage().
Attachment syncAttachment(qint64 attachmentId, const QString &fileName)
{
    return Attachment(attachmentId, 1, 2, AttachmentState::ReadyForDownloadFromServerToClient, fileName, 300,
                      QByteArray(32, '\x0a'), AttachmentProperties(), 1700000000000, 1700000000000);
}

// A row gives the items to read, whether the result must be null, its text and the expected log
// lines. Rejected rows expect wrongArgs, accepted rows expect no line. An optional page size is
// looked at only when the item count is exactly right: for TextMessageSummaryChecksumsRequest one
// item gives the default 10, two items with int32 50 give 50, and an int64 50 makes the message
// null. With three items the same int64 50 is not looked at, and the size is 10 again. Ids keep
// their order and repeats.
INSTANTIATE_TEST_SUITE_P(
    Sync, MessageReadTest,
    testing::Values(
        MessageReadCase{"UserPicturesChecksumRequest", readAs<UserPicturesChecksumRequest>(),
                        Items().int32(1).int64(9), false, "UserPicturesChecksumRequest[requestId()=1]", {}},
        MessageReadCase{"UserPicturesChecksumRequestEmpty", readAs<UserPicturesChecksumRequest>(), Items(), true,
                        "UserPicturesChecksumRequest[Null]", {wrongArgs}},
        MessageReadCase{"UserPictureRequest", readAs<UserPictureRequest>(), Items().int32(2).int64(8).int64(77), false,
                        "UserPictureRequest[requestId()=2, m_userId=8, m_userPictureLastModifiedUtcMillis=77]", {}},
        MessageReadCase{"UserPictureRequestWithoutTime", readAs<UserPictureRequest>(), Items().int32(2).int64(8), true,
                        "UserPictureRequest[Null]", {wrongArgs}},
        MessageReadCase{"TextMessageSummaryChecksumsRequestOfOneItem", readAs<TextMessageSummaryChecksumsRequest>(),
                        Items().int32(3), false,
                        "TextMessageSummaryChecksumsRequest[isNull()=false, requestId()=3, m_textMessagesPerPage=10]",
                        {}},
        MessageReadCase{"TextMessageSummaryChecksumsRequestOfTwoItems",
                        readAs<TextMessageSummaryChecksumsRequest>(), Items().int32(3).int32(50), false,
                        "TextMessageSummaryChecksumsRequest[isNull()=false, requestId()=3, m_textMessagesPerPage=50]",
                        {}},
        MessageReadCase{"TextMessageSummaryChecksumsRequestWithInt64PageSize",
                        readAs<TextMessageSummaryChecksumsRequest>(), Items().int32(3).int64(50), true,
                        "TextMessageSummaryChecksumsRequest[isNull()=true, requestId()=0, m_textMessagesPerPage=0]",
                        {wrongArgs}},
        MessageReadCase{"TextMessageSummaryChecksumsRequestOfThreeItemsIgnoresThePageSize",
                        readAs<TextMessageSummaryChecksumsRequest>(), Items().int32(3).int64(50).int8(1), false,
                        "TextMessageSummaryChecksumsRequest[isNull()=false, requestId()=3, m_textMessagesPerPage=10]",
                        {}},
        MessageReadCase{"TextMessageSummaryChecksumsRequestEmpty", readAs<TextMessageSummaryChecksumsRequest>(),
                        Items(), true,
                        "TextMessageSummaryChecksumsRequest[isNull()=true, requestId()=0, m_textMessagesPerPage=0]",
                        {wrongArgs}},
        MessageReadCase{"AttachmentSummaryChecksumsRequestOfOneItem", readAs<AttachmentSummaryChecksumsRequest>(),
                        Items().int32(3), false,
                        "AttachmentSummaryChecksumsRequest[requestId()=3, m_attachmentsPerPage=10]",
                        {}},
        MessageReadCase{"AttachmentSummaryChecksumsRequestWithInt64PageSize",
                        readAs<AttachmentSummaryChecksumsRequest>(), Items().int32(3).int64(5), true,
                        "AttachmentSummaryChecksumsRequest[Null]", {wrongArgs}},
        MessageReadCase{"TextMessagePagesRequestOfTwoItems", readAs<TextMessagePagesRequest>(),
                        Items().int32(4).int64(12), false,
                        "TextMessagePagesRequest[isNull()=false, requestId()=4, m_roomId=12, m_textMessagesPerPage=10]",
                        {}},
        MessageReadCase{"TextMessagePagesRequestOfThreeItems", readAs<TextMessagePagesRequest>(),
                        Items().int32(4).int64(12).int32(25), false,
                        "TextMessagePagesRequest[isNull()=false, requestId()=4, m_roomId=12, m_textMessagesPerPage=25]",
                        {}},
        MessageReadCase{"TextMessagePagesRequestWithInt64PageSize", readAs<TextMessagePagesRequest>(),
                        Items().int32(4).int64(12).int64(25), true,
                        "TextMessagePagesRequest[isNull()=true, requestId()=0, m_roomId=0, m_textMessagesPerPage=0]",
                        {wrongArgs}},
        MessageReadCase{"TextMessagePagesRequestOfFourItemsIgnoresThePageSize", readAs<TextMessagePagesRequest>(),
                        Items().int32(4).int64(12).string("x").string("y"), false,
                        "TextMessagePagesRequest[isNull()=false, requestId()=4, m_roomId=12, m_textMessagesPerPage=10]",
                        {}},
        MessageReadCase{"AttachmentPagesRequestOfThreeItems", readAs<AttachmentPagesRequest>(),
                        Items().int32(4).int64(12).int32(25), false,
                        "AttachmentPagesRequest[requestId()=4, m_roomId=12, m_attachmentsPerPage=25]", {}},
        MessageReadCase{"AttachmentPagesRequestWithoutRoom", readAs<AttachmentPagesRequest>(), Items().int32(4), true,
                        "AttachmentPagesRequest[Null]", {wrongArgs}},
        MessageReadCase{"TextMessageIdToLastModifiedRequestWithReversedRange",
                        readAs<TextMessageIdToLastModifiedRequest>(), Items().int32(5).int64(3).int64(90)
                            .int64(10), false,
                        "TextMessageIdToLastModifiedRequest[requestId()=5, m_roomId=3, "
                        "m_textMessageIdRange=EntityIdRange[90..10]]",
                        {}},
        MessageReadCase{"TextMessageIdToLastModifiedRequestWithZeroRange",
                        readAs<TextMessageIdToLastModifiedRequest>(), Items().int32(5).int64(3).int64(0)
                            .int64(0), false,
                        "TextMessageIdToLastModifiedRequest[requestId()=5, m_roomId=3, "
                        "m_textMessageIdRange=EntityIdRange[0..0]]",
                        {}},
        MessageReadCase{"AttachmentIdToLastModifiedRequestWithoutLastId",
                        readAs<AttachmentIdToLastModifiedRequest>(), Items().int32(5).int64(3).int64(1), true,
                        "AttachmentIdToLastModifiedRequest[Null]", {wrongArgs}},
        MessageReadCase{"UsersToRoomsChartRequest", readAs<UsersToRoomsChartRequest>(),
                        Items().int32(6).bytes(QByteArray::fromHex("00a1ff")), false,
                        "UsersToRoomsChartRequest[requestId()=6, m_slaveChartChecksum=00a1ff]", {}},
        MessageReadCase{"UsersToRoomsChartRequestWithoutChecksum", readAs<UsersToRoomsChartRequest>(),
                        Items().int32(6), true, "UsersToRoomsChartRequest[Null]", {wrongArgs}},
        MessageReadCase{"RoomsByRoomIdsRequestKeepsOrderAndRepeats", readAs<RoomsByRoomIdsRequest>(),
                        Items().int32(7)
                            .int64s({8, 3, 8}), false, "RoomsByRoomIdsRequest[requestId()=7, m_roomIds={8,3,8}]",
                        {}},
        MessageReadCase{"UsersByUserIdsRequestWithRawIds", readAs<UsersByUserIdsRequest>(),
                        Items().int32(7).bytes(QByteArray(8, '\0')), true, "UsersByUserIdsRequest[Null]", {wrongArgs}},
        MessageReadCase{"AttachmentsRequestIgnoresAPartialId", readAs<AttachmentsRequest>(),
                        Items().int32(8).bytes(QByteArray(20, '\x01')), false,
                        "AttachmentsRequest[requestId()=8, m_attachmentIds.size()=2]", {}},
        MessageReadCase{"AttachmentsRequestWithNoIds", readAs<AttachmentsRequest>(), Items().int32(8).bytes({}), false,
                        "AttachmentsRequest[requestId()=8, m_attachmentIds.size()=0]", {}},
        MessageReadCase{"TextMessagesRequestWithVectorIds", readAs<TextMessagesRequest>(),
                        Items().int32(8).int64s({1}), true, "TextMessagesRequest[Null]", {wrongArgs}},
        MessageReadCase{"LatestTextMessagesInRoomRequest", readAs<LatestTextMessagesInRoomRequest>(),
                        Items().int32(9).int64(4).int64(100).int32(50), false,
                        "LatestTextMessagesInRoomRequest[requestId()=9, m_roomId=4, m_greaterThanTextMessageId=100, "
                        "m_maxTextMessagesLimit=50]",
                        {}},
        MessageReadCase{"LatestTextMessagesInRoomRequestWithInt64Limit", readAs<LatestTextMessagesInRoomRequest>(),
                        Items().int32(9).int64(4).int64(100).int64(50), true, "LatestTextMessagesInRoomRequest[Null]",
                        {wrongArgs}},
        MessageReadCase{"UserThumbnailsRequest", readAs<UserThumbnailsRequest>(), Items().int32(10)
            .int64s({1, 2}), false,
                        "UserThumbnailsRequest[m_userIds.size()=2]", {}},
        MessageReadCase{"UserThumbnailsRequestWithoutIds", readAs<UserThumbnailsRequest>(), Items().int32(10), true,
                        "UserThumbnailsRequest[Null]", {wrongArgs}},
        MessageReadCase{"TextMessagesResponseWithoutTrailingItem", readAs<TextMessagesResponse>(),
                        Items().int32(1).bytes({}), false,
                        "TextMessagesResponse[requestId()=1, error()=" + noErrorText + ", m_textMessages.size()=0]", {}},
        MessageReadCase{"TextMessagesResponseWithAnErrorItemInTheUnreadPlace", readAs<TextMessagesResponse>(),
                        Items().int32(1).bytes({}).bytes(ResponseError::commonError("not read").toByteArray()), false,
                        "TextMessagesResponse[requestId()=1, error()=" + noErrorText + ", m_textMessages.size()=0]", {}},
        MessageReadCase{"TextMessagesResponseWithMessagesThatAreNoList", readAs<TextMessagesResponse>(),
                        Items().int32(1).bytes("\xff")
                            .bytes({}), true, "TextMessagesResponse[Null]", {notAListLine, wrongArgs}},
        MessageReadCase{"TextMessagesResponseWithoutMessages", readAs<TextMessagesResponse>(), Items().int32(1), true,
                        "TextMessagesResponse[Null]", {wrongArgs}},
        MessageReadCase{"LatestTextMessagesInRoomResponseOfFourItems", readAs<LatestTextMessagesInRoomResponse>(),
                        Items().int32(2).int64(3).bytes({}).bytes({}), true, "LatestTextMessagesInRoomResponse[Null]",
                        {wrongArgs}},
        MessageReadCase{"LatestTextMessagesInRoomResponseWithInt8InTheUnreadPlace",
                        readAs<LatestTextMessagesInRoomResponse>(),
                        Items().int32(2).int64(3).bytes({}).int8(0).bytes({}), false,
                        "LatestTextMessagesInRoomResponse[requestId()=2, error()=" + noErrorText
                            + ", m_roomId=3, m_textMessages.size()=0, m_attachments.size()=0]",
                        {}},
        MessageReadCase{"LatestTextMessagesInRoomResponseWithInt32RoomId",
                        readAs<LatestTextMessagesInRoomResponse>(),
                        Items().int32(2).int32(3).bytes({}).bytes({}).bytes({}), true,
                        "LatestTextMessagesInRoomResponse[Null]", {wrongArgs}},
        MessageReadCase{"LatestTextMessagesInRoomResponseWithMessagesThatAreNoList",
                        readAs<LatestTextMessagesInRoomResponse>(),
                        Items().int32(2).int64(3).bytes("\xff").bytes({}).bytes({}), true,
                        "LatestTextMessagesInRoomResponse[Null]", {notAListLine, wrongArgs}},
        MessageReadCase{"LatestTextMessagesInRoomResponseWithAttachmentsThatAreNoList",
                        readAs<LatestTextMessagesInRoomResponse>(),
                        Items().int32(2).int64(3).bytes({}).bytes({}).bytes("\xff"), true,
                        "LatestTextMessagesInRoomResponse[Null]", {notAListLine, wrongArgs}}),
    rowName<MessageReadCase>);

// The text form differs between types, and these rows pin the differences. A null
// TextMessagePagesRequest still prints its members, with zeros, while the other null messages here
// print only [Null]. UsersByUserIdsRequest lists its ids, but TextMessagesRequest and
// UserThumbnailsRequest give just a count, and the latter leaves out its request id 77. The
// responses print counts too, so message text such as "secret plans" does not reach the output.
// TextMessagesInRoomRequest prints five values and omits the direction, its sixth argument.
INSTANTIATE_TEST_SUITE_P(
    Sync, MessageTextTest,
    testing::Values(
        MessageTextCase{"NullTextMessagePagesRequestPrintsEveryMember", std::make_shared<TextMessagePagesRequest>(),
                        "TextMessagePagesRequest[isNull()=true, requestId()=0, m_roomId=0, m_textMessagesPerPage=0]"},
        MessageTextCase{"NullAttachmentPagesRequestPrintsTheNullForm", std::make_shared<AttachmentPagesRequest>(),
                        "AttachmentPagesRequest[Null]"},
        MessageTextCase{"NullTextMessageIdToLastModifiedRequest",
                        std::make_shared<TextMessageIdToLastModifiedRequest>(),
                        "TextMessageIdToLastModifiedRequest[Null]"},
        MessageTextCase{"AttachmentIdToLastModifiedRequest",
                        std::make_shared<AttachmentIdToLastModifiedRequest>(1, 2, EntityIdRange(3, 4)),
                        "AttachmentIdToLastModifiedRequest[requestId()=1, m_roomId=2, "
                        "m_attachmentIdRange=EntityIdRange[3..4]]"},
        MessageTextCase{"UsersByUserIdsRequestJoinsIdsWithoutBlanks",
                        std::make_shared<UsersByUserIdsRequest>(1, QList<qint64>{3, 8}),
                        "UsersByUserIdsRequest[requestId()=1, m_userIds={3,8}]"},
        MessageTextCase{"UsersByUserIdsRequestWithoutIds",
                        std::make_shared<UsersByUserIdsRequest>(1, QList<qint64>{}),
                        "UsersByUserIdsRequest[requestId()=1, m_userIds={}]"},
        MessageTextCase{"UserThumbnailsRequestShowsNoRequestId",
                        std::make_shared<UserThumbnailsRequest>(77, QList<qint64>{3, 8, 9}),
                        "UserThumbnailsRequest[m_userIds.size()=3]"},
        MessageTextCase{"TextMessagesRequestShowsTheCount",
                        std::make_shared<TextMessagesRequest>(2, QList<qint64>{5, 6}),
                        "TextMessagesRequest[requestId()=2, m_textMessageIds.size()=2]"},
        MessageTextCase{"TextMessagesInRoomRequestHidesTheDirection",
                        std::make_shared<TextMessagesInRoomRequest>(3, 4, 0, 99, 20, 1),
                        "TextMessagesInRoomRequest[requestId()=3, m_roomId=4, m_parentTextMessageId=0, "
                        "m_boundaryTextMessageId=99, m_maxTextMessagesLimit=20]"},
        MessageTextCase{"TextMessagesResponseShowsTheCountOnly",
                        std::make_shared<TextMessagesResponse>(
                            4, TextMessageSet({syncTextMessage(1, "secret plans"), syncTextMessage(2, "more")})),
                        "TextMessagesResponse[requestId()=4, error()=" + noErrorText + ", m_textMessages.size()=2]"},
        MessageTextCase{"NullTextMessagesResponse", std::make_shared<TextMessagesResponse>(),
                        "TextMessagesResponse[Null]"},
        MessageTextCase{"LatestTextMessagesInRoomResponseShowsTheCounts",
                        std::make_shared<LatestTextMessagesInRoomResponse>(
                            5, 6, TextMessageSet(syncTextMessage(1, "a")),
                            AttachmentSet({syncAttachment(1, "a.png"), syncAttachment(2, "b.png")})),
                        "LatestTextMessagesInRoomResponse[requestId()=5, error()=" + noErrorText
                            + ", m_roomId=6, m_textMessages.size()=1, m_attachments.size()=2]"},
        MessageTextCase{"NullLatestTextMessagesInRoomResponse", std::make_shared<LatestTextMessagesInRoomResponse>(),
                        "LatestTextMessagesInRoomResponse[Null]"}),
    rowName<MessageTextCase>);

// Pins the byte layout of the ids themselves. A round trip alone would not notice if writer and
// reader changed their byte order together.
TEST(SyncMessagesTest, RawIdsAreEightLittleEndianBytesEach)
{
    const ArgList args = AttachmentsRequest(1, {1, 2}).toArgs();
    QByteArray raw;
    // Item 0 is the request id, and item 1 holds the ids as one blob of 8 bytes per id.
    ASSERT_TRUE(args.getByteArray(1, &raw));
    // The lowest byte comes first: id 1 starts with 01, followed by seven zero bytes.
    EXPECT_EQ(raw.toHex(), "0100000000000000" "0200000000000000");
    // An empty id list still writes its item, as an empty blob, so the count stays 2 and does not
    // drop to 1.
    EXPECT_EQ(TextMessagesRequest(1, {}).toArgs().count(), 2);
}

// The ids form a list and not a set: the order must survive, and the repeated 9 must come back
// twice.
TEST(SyncMessagesTest, RawIdsReadBackInOrderWithRepeats)
{
    // -1 checks that the sign survives. The last id has eight different bytes, so a reader that
    // disagreed with the writer about byte order would return another number.
    const QList<qint64> ids{-1, 9, 9, 0x0102030405060708};
    EXPECT_EQ(TextMessagesRequest::fromArgs(TextMessagesRequest(1, ids).toArgs()).textMessageIds(), ids);
    // 8 + 8 + 4 bytes: two whole ids and half of a third. The reader takes the whole ids and drops
    // the last 4 bytes without rejecting the message.
    QByteArray twentyBytes = QByteArray::fromHex("0500000000000000" "0600000000000000" "ffffffff");
    EXPECT_EQ(AttachmentsRequest::fromArgs(Items().int32(1).bytes(twentyBytes)).attachmentIds(), (QList<qint64>{5, 6}));
}

// A reader fills in 10 when the page size is absent, yet the writer does not use that as a
// shortcut: a size of 10 is written like any other.
TEST(SyncMessagesTest, PageSizesAreAlwaysWritten)
{
    // Two items are the request id and the page size.
    EXPECT_EQ(TextMessageSummaryChecksumsRequest(1, 10).toArgs().count(), 2);
    // Three items are the request id, the room id and the page size.
    EXPECT_EQ(AttachmentPagesRequest(1, 2, 10).toArgs().count(), 3);
    // A null message holds page size 0. The default 10 belongs to valid messages that were read
    // without a size.
    EXPECT_EQ(TextMessagePagesRequest().textMessagesPerPage(), 0);
}

// The null state of a range has no place in the items. A null range goes out as ids that read back
// as 0 and 0, so the receiver cannot tell it from a real range of 0 to 0.
TEST(SyncMessagesTest, RangeReadFromItemsIsNeverNull)
{
    const TextMessageIdToLastModifiedRequest request =
        TextMessageIdToLastModifiedRequest::fromArgs(TextMessageIdToLastModifiedRequest(1, 2, EntityIdRange()).toArgs());
    // The null flag is checked apart from the bounds, so this test does not depend on whether the
    // comparison below takes the flag into account.
    EXPECT_FALSE(request.textMessageIdRange().isNull());
    EXPECT_EQ(request.textMessageIdRange(), EntityIdRange(0, 0));
}

// One row for the direction test: the code passed to the constructor and the bool expected as the
// last written item.
struct DirectionCase
{
    // Goes into the generated test name through rowName, so it must be unique in the table and
    // made of letters and digits, as googletest requires.
    std::string name;
    qint32 direction;
    bool forward;
};

// Adds nothing to its base: TEST_P needs a class of its own, so that the rows below reach this
// test and no other.
class TextMessagesInRoomDirectionTest : public testing::TestWithParam<DirectionCase>
{
};

// The direction is an integer in the constructor but a bool among the items, so the code itself is
// lost in writing.
TEST_P(TextMessagesInRoomDirectionTest, LastItemIsTrueOnlyForForward)
{
    const ArgList args = TextMessagesInRoomRequest(1, 2, 3, 4, 5, GetParam().direction).toArgs();
    // This has to be an ASSERT: the bool is read at index 5, which exists only if there are six
    // items.
    ASSERT_EQ(args.count(), 6);
    // Starts as the opposite of the expected value, so a getBool() that reported success without
    // storing anything would fail the test. For code 7 it starts as true and must become false.
    bool forward = !GetParam().forward;
    ASSERT_TRUE(args.getBool(5, &forward));
    EXPECT_EQ(forward, GetParam().forward);
}

// Only code 1 means forward. The rows with 7 and -1 rule out a plain test for non-zero, which
// would write true for both.
INSTANTIATE_TEST_SUITE_P(Sync, TextMessagesInRoomDirectionTest,
                        testing::Values(DirectionCase{"ForwardCodeWritesTrue", 1, true},
                                         DirectionCase{"BackwardCodeWritesFalse", 0, false},
                                         DirectionCase{"OtherCodeWritesFalse", 7, false},
                                         DirectionCase{"NegativeCodeWritesFalse", -1, false}),
                        rowName<DirectionCase>);

// This request can be written and cloned, but createFromByteArray() does not build it: it returns
// null and logs one critical line. A change that makes it readable has to change this test too.
TEST(SyncMessagesTest, TextMessagesInRoomRequestIsNeverReadFromBytes)
{
    const TextMessagesInRoomRequest request(1, 2, 3, 4, 5, 1);
    // Must exist before the call below, since the line to be compared is logged during that call.
    LogCapture log;
    EXPECT_EQ(NetworkMessage::createFromByteArray(request.toByteArray(false)), nullptr);
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{"Unhandled case: \"376\""});
    // clone() returns a raw pointer, and the unique_ptr takes over its deletion. The copy is made
    // through the base type, so no cast is needed to compare the items.
    const std::unique_ptr<NetworkMessage> copy(request.clone());
    ASSERT_NE(copy, nullptr);
    // Compares what would be written. The direction takes part only as a bool, so this would not
    // tell code 0 from code 7.
    EXPECT_EQ(copy->toArgs(), request.toArgs());
}

// Ten messages of about 1 MB each, given out of order: the seven with the smallest ids fit one response.
TEST(TextMessagesResponseBudgetTest, LeadingMessagesThatFitAreSentAndTheRestIsCounted)
{
    TextMessageSet textMessages;
    // Inserting from 10 down to 1 separates the smallest ids from the first inserted ones. If the
    // cut followed the order of insertion, ids 10 to 4 would be kept instead of 1 to 7.
    for (qint64 id = 10; id >= 1; --id)
        textMessages.insert(syncTextMessage(id, QString(1000000, QLatin1Char('x'))));
    const TextMessagesResponse response(5, textMessages);

    // Created after the set and the response, so it covers only the writing in toArgs().
    LogCapture log;
    const ArgList args = response.toArgs();
    // One line stands for all the messages left out: 10 given, 7 written, 3 counted.
    EXPECT_EQ(log.texts(QtWarningMsg), QStringList{"3 TextMessages were not serialized due to buffer overflow."});
    // Stops the test if nothing was logged, because first() on an empty list is not allowed.
    ASSERT_EQ(log.entries().size(), 1);
    // The line must name the response's own source file and function as its origin, so a reader of
    // the log sees which message was cut.
    EXPECT_TRUE(log.entries().first().file.endsWith("TextMessagesResponse.cpp"));
    EXPECT_TRUE(log.entries().first().function.contains("TextMessagesResponse::toArgs"));

    // The items are the request id, the message list and a trailing item.
    ASSERT_EQ(args.count(), 3);
    QByteArray list;
    ASSERT_TRUE(args.getByteArray(1, &list));
    // The limit applies to the serialized list, so it counts the other fields of a message along
    // with its text.
    EXPECT_LE(list.size(), ListByteBudget::Default);
    // Starts non-empty, so that isEmpty() below proves that an empty item was stored. The reader
    // does not need this item: a row in the read table does without it.
    QByteArray trailing("x");
    ASSERT_TRUE(args.getByteArray(2, &trailing));
    EXPECT_TRUE(trailing.isEmpty());

    const TextMessagesResponse read = TextMessagesResponse::fromArgs(args);
    // The loop below runs up to the size that was read, so without this check an empty result
    // would pass it.
    ASSERT_EQ(read.textMessages().size(), 7);
    // Index 0 must hold id 1 and index 6 id 7: the kept messages are the smallest ids, in rising
    // order.
    for (qsizetype i = 0; i < read.textMessages().size(); ++i)
        EXPECT_EQ(read.textMessages().at(i).textMessageId(), i + 1);
}

// The counterpart of the test above: seven messages of the same size are just what was kept there,
// so here nothing may be dropped or logged.
TEST(TextMessagesResponseBudgetTest, MessagesWithinTheBudgetLogNothing)
{
    TextMessageSet textMessages;
    for (qint64 id = 1; id <= 7; ++id)
        textMessages.insert(syncTextMessage(id, QString(1000000, QLatin1Char('y'))));
    // Covers writing and reading, since both happen in the next statement.
    LogCapture log;
    const TextMessagesResponse read = TextMessagesResponse::fromArgs(TextMessagesResponse(6, textMessages).toArgs());
    EXPECT_EQ(log.count(), 0);
    // Compares whole sets, so a change in any compared field would show, and not just a missing
    // id.
    EXPECT_EQ(read.textMessages(), textMessages);
}

// The five items are request id, room id, messages, an empty item and attachments. The reader
// ignores the type and content of the fourth, as the row with an int8 there shows, but the item
// must be present: a list of four items is rejected.
TEST(LatestTextMessagesInRoomResponseTest, WritesNoErrorItemAndAnEmptyItemBeforeTheAttachments)
{
    const LatestTextMessagesInRoomResponse response(3, 2, TextMessageSet(syncTextMessage(4, "hi")),
                                                    AttachmentSet({syncAttachment(7, "a.png")}));
    LogCapture log;
    const ArgList args = response.toArgs();
    EXPECT_EQ(log.count(), 0);
    ASSERT_EQ(args.count(), 5);
    // An Int64 right after the request id is the room id. An error item in between would move the
    // later items by one place.
    EXPECT_EQ(args.typeAt(1), ArgList::Type::Int64);
    // Starts non-empty for the same reason as the trailing item above: the empty result must come
    // from getByteArray().
    QByteArray unread("x");
    ASSERT_TRUE(args.getByteArray(3, &unread));
    EXPECT_TRUE(unread.isEmpty());
    const LatestTextMessagesInRoomResponse read = LatestTextMessagesInRoomResponse::fromArgs(args);
    // No error is written, so the message that was read has to hold the default one.
    EXPECT_EQ(read.error(), ResponseError());
    EXPECT_EQ(read.roomId(), 2);
    EXPECT_EQ(read.textMessages(), response.textMessages());
    EXPECT_EQ(read.attachments(), response.attachments());
}

// A client may ask for any number of messages; both lists together stay within one frame that it accepts.
TEST(LatestTextMessagesInRoomResponseTest, MessagesAndAttachmentsShareOneBudget)
{
    TextMessageSet textMessages;
    for (qint64 id = 1; id <= 7; ++id)
        textMessages.insert(syncTextMessage(id, QString(1000000, QLatin1Char('m'))));
    AttachmentSet attachments;
    // A file name of 250000 characters makes an attachment heavy enough to count against the
    // budget.
    for (qint64 id = 1; id <= 3; ++id)
        attachments.insert(syncAttachment(id, QString(250000, QLatin1Char('f'))));

    LogCapture log;
    const ArgList args = LatestTextMessagesInRoomResponse(3, 2, textMessages, attachments).toArgs();
    // The messages take their share first and the attachments get what is left. The texts come to
    // 7 x 1000000 characters, and two file names bring that to 7500000. The third would make
    // 7750000 and no longer fits, so one attachment is counted and no message is.
    EXPECT_EQ(log.texts(QtWarningMsg), QStringList{"1 Attachments were not serialized due to buffer overflow."});
    // Measures the complete list of items and not one blob, so the request id, the room id and the
    // overhead of the items are included.
    EXPECT_LE(args.toByteArray().size(), 8388608);

    const LatestTextMessagesInRoomResponse read = LatestTextMessagesInRoomResponse::fromArgs(args);
    EXPECT_EQ(read.textMessages(), textMessages);
    ASSERT_EQ(read.attachments().size(), 2);
    // The second attachment kept has id 2, so the one left out is the last, with id 3.
    EXPECT_EQ(read.attachments().at(1).attachmentId(), 2);
}

// Here the messages alone exceed the budget: 7 of the 9 are written and 2 are counted.
TEST(LatestTextMessagesInRoomResponseTest, MessagesOverTheBudgetAreCutAndCounted)
{
    TextMessageSet textMessages;
    for (qint64 id = 1; id <= 9; ++id)
        textMessages.insert(syncTextMessage(id, QString(1000000, QLatin1Char('m'))));
    LogCapture log;
    const ArgList args =
        LatestTextMessagesInRoomResponse(3, 2, textMessages, AttachmentSet({syncAttachment(1, "a.png")})).toArgs();
    // The list has a single entry, so the small attachment must not cause a warning of its own.
    EXPECT_EQ(log.texts(QtWarningMsg), QStringList{"2 TextMessages were not serialized due to buffer overflow."});
    const LatestTextMessagesInRoomResponse read = LatestTextMessagesInRoomResponse::fromArgs(args);
    EXPECT_EQ(read.textMessages().size(), 7);
    // A message that did not fit uses up none of the budget: what remains after the seventh is
    // still enough for a small attachment.
    EXPECT_EQ(read.attachments().size(), 1);
}

} // namespace
