/*
 * Checks the requests that read rooms piece by piece: page hashes, checksums per room,
 * modification times, messages by id, and slices of a room with their attachments. The small paged
 * room is read as Alice, while the rooms with many or large messages have Bob as their only member
 * and are read through runAsWebApi. Hashes build on each other: ids and times make a page hash,
 * and page hashes make the room's checksum, so changed test data changes both. The last tests
 * cover the limits on the number of messages and on bytes.
 */
#include "Engine.h"
#include "LogCapture.h"
#include "QtPrinters.h"
#include "RowName.h"
#include "TextMessageEngine.h"
#include "TextMessageWorld.h"
#include "impl/AttachmentSerializer.h"
#include "impl/ListByteBudget.h"
#include "impl/TextMessageSerializer.h"
#include "messages/charts/TextMessagePagesResponse.h"
#include "messages/charts/TextMessagesInRoomResponse.h"
#include "messages/created_ids/CreateTextMessageResponse.h"
#include "messages/listings/TextMessageIdToLastModifiedResponse.h"
#include "messages/listings/TextMessageSummaryChecksumsResponse.h"
#include "messages/sync/LatestTextMessagesInRoomRequest.h"
#include "messages/sync/LatestTextMessagesInRoomResponse.h"
#include "messages/sync/TextMessageIdToLastModifiedRequest.h"
#include "messages/sync/TextMessagePagesRequest.h"
#include "messages/sync/TextMessageSummaryChecksumsRequest.h"
#include "messages/sync/TextMessagesInRoomRequest.h"
#include "messages/sync/TextMessagesRequest.h"
#include "messages/sync/TextMessagesResponse.h"
#include "messages/text_messages/CreateTextMessageRequest.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <limits>

using namespace client_server_protocol;

namespace {

using W = TextMessageWorld;

constexpr qint64 kPagedRoom = 24;
constexpr qint64 kFirstPaged = 701;
constexpr qint64 kLastPaged = 705;
// Message id i of the paged room was last modified at kPagedBase + i - 700.
constexpr qint64 kPagedBase = W::kNow - 100000;

// Gives 701 the time W::kNow - 99999 and 705 the time W::kNow - 99995. These times enter the page
// hashes, so another formula or another W::kNow calls for new hashes in kPageCases.
qint64 pagedTime(qint64 textMessageId)
{
    return kPagedBase + textMessageId - 700;
}

QList<qint64> idsOf(const TextMessageSet &textMessages)
{
    QList<qint64> ids;
    for (const TextMessage &textMessage : textMessages)
        ids.append(textMessage.textMessageId());
    return ids;
}

// The room of five messages that the paging tests cut, with Alice as its only member.
void addPagedRoom(TextMessageWorld &world)
{
    world.data().publicRoom(kPagedRoom, {W::kAlice});
    for (qint64 id = kFirstPaged; id <= kLastPaged; ++id) {
        PermissionFixtureBuilder::TextMessageOptions options;
        // Only the creation time is given; the tests below expect the same value as the
        // modification time.
        options.createdUtcMillis = pagedTime(id);
        world.data().textMessage(id, W::kAlice, kPagedRoom, options);
    }
    // Reads away what the new room may have sent to Alice, so that a test taking the next frame
    // from her connection does not mistake it for an answer.
    world.fixture().drain(*world.alice().peer);
}

QList<std::pair<qint64, qint64>> pageBounds(const EntityPageList &pages)
{
    QList<std::pair<qint64, qint64>> bounds;
    for (const EntityPage &page : pages)
        bounds.append({page.firstEntityId(), page.lastEntityId()});
    return bounds;
}

struct PageCase
{
    const char *name;
    qint32 textMessagesPerPage;
    QList<std::pair<qint64, qint64>> bounds;
    // Of the first page, from python3's hashlib over its entries as little-endian 8-byte pairs.
    QByteArray firstPageHashHex;
};

// Five messages at 2 per page leave 705 alone on the last page. Sizes of 0 and below act as 1; the
// first page then holds just 701 in both rows, so they share one hash.
const PageCase kPageCases[] = {
    {"TwoPerPage", 2, {{701, 702}, {703, 704}, {705, 705}}, "cf673a13d6489a13784ad84c02828995777897eb"},
    {"ZeroGivesOnePerMessage", 0, {{701, 701}, {702, 702}, {703, 703}, {704, 704}, {705, 705}},
     "d0984fd22fb374c95e599a38eacca99a8c97c83d"},
    {"NegativeGivesOnePerMessage", -3, {{701, 701}, {702, 702}, {703, 703}, {704, 704}, {705, 705}},
     "d0984fd22fb374c95e599a38eacca99a8c97c83d"},
};

class TextMessagePagesTest : public testing::TestWithParam<PageCase>
{
protected:
    TextMessageWorld m_world;
};

TEST_P(TextMessagePagesTest, CutsTheRoomsMapIntoHashedPages)
{
    ASSERT_TRUE(m_world.isValid());
    addPagedRoom(m_world);
    const PageCase &row = GetParam();

    const std::unique_ptr<TextMessagePagesResponse> response =
        m_world.response<TextMessagePagesResponse>(TextMessagePagesRequest(51, kPagedRoom, row.textMessagesPerPage));

    ASSERT_TRUE(response);
    EXPECT_EQ(response->requestId(), 51);
    EXPECT_EQ(response->roomId(), kPagedRoom);
    EXPECT_EQ(pageBounds(response->textMessagePages()), row.bounds);
    ASSERT_FALSE(response->textMessagePages().isEmpty());
    EXPECT_EQ(response->textMessagePages().at(0).hash().toHex(), row.firstPageHashHex);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextMessagePagesTest, testing::ValuesIn(kPageCases), rowName<PageCase>);

class TextMessageSyncTest : public testing::Test
{
protected:
    TextMessageWorld m_world;
};

TEST_F(TextMessageSyncTest, AnEmptyRoomHasNoPagesAndTheDigestOfNothing)
{
    ASSERT_TRUE(m_world.isValid());
    addPagedRoom(m_world);

    const std::unique_ptr<TextMessagePagesResponse> pages =
        m_world.response<TextMessagePagesResponse>(TextMessagePagesRequest(52, W::kEmptyRoom, 2));
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->roomId(), W::kEmptyRoom);
    EXPECT_TRUE(pages->textMessagePages().isEmpty());

    // Both requests pass the same size of 2, because the checksum is computed over page hashes and
    // another size would cut other pages.
    const std::unique_ptr<TextMessagePagesResponse> pagedRoom =
        m_world.response<TextMessagePagesResponse>(TextMessagePagesRequest(53, kPagedRoom, 2));
    const std::unique_ptr<TextMessageSummaryChecksumsResponse> checksums =
        m_world.response<TextMessageSummaryChecksumsResponse>(TextMessageSummaryChecksumsRequest(54, 2));
    ASSERT_TRUE(pagedRoom && checksums);
    EXPECT_EQ(checksums->requestId(), 54);
    // Alice's rooms only, Carol's not.
    EXPECT_EQ(checksums->roomIdToChecksumMap().keys(), (QList<qint64>{W::kRoom, W::kEmptyRoom, kPagedRoom}));
    EXPECT_EQ(checksums->roomIdToChecksumMap().value(W::kEmptyRoom).toHex(),
              QByteArray("da39a3ee5e6b4b0d3255bfef95601890afd80709"));
    // Recomputes the checksum as SHA-1 over the raw page hashes in page order. A room without
    // pages adds nothing, which gives the digest expected above for W::kEmptyRoom.
    QCryptographicHash overPages(QCryptographicHash::Sha1);
    for (const EntityPage &page : pagedRoom->textMessagePages())
        overPages.addData(page.hash());
    EXPECT_EQ(checksums->roomIdToChecksumMap().value(kPagedRoom), overPages.result());
}

TEST_F(TextMessageSyncTest, EachPageAnswerCarriesItsRequestAndRoom)
{
    ASSERT_TRUE(m_world.isValid());
    addPagedRoom(m_world);
    TlsFrameClient &peer = *m_world.alice().peer;

    peer.sendFrame(TextMessagePagesRequest(61, W::kRoom, 1).toByteArray(false));
    peer.sendFrame(TextMessagePagesRequest(62, kPagedRoom, 2).toByteArray(false));
    // Both requests go out before an answer is read, and the answers may come in either order, so
    // they are filed by request id. Two answers with the same id would leave one entry and fail
    // the comparison.
    QMap<qint32, std::pair<qint64, qsizetype>> answers;
    for (int i = 0; i < 2; ++i) {
        const std::unique_ptr<NetworkMessage> answer = RequestProcessingFixture::nextMessage(peer);
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->type(), NetworkMessageType::TextMessagePagesResponse);
        const auto &pages = static_cast<const TextMessagePagesResponse &>(*answer);
        answers.insert(pages.requestId(), {pages.roomId(), pages.textMessagePages().size()});
    }

    EXPECT_EQ(answers, (QMap<qint32, std::pair<qint64, qsizetype>>{{61, {W::kRoom, 2}}, {62, {kPagedRoom, 3}}}));
}

// The page task works on its copy while the main thread writes the room (run under TSan too).
TEST_F(TextMessageSyncTest, APageTaskAnswersTheRoomAsItWasAskedWhileTheRoomIsWritten)
{
    ASSERT_TRUE(m_world.isValid());
    addPagedRoom(m_world);
    TlsFrameClient &peer = *m_world.alice().peer;

    // Neither answer is awaited between the two frames, so the write can overlap the page task.
    peer.sendFrame(TextMessagePagesRequest(63, kPagedRoom, 2).toByteArray(false));
    peer.sendFrame(CreateTextMessageRequest(64, kPagedRoom, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                                            QStringLiteral("meanwhile"), QByteArray())
                       .toByteArray(false));
    std::unique_ptr<NetworkMessage> pages;
    std::unique_ptr<NetworkMessage> created;
    // Accepts the two answers in either order and skips messages of other types. A null from
    // nextMessage ends the test, so a lost answer does not keep the loop running.
    while (!pages || !created) {
        std::unique_ptr<NetworkMessage> answer = RequestProcessingFixture::nextMessage(peer);
        ASSERT_TRUE(answer);
        if (answer->type() == NetworkMessageType::TextMessagePagesResponse)
            pages = std::move(answer);
        else if (answer->type() == NetworkMessageType::CreateTextMessageResponse)
            created = std::move(answer);
    }

    EXPECT_EQ(static_cast<const TextMessagePagesResponse &>(*pages).textMessagePages().size(), 3);
    EXPECT_EQ(static_cast<const Response &>(*created).error(), ResponseError());
    EXPECT_EQ(m_world.fixture().engine().textMessageEngine()->textMessageIdToLastModifiedMap(kPagedRoom).size(), 6);
}

TEST_F(TextMessageSyncTest, LastModifiedTimesOfARangeEchoTheRangeAsReceived)
{
    ASSERT_TRUE(m_world.isValid());
    addPagedRoom(m_world);
    EntityIdToLastModifiedMap middle;
    for (qint64 id = 702; id <= 704; ++id)
        middle.insert(id, pagedTime(id));
    // Both ends belong to the range, so 702 to 704 gives three entries. A range beyond the room
    // and a reversed one give an empty map, and the response repeats the bounds unswapped.
    const struct
    {
        EntityIdRange range;
        EntityIdToLastModifiedMap map;
    } cases[] = {{EntityIdRange(702, 704), middle},
                 {EntityIdRange(800, 900), EntityIdToLastModifiedMap()},
                 {EntityIdRange(704, 702), EntityIdToLastModifiedMap()}};

    for (const auto &row : cases) {
        SCOPED_TRACE(row.range.toString().toStdString());
        const std::unique_ptr<TextMessageIdToLastModifiedResponse> response =
            m_world.response<TextMessageIdToLastModifiedResponse>(
                TextMessageIdToLastModifiedRequest(65, kPagedRoom, row.range));
        ASSERT_TRUE(response);
        EXPECT_EQ(response->requestId(), 65);
        EXPECT_EQ(response->roomId(), kPagedRoom);
        EXPECT_EQ(response->requestedTextMessageIdRange(), row.range);
        EXPECT_EQ(response->textMessageIdToLastModifiedMap(), row.map);
    }
}

TEST_F(TextMessageSyncTest, MessagesByIdAreThoseOfTheSendersRoomsOnceEach)
{
    ASSERT_TRUE(m_world.isValid());
    addPagedRoom(m_world);

    // The id 703 is asked for twice but returned once, after 701 although it was named first.
    // Carol's message and the missing id are simply absent from the result.
    const std::unique_ptr<TextMessagesResponse> response = m_world.response<TextMessagesResponse>(
        TextMessagesRequest(66, {703, 701, 703, W::kCarolsMessage, W::kMissingMessage}));

    ASSERT_TRUE(response);
    EXPECT_EQ(response->requestId(), 66);
    EXPECT_EQ(idsOf(response->textMessages()), (QList<qint64>{701, 703}));
}

constexpr qint64 kBigRoom = 25;
// From 100001 to 110001 there are 10001 messages, one more than the limit of 10000, so a result
// cut at the limit differs from the whole room.
constexpr qint64 kFirstBig = 100001;
constexpr qint64 kLastBig = 110001;
constexpr qint64 kHugeRoom = 26;
constexpr qint64 kFirstHuge = 200001;
constexpr qint64 kLastHuge = 200020;
constexpr qint64 kHugeAttachment = 90001;
// Lies in the first page going forward and in the last going backward, so both directions meet the
// attachment.
constexpr qint64 kHugeWithAttachment = 200005;

// A room of Bob's only, so that no client of Alice's receives its events.
void addBobsRoom(TextMessageWorld &world, qint64 roomId, qint64 firstId, qint64 lastId, const QString &text)
{
    world.data().publicRoom(roomId, {W::kBob});
    QList<TextMessage> textMessages;
    for (qint64 id = firstId; id <= lastId; ++id) {
        // All messages of the room get the same creation and modification time, so only their ids
        // can tell newer from older.
        textMessages.append(TextMessage(id, W::kBob, roomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                                        text, TextMessageProperties(), W::kNow - 1000, W::kNow - 1000));
    }
    world.fixture().engine().textMessageEngine()->createOrUpdateTextMessages(textMessages);
}

TEST_F(TextMessageSyncTest, LatestMessagesAreTheNewestAboveTheIdWithTheirAttachments)
{
    ASSERT_TRUE(m_world.isValid());
    addPagedRoom(m_world);
    // Four messages lie above id 701, and the limit of 3 keeps the newest, 703 to 705. Attachment
    // 91 belongs to 704 and is returned; 702 falls out and takes attachment 92 with it.
    m_world.data().attachment(91, 704).attachment(92, 702);
    m_world.fixture().drain(*m_world.alice().peer);

    const std::unique_ptr<LatestTextMessagesInRoomResponse> response =
        m_world.response<LatestTextMessagesInRoomResponse>(LatestTextMessagesInRoomRequest(68, kPagedRoom, 701, 3));

    ASSERT_TRUE(response);
    EXPECT_EQ(response->requestId(), 68);
    EXPECT_EQ(response->roomId(), kPagedRoom);
    EXPECT_EQ(idsOf(response->textMessages()), (QList<qint64>{703, 704, 705}));
    EXPECT_EQ(response->attachments().attachmentIds(), FlatSet<qint64>(QList<qint64>{91}));
}

// The answers of 10000 messages are larger than the peer reports, so the handlers come from the factory, as the
// Web API takes them.
TEST_F(TextMessageSyncTest, ListLimitsAreClampedBeforeTheStorageSeesThem)
{
    ASSERT_TRUE(m_world.isValid());
    addBobsRoom(m_world, kBigRoom, kFirstBig, kLastBig, QStringLiteral("m"));
    // A negative limit acts as the maximum, while 0 really asks for nothing. Both 10001 and the
    // largest qint32 are cut to 10000.
    const struct
    {
        qint32 limit;
        qsizetype count;
    } cases[] = {{-1, 10000}, {0, 0}, {1, 1}, {10000, 10000}, {10001, 10000}, {2147483647, 10000}};

    for (const auto &row : cases) {
        SCOPED_TRACE(row.limit);
        const std::unique_ptr<Response> latest =
            m_world.runAsWebApi(LatestTextMessagesInRoomRequest(67, kBigRoom, 0, row.limit), W::kBob);
        const std::unique_ptr<Response> backward = m_world.runAsWebApi(
            TextMessagesInRoomRequest(0, kBigRoom, 0, std::numeric_limits<qint64>::max(), row.limit,
                                      TextMessagesInRoomRequest::backwardDirection),
            W::kBob);
        const std::unique_ptr<Response> forward = m_world.runAsWebApi(
            TextMessagesInRoomRequest(0, kBigRoom, 0, 0, row.limit, TextMessagesInRoomRequest::forwardDirection),
            W::kBob);
        ASSERT_TRUE(latest && backward && forward);
        const TextMessageSet &newest = static_cast<const LatestTextMessagesInRoomResponse &>(*latest).textMessages();
        const TextMessageSet &previous = static_cast<const TextMessagesInRoomResponse &>(*backward).textMessages();
        const TextMessageSet &oldest = static_cast<const TextMessagesInRoomResponse &>(*forward).textMessages();
        EXPECT_EQ(newest.size(), row.count);
        EXPECT_EQ(previous.size(), row.count);
        EXPECT_EQ(oldest.size(), row.count);
        // Limit 0 gives empty sets, on which at() has no element to return. With 10000 of 10001
        // messages, the newest run from 100002 to 110001 and the oldest from 100001 to 110000, so
        // the end that is checked tells which side was cut.
        if (row.count > 0) {
            EXPECT_EQ(newest.at(newest.size() - 1).textMessageId(), kLastBig);
            EXPECT_EQ(previous.at(previous.size() - 1).textMessageId(), kLastBig);
            EXPECT_EQ(oldest.at(0).textMessageId(), kFirstBig);
        }
    }
}

struct BudgetCase
{
    const char *name;
    // Sent unchanged in the request; a value that is neither of the two named flags, like the 7
    // below, is expected to act as backward.
    qint32 direction;
};

const BudgetCase kBudgetCases[] = {
    {"Forward", TextMessagesInRoomRequest::forwardDirection},
    {"Backward", TextMessagesInRoomRequest::backwardDirection},
    {"AnyOtherFlagIsBackward", 7},
};

class TextMessagesInRoomBudgetTest : public testing::TestWithParam<BudgetCase>
{
protected:
    TextMessageWorld m_world;
};

TEST_P(TextMessagesInRoomBudgetTest, PagesOfLargeMessagesKeepToAFrameAndLoseNothing)
{
    ASSERT_TRUE(m_world.isValid());
    // The text has 1 << 20 = 1048576 characters, so a few messages fill a page, and the byte
    // budget decides where it ends, not the limit of -1.
    addBobsRoom(m_world, kHugeRoom, kFirstHuge, kLastHuge, QString(1 << 20, QLatin1Char('a')));
    m_world.data().attachment(kHugeAttachment, kHugeWithAttachment);
    const bool isForward = GetParam().direction == TextMessagesInRoomRequest::forwardDirection;
    qint64 boundary = isForward ? 0 : std::numeric_limits<qint64>::max();
    QList<qint64> received;
    QList<qsizetype> pageSizes;
    LogCapture log;

    // The fourth request finds nothing and ends the loop; the bound of 10 stops a run whose
    // boundary fails to advance.
    for (int page = 0; page < 10; ++page) {
        const std::unique_ptr<Response> response = m_world.runAsWebApi(
            TextMessagesInRoomRequest(0, kHugeRoom, 0, boundary, -1, GetParam().direction), W::kBob);
        ASSERT_TRUE(response);
        const auto &slice = static_cast<const TextMessagesInRoomResponse &>(*response);
        if (slice.textMessages().isEmpty())
            break;
        const qsizetype bytes = TextMessageSerializer::toByteArray(slice.textMessages(), INT_MAX).size()
                                + AttachmentSerializer::toByteArray(slice.attachments(), INT_MAX).size();
        EXPECT_LE(bytes, ListByteBudget::Default);
        const QList<qint64> ids = idsOf(slice.textMessages());
        for (const Attachment &attachment : slice.attachments())
            EXPECT_TRUE(ids.contains(attachment.textMessageId()));
        if (ids.contains(kHugeWithAttachment)) {
            EXPECT_EQ(slice.attachments().attachmentIds(), FlatSet<qint64>(QList<qint64>{kHugeAttachment}));
        }
        received.append(ids);
        pageSizes.append(ids.size());
        // Pages are ascending in both directions, and the boundary id itself is not returned
        // again. Going forward, 200001 to 200007 is followed by a page from 200008; going
        // backward, 200014 to 200020 is followed by a page that ends at 200013.
        boundary = isForward ? ids.last() : ids.first();
    }

    // Backward pages arrive newest first, so the ids are sorted before the comparison; a message
    // lost or sent twice would still differ.
    std::sort(received.begin(), received.end());
    QList<qint64> all;
    for (qint64 id = kFirstHuge; id <= kLastHuge; ++id)
        all.append(id);
    EXPECT_EQ(received, all);
    // Twenty messages split into 7, 7 and 6. The first page leaves 20 - 7 = 13 behind and the
    // second 13 - 7 = 6, hence the two warnings; the third takes the rest and logs none.
    EXPECT_EQ(pageSizes, (QList<qsizetype>{7, 7, 6}));
    EXPECT_EQ(log.texts(QtWarningMsg),
              (QStringList{QStringLiteral("13 TextMessages were left out of the page due to its byte budget."),
                           QStringLiteral("6 TextMessages were left out of the page due to its byte budget.")}));
}

INSTANTIATE_TEST_SUITE_P(Cases, TextMessagesInRoomBudgetTest, testing::ValuesIn(kBudgetCases), rowName<BudgetCase>);

} // namespace
