/*
 * Checks the answers that carry charts, history pages, thumbnails and room history, from argument
 * list to message and back. Small helpers build lists whose outer form is right, so that the read
 * table can vary only the nested bytes. A second table covers the text form, which gives counts
 * for bulky content. The wire tests then look at single items of the written list: order,
 * duplicates, empty values, the byte budget, and what is neither read back nor compressed.
 */
#include "impl/AttachmentSerializer.h"
#include "impl/NetworkMessageUtil.h"
#include "impl/TextMessageSerializer.h"
#include "messages/charts/TextMessagePagesResponse.h"
#include "messages/charts/TextMessagesInRoomResponse.h"
#include "messages/charts/UserThumbnailsResponse.h"
#include "messages/charts/UsersToRoomsChartResponse.h"
#include "messages/sync/LatestTextMessagesInRoomResponse.h"

#include "EntitySerializerTestSupport.h"
#include "LogCapture.h"
#include "MessageReadCase.h"

using namespace client_server_protocol;

namespace {

// The request id 2 is repeated in the expected texts of the chart rows, so the two have to change
// together.
ArgList chartArgs(const QByteArray &chartBytes)
{
    ArgList args;
    args.addInt32(2);
    args.addByteArray(chartBytes);
    return args;
}

ArgList pageArgs(const QByteArray &pageBytes)
{
    ArgList args;
    args.addInt32(4);
    args.addInt64(77);
    args.addByteArray(pageBytes);
    return args;
}

// A well-formed list, but neither a chart nor a page list. The outer message therefore reads
// correctly up to this item, and the failure comes from decoding the nested bytes.
QByteArray listOfOneInt64()
{
    ArgList list;
    list.addInt64(1);
    return list.toByteArray();
}

// Empty nested bytes are valid and mean a null chart or no pages, whereas nested bytes that do not
// decode refuse the whole message and log two lines, the nested list first and then the outer one.
// Thumbnails are a count followed by pairs of user id and picture. A count of -1 reads as no
// pairs, and items after the counted pairs are ignored. With a count of 2147483647 and a single
// pair, reading has to end at the first missing pair, so the count must not be used to reserve
// memory in advance.
const QList<MessageReadCase> chartPageReadCases = {
    {"EmptyChartBytesAreTheNullChart", readAs<UsersToRoomsChartResponse>(), chartArgs(QByteArray()),
     false,
     "UsersToRoomsChartResponse[requestId()=2, error()=" + noErrorText + ", m_chart=UsersToRoomsChart[Null]]", {}},
    {"ChartBytesThatDoNotDecodeAreRefused", readAs<UsersToRoomsChartResponse>(),
     chartArgs(listOfOneInt64()), true, "UsersToRoomsChartResponse[Null]",
     {QStringLiteral("Wrong args: \"ArgList[Int64:1]\""), wrongArgs}},
    {"ChartWithoutChartItemIsRefused",
     readAs<UsersToRoomsChartResponse>(),
     Items().int32(2), true, "UsersToRoomsChartResponse[Null]", {wrongArgs}},
    {"PagesOfEmptyBytesAreAnEmptyList", readAs<TextMessagePagesResponse>(), pageArgs(QByteArray()),
     false,
     "TextMessagePagesResponse[requestId()=4, error()=" + noErrorText
         + ", m_roomId=77, m_textMessagePages=EntityPageList[]]",
     {}},
    {"PagesThatDoNotDecodeAreRefused", readAs<TextMessagePagesResponse>(), pageArgs(listOfOneInt64()),
     true, "TextMessagePagesResponse[Null]",
     {QStringLiteral("Wrong args: \"ArgList[Int64:1]\""), wrongArgs}},
    {"PagesWithMistypedRoomIdAreRefused",
     readAs<TextMessagePagesResponse>(),
     Items().int32(4).int32(77).bytes(QByteArray()), true, "TextMessagePagesResponse[Null]", {wrongArgs}},
    {"ThumbnailsWithFewerPairsThanCountAreRefused",
     readAs<UserThumbnailsResponse>(),
     Items().int32(8).int32(2).int64(12).bytes("jpeg"), true, "UserThumbnailsResponse[Null]", {wrongArgs}},
    {"ThumbnailsWithNegativeCountAreEmpty",
     readAs<UserThumbnailsResponse>(),
     Items().int32(8).int32(-1), false,
     "UserThumbnailsResponse[requestId()=8, error()=" + noErrorText + ", m_userThumbnails.count()=0]", {}},
    {"ThumbnailsWithHugeCountStopAtTheFirstMissingPair",
     readAs<UserThumbnailsResponse>(),
     Items().int32(8).int32(2147483647).int64(12).bytes("jpeg"), true, "UserThumbnailsResponse[Null]", {wrongArgs}},
    {"ThumbnailsWithMistypedUserIdAreRefused",
     readAs<UserThumbnailsResponse>(),
     Items().int32(8).int32(1).int32(12).bytes("jpeg"), true, "UserThumbnailsResponse[Null]", {wrongArgs}},
    {"ThumbnailsWithoutCountAreRefused",
     readAs<UserThumbnailsResponse>(),
     Items().int32(8), true, "UserThumbnailsResponse[Null]", {wrongArgs}},
    {"ThumbnailsIgnoreItemsAfterTheCountedPairs",
     readAs<UserThumbnailsResponse>(),
     Items().int32(8).int32(1).int64(12).bytes("jpeg").int64(13), false,
     "UserThumbnailsResponse[requestId()=8, error()=" + noErrorText + ", m_userThumbnails.count()=1]", {}},
};

INSTANTIATE_TEST_SUITE_P(ChartsAndPages, MessageReadTest, testing::ValuesIn(chartPageReadCases),
                         rowName<MessageReadCase>);

// Bulky content appears in the text as a number only: three pictures give count()=3, and two
// messages with one attachment give sizes 2 and 1. Null messages print [Null] without any fields.
const QList<MessageTextCase> chartPageTextCases = {
    {"ThumbnailsShowTheirCountAndNoBytes",
     std::make_shared<UserThumbnailsResponse>(UserThumbnailsResponse(8, {{1, "aaaa"}, {2, "bbbb"}, {3, "cccc"}})),
     "UserThumbnailsResponse[requestId()=8, error()=" + noErrorText + ", m_userThumbnails.count()=3]"},
    {"NullThumbnails", std::make_shared<UserThumbnailsResponse>(), "UserThumbnailsResponse[Null]"},
    {"NullChart", std::make_shared<UsersToRoomsChartResponse>(), "UsersToRoomsChartResponse[Null]"},
    {"NullPages", std::make_shared<TextMessagePagesResponse>(), "TextMessagePagesResponse[Null]"},
    {"HistoryShowsCountsOnly",
     std::make_shared<TextMessagesInRoomResponse>(TextMessagesInRoomResponse(
             10, 41, TextMessageSet({entity_samples::textMessage(30), entity_samples::textMessage(31)}),
             AttachmentSet({entity_samples::attachment(7)}))),
     "TextMessagesInRoomResponse[requestId()=10, error()=" + noErrorText
         + ", m_roomId=41, m_textMessages.size()=2, m_attachments.size()=1]"},
    {"NullHistory", std::make_shared<TextMessagesInRoomResponse>(), "TextMessagesInRoomResponse[Null]"},
};

INSTANTIATE_TEST_SUITE_P(ChartsAndPages, MessageTextTest, testing::ValuesIn(chartPageTextCases),
                         rowName<MessageTextCase>);

// The list announces two pairs, both for user 12. The map keeps one entry per user and the later
// value replaces the earlier, so writing gives four items: request id, a count of 1, user id and
// picture. The count has to come from the map and not from the list that was read.
TEST(ChartPageWireTest, RepeatedThumbnailUserKeepsTheLaterPictureAndWritesOnce)
{
    ArgList args;
    args.addInt32(8);
    args.addInt32(2);
    args.addInt64(12);
    args.addByteArray("first");
    args.addInt64(12);
    args.addByteArray("second");
    const UserThumbnailsResponse response = UserThumbnailsResponse::fromArgs(args);
    ASSERT_FALSE(response.isNull());
    EXPECT_EQ(response.userThumbnails(), (QMap<qint64, QByteArray>{{12, "second"}}));

    const ArgList written = response.toArgs();
    ASSERT_EQ(written.count(), 4);
    qint32 count = 0;
    ASSERT_TRUE(written.getInt32(1, &count));
    EXPECT_EQ(count, 1);
}

// Insertion order is 30, -2, 7, but a QMap iterates by ascending key, so the output does not
// depend on how the map was filled.
TEST(ChartPageWireTest, ThumbnailsAreWrittenInAscendingUserIdOrder)
{
    QMap<qint64, QByteArray> thumbnails;
    thumbnails.insert(30, "c");
    thumbnails.insert(-2, "a");
    thumbnails.insert(7, "b");
    const ArgList args = UserThumbnailsResponse(8, thumbnails).toArgs();
    ASSERT_EQ(args.count(), 8);
    QList<qint64> userIds;
    QByteArray pictures;
    for (int i = 0; i < 3; ++i) {
        qint64 userId = 0;
        QByteArray picture;
        // Items 0 and 1 are the request id and the count, so pair i starts at 2 + 2 * i. For i = 2
        // that is items 6 and 7, the last of the eight.
        ASSERT_TRUE(args.getInt64(2 + 2 * i, &userId));
        ASSERT_TRUE(args.getByteArray(3 + 2 * i, &picture));
        userIds.append(userId);
        pictures += picture;
    }
    EXPECT_EQ(userIds, (QList<qint64>{-2, 7, 30}));
    EXPECT_EQ(pictures, QByteArray("abc"));
}

TEST(ChartPageWireTest, NullChartTravelsAsEmptyBytesAndReadsBackNull)
{
    const ArgList args = UsersToRoomsChartResponse(2, UsersToRoomsChart()).toArgs();
    ASSERT_EQ(args.count(), 2);
    // Starts out non-empty, so finding it empty afterwards proves that getByteArray wrote to it.
    QByteArray chartBytes("x");
    ASSERT_TRUE(args.getByteArray(1, &chartBytes));
    EXPECT_TRUE(chartBytes.isEmpty());
    const UsersToRoomsChartResponse read = UsersToRoomsChartResponse::fromArgs(args);
    EXPECT_FALSE(read.isNull());
    EXPECT_TRUE(read.chart().isNull());
}

// Empty sets are written as empty byte arrays and not left out, so the list keeps its five items
// and each later item its position.
TEST(ChartPageWireTest, HistoryOfAnEmptyRoomWritesFiveItemsTheLastThreeEmpty)
{
    const ArgList args = TextMessagesInRoomResponse(10, 41, TextMessageSet(), AttachmentSet()).toArgs();
    ArgList expected;
    expected.addInt32(10);
    expected.addInt64(41);
    expected.addByteArray(QByteArray());
    expected.addByteArray(QByteArray());
    expected.addByteArray(QByteArray());
    EXPECT_EQ(args.toByteArray(), expected.toByteArray());
}

// More than a frame's worth of history is cut at the lists' budget like every answer; its handler keeps a page
// within the budget, in paging order, so that the Web API loses no message from one page to the next.
TEST(ChartPageWireTest, HistoryKeepsToTheListBudget)
{
    TextMessageSet textMessages;
    TextMessageSet withinBudget;
    // Each text is 1 << 20, or 1048576, characters long. Seven of them, 7340032 characters, are
    // expected to fit beside the attachments, and messages 8 and 9 are cut. Changing the default
    // budget or the text length moves that limit of 7.
    for (qint64 id = 1; id <= 9; ++id) {
        textMessages.insert(entity_samples::textMessage(id, QString(1 << 20, QLatin1Char('m'))));
        if (id <= 7)
            withinBudget.insert(entity_samples::textMessage(id, QString(1 << 20, QLatin1Char('m'))));
    }
    const AttachmentSet attachments({entity_samples::attachment(7), entity_samples::attachment(8)});
    const ArgList args = TextMessagesInRoomResponse(10, 41, textMessages, attachments).toArgs();
    ASSERT_EQ(args.count(), 5);

    QByteArray textMessageBytes;
    QByteArray emptyItem("x");
    QByteArray attachmentBytes;
    ASSERT_TRUE(args.getByteArray(2, &textMessageBytes));
    ASSERT_TRUE(args.getByteArray(3, &emptyItem));
    ASSERT_TRUE(args.getByteArray(4, &attachmentBytes));
    // The budget covers both lists together, so the messages have to leave room for the
    // attachments, which are expected back complete.
    EXPECT_LE(textMessageBytes.size() + attachmentBytes.size(), ListByteBudget::Default);
    EXPECT_TRUE(emptyItem.isEmpty());
    TextMessageSet readTextMessages;
    AttachmentSet readAttachments;
    ASSERT_TRUE(TextMessageSerializer::fromByteArray(textMessageBytes, &readTextMessages));
    ASSERT_TRUE(AttachmentSerializer::fromByteArray(attachmentBytes, &readAttachments));
    EXPECT_EQ(readTextMessages, withinBudget);
    EXPECT_EQ(readAttachments, attachments);
}

// The Web API turns the history page into JSON with the reader of the latest-messages answer.
TEST(ChartPageWireTest, HistoryTravelsAsTheLatestMessagesDo)
{
    const TextMessageSet textMessages({entity_samples::textMessage(3), entity_samples::textMessage(5)});
    const AttachmentSet attachments({entity_samples::attachment(7)});
    // Comparing whole lists ties the two answers together: a change to the items of one has to be
    // made in the other as well.
    EXPECT_EQ(TextMessagesInRoomResponse(10, 41, textMessages, attachments).toArgs(),
              LatestTextMessagesInRoomResponse(10, 41, textMessages, attachments).toArgs());
}

// The bytes come from a properly written message, so the refusal is not due to damaged input.
// createFromByteArray has no case for this message, returns a null pointer and logs the number it
// did not handle.
TEST(ChartPageWireTest, HistoryIsNeverReadFromPeers)
{
    const TextMessagesInRoomResponse response(10, 41, TextMessageSet(entity_samples::textMessage(30)), AttachmentSet());
    LogCapture log;
    const std::unique_ptr<NetworkMessage> read(NetworkMessage::createFromByteArray(response.toByteArray(false)));
    EXPECT_EQ(read, nullptr);
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList{QStringLiteral("Unhandled case: \"377\"")});
}

// 4096 equal bytes would shrink to a fraction under compression. A result larger than 4096, even
// with true passed, shows that the picture was written as it is.
TEST(ChartPageWireTest, ThumbnailsAreNeverCompressed)
{
    const UserThumbnailsResponse response(8, {{1, QByteArray(4096, 'a')}});
    EXPECT_GT(response.toByteArray(true).size(), 4096);
}

} // namespace
