/*
 * Checks how the listing responses are read from item lists, written back and printed as text. Two
 * tables feed the parameterised suites MessageReadTest and MessageTextTest: a read row gives an
 * item list, a text row a finished message, and both give the text to expect. The single tests
 * after them cover what a row cannot express, such as item positions and counts, a null range, the
 * values left after a refused read and the cut made to an oversized attachment set. Small builder
 * functions supply the pages and maps that the tables and the single tests share.
 */
#include "messages/listings/AttachmentIdToLastModifiedResponse.h"
#include "messages/listings/AttachmentPagesResponse.h"
#include "messages/listings/AttachmentSummaryChecksumsResponse.h"
#include "messages/listings/AttachmentsResponse.h"
#include "messages/listings/TextMessageIdToLastModifiedResponse.h"
#include "messages/listings/TextMessageSummaryChecksumsResponse.h"

#include "MessageReadCase.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace client_server_protocol;

namespace {

// Map bytes of one entry: an id followed by a checksum.
QByteArray checksumMapBytes(qint64 roomId, const QByteArray &checksum)
{
    // The map travels as a nested ArgList in which Int64 keys and byte array values alternate. Its
    // serialized bytes then become a single byte array item of the response's own list.
    ArgList map;
    map.addInt64(roomId);
    map.addByteArray(checksum);
    return map.toByteArray();
}

// A room id with no checksum after it leaves an odd number of items, so the entries cannot be
// paired. It is kept as an ArgList because the row needs it twice: as bytes for the input and as a
// list for the expected log line.
const ArgList oddChecksumMap = Items().int64(2);

// The bool after the item list tells whether the message read must be null. A nested value that
// cannot be read refuses the whole response, and its own log line comes before the line for the
// outer list. The last-modified map is packed as 16 bytes per entry, two little-endian 64-bit
// numbers: 0x02 and 0x14 give 2:20, 0x05 and 0x32 give 5:50. Twenty bytes are one entry and 4 left
// over, hence the refusal. An empty byte array is a valid empty map, page list or attachment list,
// and surplus items at the end are ignored.
INSTANTIATE_TEST_SUITE_P(
    Listings, MessageReadTest,
    testing::Values(
        MessageReadCase{"SummaryChecksumsWithOneRoom", readAs<TextMessageSummaryChecksumsResponse>(),
                        Items().int32(4).bytes(checksumMapBytes(2, QByteArray::fromHex("0aff"))), false,
                        "TextMessageSummaryChecksumsResponse[m_requestId=4, m_error=" + noErrorText
                            + ", m_roomIdToChecksumMap{2:0aff}]",
                        {}},
        MessageReadCase{"SummaryChecksumsWithEmptyMap", readAs<AttachmentSummaryChecksumsResponse>(),
                        Items().int32(4).bytes({}), false,
                        "AttachmentSummaryChecksumsResponse[m_requestId=4, m_error=" + noErrorText
                            + ", m_roomIdToChecksumMap{}]",
                        {}},
        MessageReadCase{"SummaryChecksumsWithOddMap", readAs<AttachmentSummaryChecksumsResponse>(),
                        Items().int32(4).bytes(oddChecksumMap.toByteArray()), true,
                        "AttachmentSummaryChecksumsResponse[Null]", {wrongArgsLine(oddChecksumMap), wrongArgs}},
        MessageReadCase{"SummaryChecksumsWithErrorItemFirst", readAs<TextMessageSummaryChecksumsResponse>(),
                        Items().int32(4).bytes({}).bytes({}), false,
                        "TextMessageSummaryChecksumsResponse[m_requestId=4, m_error=" + noErrorText
                            + ", m_roomIdToChecksumMap{}]",
                        {}},
        MessageReadCase{"SummaryChecksumsWithoutMap", readAs<TextMessageSummaryChecksumsResponse>(),
                        Items().int32(4), true, "TextMessageSummaryChecksumsResponse[Null]", {wrongArgs}},
        MessageReadCase{"PagesOfTwoItems", readAs<AttachmentPagesResponse>(), Items().int32(5).int64(3), true,
                        "AttachmentPagesResponse[Null]", {wrongArgs}},
        MessageReadCase{"PagesWithNoPages", readAs<AttachmentPagesResponse>(), Items().int32(5).int64(3)
            .bytes({}), false,
                        "AttachmentPagesResponse[requestId()=5, error()=" + noErrorText
                            + ", m_roomId=3, m_attachmentPages=EntityPageList[]]",
                        {}},
        MessageReadCase{"IdToLastModifiedWithEmptyMap", readAs<TextMessageIdToLastModifiedResponse>(),
                        Items().int32(6).int64(3).int64(10).int64(1).bytes({}), false,
                        "TextMessageIdToLastModifiedResponse[requestId()=6, error()=" + noErrorText
                            + ", m_roomId=3, m_requestedTextMessageIdRange=EntityIdRange[10..1], "
                               "m_textMessageIdToLastModifiedMap=EntityIdToLastModifiedMap[]]",
                        {}},
        MessageReadCase{"IdToLastModifiedWithTwoEntries", readAs<AttachmentIdToLastModifiedResponse>(),
                        Items().int32(6).int64(3).int64(1).int64(9).bytes(QByteArray::fromHex(
                            "0200000000000000" "1400000000000000" "0500000000000000" "3200000000000000")), false,
                        "AttachmentIdToLastModifiedResponse[requestId()=6, error()=" + noErrorText
                            + ", m_roomId=3, m_requestedAttachmentIdRange=EntityIdRange[1..9], "
                               "m_attachmentIdToLastModifiedMap=EntityIdToLastModifiedMap[2:20, 5:50]]",
                        {}},
        MessageReadCase{"IdToLastModifiedWithPartialEntry", readAs<AttachmentIdToLastModifiedResponse>(),
                        Items().int32(6).int64(3).int64(1).int64(9).bytes(QByteArray(20, '\0')), true,
                        "AttachmentIdToLastModifiedResponse[Null]", {"Invalid byteArray.length(): 20", wrongArgs}},
        MessageReadCase{"IdToLastModifiedWithoutLastId", readAs<TextMessageIdToLastModifiedResponse>(),
                        Items().int32(6).int64(3).int64(1).bytes({}), true, "TextMessageIdToLastModifiedResponse[Null]",
                        {wrongArgs}},
        MessageReadCase{"AttachmentsWithAThirdItem", readAs<AttachmentsResponse>(),
                        Items().int32(7).bytes({}).string("ignored"), false,
                        "AttachmentsResponse[requestId()=7, error()=" + noErrorText + ", m_attachments.size()=0]", {}},
        MessageReadCase{"AttachmentsThatAreNoList", readAs<AttachmentsResponse>(),
                        Items().int32(7).bytes("\xff\xff"), true, "AttachmentsResponse[Null]",
                        {"\"Cannot create ArgList from QByteArray\"", wrongArgs}}),
    rowName<MessageReadCase>);

// One-byte checksums keep the printed form short: the first page appears as {1-10:aa}. The write
// tests below use the same list.
EntityPageList twoPages()
{
    EntityPageList pages;
    pages.append(EntityPage(1, 10, QByteArray::fromHex("aa")));
    pages.append(EntityPage(11, 12, QByteArray::fromHex("bb")));
    return pages;
}

EntityIdToLastModifiedMap twoEntries()
{
    EntityIdToLastModifiedMap map;
    // Key 7 goes in before key 3, so the expected text [3:30, 7:70] shows that entries come out by
    // ascending id and not in the order of insertion.
    map.insert(7, 70);
    map.insert(3, 30);
    return map;
}

// The shared pointers let one table hold messages of different classes. The checksum row gives
// room 5 before room 2 and expects 2:a0b1 first, because QMap iterates by ascending key.
// Default-constructed messages print as Null without any fields, whereas a message built with an
// empty map still prints its ids and the empty braces. For attachments the text holds the size of
// the set alone, so names such as plans.pdf do not appear in it.
INSTANTIATE_TEST_SUITE_P(
    Listings, MessageTextTest,
    testing::Values(
        MessageTextCase{"SummaryChecksumsListRoomsInAscendingOrder",
                            std::make_shared<TextMessageSummaryChecksumsResponse>(
                                4, QMap<qint64, QByteArray>{{5, QByteArray::fromHex("01")},
                                                            {2, QByteArray::fromHex("a0b1")}}),
                            "TextMessageSummaryChecksumsResponse[m_requestId=4, m_error=" + noErrorText
                                + ", m_roomIdToChecksumMap{2:a0b1, 5:01}]"},
        MessageTextCase{"SummaryChecksumsWithoutRooms",
                            std::make_shared<AttachmentSummaryChecksumsResponse>(9, QMap<qint64, QByteArray>()),
                            "AttachmentSummaryChecksumsResponse[m_requestId=9, m_error=" + noErrorText
                                + ", m_roomIdToChecksumMap{}]"},
        MessageTextCase{"NullTextMessageSummaryChecksums", std::make_shared<TextMessageSummaryChecksumsResponse>(),
                            "TextMessageSummaryChecksumsResponse[Null]"},
        MessageTextCase{"NullAttachmentSummaryChecksums", std::make_shared<AttachmentSummaryChecksumsResponse>(),
                            "AttachmentSummaryChecksumsResponse[Null]"},
        MessageTextCase{"AttachmentPages", std::make_shared<AttachmentPagesResponse>(2, 3, twoPages()),
                            "AttachmentPagesResponse[requestId()=2, error()=" + noErrorText + ", m_roomId=3, "
                                "m_attachmentPages=EntityPageList[{1-10:aa}, {11-12:bb}]]"},
        MessageTextCase{"NullAttachmentPages", std::make_shared<AttachmentPagesResponse>(),
                            "AttachmentPagesResponse[Null]"},
        MessageTextCase{"AttachmentIdToLastModified",
                            std::make_shared<AttachmentIdToLastModifiedResponse>(5, 6, EntityIdRange(1, 9),
                                                                                 twoEntries()),
                            "AttachmentIdToLastModifiedResponse[requestId()=5, error()=" + noErrorText + ", m_roomId=6, "
                                "m_requestedAttachmentIdRange=EntityIdRange[1..9], "
                                "m_attachmentIdToLastModifiedMap=EntityIdToLastModifiedMap[3:30, 7:70]]"},
        MessageTextCase{"TextMessageIdToLastModified",
                            std::make_shared<TextMessageIdToLastModifiedResponse>(5, 6, EntityIdRange(4, 4),
                                                                                  EntityIdToLastModifiedMap()),
                            "TextMessageIdToLastModifiedResponse[requestId()=5, error()=" + noErrorText + ", m_roomId=6, "
                                "m_requestedTextMessageIdRange=EntityIdRange[4..4], "
                                "m_textMessageIdToLastModifiedMap=EntityIdToLastModifiedMap[]]"},
        MessageTextCase{"NullTextMessageIdToLastModified", std::make_shared<TextMessageIdToLastModifiedResponse>(),
                            "TextMessageIdToLastModifiedResponse[Null]"},
        MessageTextCase{"AttachmentsShowTheCountOnly",
                            std::make_shared<AttachmentsResponse>(
                                7, AttachmentSet({Attachment(1, 2, 3, AttachmentState::Initial, "plans.pdf", 5,
                                                             QByteArray(), AttachmentProperties(), 1, 1)})),
                            "AttachmentsResponse[requestId()=7, error()=" + noErrorText + ", m_attachments.size()=1]"}),
    rowName<MessageTextCase>);

TEST(ListingMessagesTest, NullRangeIsWrittenAsZerosAndReadBackNotNull)
{
    // The default-constructed range is null, while the ids 1 and 2 are ordinary values, so only
    // the range is put to the test.
    const AttachmentIdToLastModifiedResponse written(1, 2, EntityIdRange(), EntityIdToLastModifiedMap());
    const ArgList args = written.toArgs();
    // Both start at -1, so the zeros expected below must have been written by the getters and
    // cannot be left over from the initial values.
    qint64 first = -1;
    qint64 last = -1;
    // Items 0 and 1 are the request id and the room id; the first and last id of the range follow
    // at 2 and 3.
    ASSERT_TRUE(args.getInt64(2, &first));
    ASSERT_TRUE(args.getInt64(3, &last));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 0);
    // The list holds two plain numbers for the range and nothing that marks it as null. A null
    // range therefore comes back as the real range 0..0, and code that checks isNull after reading
    // gets a different answer than the writer had.
    const AttachmentIdToLastModifiedResponse read = AttachmentIdToLastModifiedResponse::fromArgs(args);
    EXPECT_FALSE(read.requestedAttachmentIdRange().isNull());
    EXPECT_EQ(read.requestedAttachmentIdRange(), EntityIdRange(0, 0));
}

// No error item travels: the request id is followed directly by the class's own items.
TEST(ListingMessagesTest, ResponsesWriteNoErrorItemAndReadBackWithNoError)
{
    const ArgList summary = TextMessageSummaryChecksumsResponse(1, {}).toArgs();
    // The two items are the request id and the serialized map, which is present even when it has
    // no rooms.
    ASSERT_EQ(summary.count(), 2);
    // The array starts with content, so finding it empty proves that the getter replaced it with
    // the empty item.
    QByteArray emptyMap("x");
    ASSERT_TRUE(summary.getByteArray(1, &emptyMap));
    EXPECT_TRUE(emptyMap.isEmpty());
    // Item 1 must be the Int64 room id. An error item written after the request id would push it
    // to index 2 and change the type found here.
    EXPECT_EQ(AttachmentPagesResponse(1, 2, twoPages()).toArgs().typeAt(1), ArgList::Type::Int64);
    EXPECT_EQ(AttachmentsResponse(1, AttachmentSet()).toArgs().count(), 2);

    const TextMessageIdToLastModifiedResponse written(9, 3, EntityIdRange(1, 10), twoEntries());
    const ArgList args = written.toArgs();
    // Request id, room id, first id, last id and map make five items.
    EXPECT_EQ(args.count(), 5);
    EXPECT_EQ(args.typeAt(1), ArgList::Type::Int64);
    const TextMessageIdToLastModifiedResponse read = TextMessageIdToLastModifiedResponse::fromArgs(args);
    // The list carries no error, so the reader leaves the response with a default ResponseError,
    // which is the value that stands for no error.
    EXPECT_EQ(read.error(), ResponseError());
    EXPECT_EQ(read.roomId(), 3);
    EXPECT_EQ(read.requestedTextMessageIdRange(), EntityIdRange(1, 10));
    // twoEntries() builds a fresh map for the comparison, so this compares contents and not a
    // shared object.
    EXPECT_EQ(read.textMessageIdToLastModifiedMap(), twoEntries());
}

TEST(ListingMessagesTest, NullPagesResponseHasRoomZero)
{
    LogCapture log;
    // The page list is missing, which refuses the message just as in the PagesOfTwoItems row. Room
    // 3 is present and has the right type, yet it must not show in the result: a refused read
    // gives the defaults, room 0 and no pages, and not a half-filled message.
    const AttachmentPagesResponse read = AttachmentPagesResponse::fromArgs(Items().int32(5).int64(3));
    EXPECT_TRUE(read.isNull());
    EXPECT_EQ(read.roomId(), 0);
    EXPECT_TRUE(read.attachmentPages().isEmpty());
}

// Clients may ask for any number of attachments; one response keeps to the list budget and counts the rest.
TEST(ListingMessagesTest, AttachmentsOverTheBudgetAreCutAndCounted)
{
    AttachmentSet attachments;
    // The names have 3,000,000 characters, so two attachments fit into one response and the third
    // does not. Inserting the ids as 3, 2, 1 lets the final checks show that the set is ordered by
    // id and that the cut takes the highest one.
    for (qint64 id = 3; id >= 1; --id)
        attachments.insert(Attachment(id, 2, 3, AttachmentState::Initial, QString(3000000, QLatin1Char('n')), 5,
                                      QByteArray(), AttachmentProperties(), 1, 1));
    // The capture has to exist before toArgs runs, since the warning is logged while the list is
    // being written.
    LogCapture log;
    const ArgList args = AttachmentsResponse(1, attachments).toArgs();
    // The number in the warning counts the attachments left out, here one of three, and not those
    // written.
    EXPECT_EQ(log.texts(QtWarningMsg), QStringList{"1 Attachments were not serialized due to buffer overflow."});
    // Written by the shared list template, the warning still names the answer's own writer.
    ASSERT_EQ(log.entries().size(), 1);
    // The expected text is a complete signature with virtual, return type, namespace and const.
    // Renaming the method, moving the class or changing its return type alters this string, and
    // its exact format depends on the compiler.
    EXPECT_EQ(log.entries().first().function,
              "virtual ArgList client_server_protocol::AttachmentsResponse::toArgs() const");
    // The shortened list is still well formed: it reads back as a normal response with ids 1 and
    // 2. Nothing in the message read tells that id 3 was dropped; the warning on the writing side
    // is where that shows.
    const AttachmentsResponse read = AttachmentsResponse::fromArgs(args);
    ASSERT_EQ(read.attachments().size(), 2);
    EXPECT_EQ(read.attachments().at(0).attachmentId(), 1);
    EXPECT_EQ(read.attachments().at(1).attachmentId(), 2);
}

} // namespace
