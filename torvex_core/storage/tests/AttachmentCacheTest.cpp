/*
 * Pins down which AttachmentCache calls reach the database and which are answered from memory. The
 * cache sits on a strict mock DAO, where a call without an expectation fails the test, so leaving
 * an expectation out is itself a check. Most tests fill the cache first, often through
 * listMessages, then write or read again and look at the DAO calls that follow. The sizes printed
 * by toString show what the cache holds. Two parameterized suites run single writes and bulk
 * deletes through one shared body each.
 */
#include "storage_cache/AttachmentCache.h"

#include "LogCapture.h"
#include "MockAttachmentDao.h"
#include "RowName.h"
#include "StorageException.h"

#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using storage_cache_impl::AttachmentCache;
using testing::Return;
using testing::StrictMock;
using testing::Throw;

namespace {

// Everything not passed in is constant, so two calls with the same arguments give equal
// attachments. The mock's argument matching and the EXPECT_EQ checks depend on that.
Attachment attachmentCacheTestAttachment(qint64 attachmentId, qint64 textMessageId, qint64 roomId = 1,
                                         qint64 lastModified = 5)
{
    return Attachment(attachmentId, textMessageId, roomId, AttachmentState::Initial, QStringLiteral("a.txt"), 3,
                      QByteArray(), AttachmentProperties(), 1, lastModified);
}

AttachmentSet attachmentCacheTestSet(const QList<Attachment> &attachments)
{
    return AttachmentSet(attachments);
}

// The text of a cache that holds nothing. It is compared as a whole, so a change to the wording of
// toString has to be repeated here and in the other expected texts.
constexpr char kFreshAttachmentCacheText[] =
    "AttachmentCache[m_attachmentHash=AttachmentHash[m_hash.size()=0, m_textMessageIdToAttachmentIdsMap.size()=0], "
    "m_attachmentIdToLastModifiedCache.size()=0, m_attachmentSummaryChecksumCache.size()=0]";

class AttachmentCacheTest : public testing::Test
{
protected:
    // Message 10 holds attachments 1 and 2, message 20 attachment 3; all in room 1.
    void listMessages()
    {
        EXPECT_CALL(dao, selectAttachmentsByTextMessageId(10))
            .WillOnce(Return(attachmentCacheTestSet({attachmentCacheTestAttachment(1, 10), attachmentCacheTestAttachment(2, 10)})));
        EXPECT_CALL(dao, selectAttachmentsByTextMessageId(20)).WillOnce(Return(attachmentCacheTestSet({attachmentCacheTestAttachment(3, 20)})));
        cache.selectAttachmentsByTextMessageId(10);
        cache.selectAttachmentsByTextMessageId(20);
        // Checks that both lists were read, then drops the expectations. From here on a test
        // states afresh which calls it allows, and a repeated list query fails unless it is
        // expected.
        testing::Mock::VerifyAndClearExpectations(&dao);
    }

    // Declared before the cache, which takes its address: members are built in this order and
    // destroyed in reverse, so the mock outlives the cache.
    StrictMock<MockAttachmentDao> dao;
    AttachmentCache cache{&dao};
};

// A null result is not remembered: over two rounds, attachment 1 costs one DAO call and the
// missing attachment 2 costs two.
TEST_F(AttachmentCacheTest, AStoredAttachmentIsReadOnceAMissingOneEveryTime)
{
    EXPECT_CALL(dao, findAttachmentByAttachmentId(1)).WillOnce(Return(attachmentCacheTestAttachment(1, 10)));
    EXPECT_CALL(dao, findAttachmentByAttachmentId(2)).Times(2).WillRepeatedly(Return(Attachment()));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(cache.findAttachmentByAttachmentId(1), attachmentCacheTestAttachment(1, 10));
        EXPECT_TRUE(cache.findAttachmentByAttachmentId(2).isNull());
    }
    EXPECT_CALL(dao, findAttachmentByAttachmentId(4)).WillOnce(Return(attachmentCacheTestAttachment(4, 10)));
    EXPECT_CALL(dao, findAttachmentByAttachmentId(5)).WillOnce(Return(Attachment()));
    // 1 is already in the store, so just 4 and 5 are read. The missing 5 is left out of the set
    // and not returned as a null attachment.
    EXPECT_EQ(cache.selectAttachmentsByAttachmentIds(FlatSet<qint64>({5, 4, 1})),
              attachmentCacheTestSet({attachmentCacheTestAttachment(1, 10), attachmentCacheTestAttachment(4, 10)}));
    // No expectation covers an empty id set, so a DAO call for it would fail the test.
    EXPECT_TRUE(cache.selectAttachmentsByAttachmentIds(FlatSet<qint64>()).isEmpty());
}

TEST_F(AttachmentCacheTest, TheStoreHoldsTheLatest1024ReadsAndARereadProtects)
{
    // 1025 different ids are read once each, and the evicted id 2 once more, which makes 1026
    // calls.
    EXPECT_CALL(dao, findAttachmentByAttachmentId(testing::_)).Times(1025 + 1).WillRepeatedly([](qint64 attachmentId) {
        return attachmentCacheTestAttachment(attachmentId, 10);
    });
    for (qint64 attachmentId = 1; attachmentId <= 1024; ++attachmentId)
        cache.findAttachmentByAttachmentId(attachmentId);
    // The store is full with 1 to 1024 and 1 is the oldest. This hit makes 1 the most recent,
    // which leaves 2 as the one to go when 1025 arrives.
    cache.findAttachmentByAttachmentId(1);
    cache.findAttachmentByAttachmentId(1025);
    // 2 was evicted and is read again; 1 was protected.
    cache.findAttachmentByAttachmentId(1);
    cache.findAttachmentByAttachmentId(2);
    // Reading 2 again evicted another entry, so the size stays at the limit.
    EXPECT_TRUE(cache.toString().contains(QLatin1String("m_hash.size()=1024")));
}

TEST_F(AttachmentCacheTest, AMessagesIdSetIsRememberedEmptyToo)
{
    listMessages();
    // Asked twice but expected once: the empty answer has to be kept as an answer and not taken
    // for an unknown message.
    EXPECT_CALL(dao, selectAttachmentsByTextMessageId(30)).WillOnce(Return(AttachmentSet()));
    EXPECT_TRUE(cache.selectAttachmentsByTextMessageId(30).isEmpty());
    EXPECT_TRUE(cache.selectAttachmentsByTextMessageId(30).isEmpty());
    EXPECT_EQ(cache.selectAttachmentsByTextMessageId(10),
              attachmentCacheTestSet({attachmentCacheTestAttachment(1, 10), attachmentCacheTestAttachment(2, 10)}));
    // Three attachments in the store, 1 to 3, and three remembered messages: 10, 20 and the empty
    // 30.
    EXPECT_EQ(cache.toString(),
              "AttachmentCache[m_attachmentHash=AttachmentHash[m_hash.size()=3, m_textMessageIdToAttachmentIdsMap.size()=3], "
              "m_attachmentIdToLastModifiedCache.size()=0, m_attachmentSummaryChecksumCache.size()=0]");
}

// One write with the DAO calls it may make. The name goes into the test name through rowName, so
// it has to be unique within the table.
struct AttachmentWriteRow
{
    const char *name;
    std::function<void(MockAttachmentDao &)> expectDao;
    std::function<void(AttachmentCache &)> write;
    // The messages whose id sets the write forgets.
    QList<qint64> forgotten;
};

class AttachmentWriteTest : public AttachmentCacheTest, public testing::WithParamInterface<AttachmentWriteRow>
{
};

// Runs against a cache that knows messages 10 and 20. After the write, both messages are listed
// again: a forgotten one has to go back to the DAO, a remembered one must not.
TEST_P(AttachmentWriteTest, ForgetsTheIdSetsOfTheMessagesItTouches)
{
    const AttachmentWriteRow &row = GetParam();
    listMessages();
    row.expectDao(dao);
    row.write(cache);
    // Ends the write's expectations, so that a lookup it failed to make is reported here and
    // cannot be satisfied by the listing below.
    testing::Mock::VerifyAndClearExpectations(&dao);
    for (const qint64 textMessageId : {10, 20}) {
        if (row.forgotten.contains(textMessageId)) {
            // This query has to arrive exactly once. In the other branch it has no expectation, so
            // the strict mock reports a set that was forgotten without need.
            EXPECT_CALL(dao, selectAttachmentsByTextMessageId(textMessageId)).WillOnce(Return(AttachmentSet()));
        } else {
            // Answered from memory, each id through the store.
            EXPECT_CALL(dao, findAttachmentByAttachmentId(testing::_)).Times(testing::AnyNumber()).WillRepeatedly([](qint64 id) {
                // Repeats the layout of listMessages: 1 and 2 belong to message 10, 3 to message
                // 20.
                return attachmentCacheTestAttachment(id, id < 3 ? 10 : 20);
            });
        }
        cache.selectAttachmentsByTextMessageId(textMessageId);
    }
}

// DeleteByRoom names room 2 although all listed attachments are in room 1, and still both messages
// are forgotten: a delete by room drops the remembered sets without checking which room they
// belong to.
const AttachmentWriteRow kAttachmentWriteRows[] = {
    {"Insert",
     [](MockAttachmentDao &dao) { EXPECT_CALL(dao, insertAttachment(attachmentCacheTestAttachment(4, 10))); },
     [](AttachmentCache &cache) { cache.insertAttachment(attachmentCacheTestAttachment(4, 10)); },
     {10}},
    {"UpdateInPlace",
     [](MockAttachmentDao &dao) {
         // Attachment 3 is in the store after listMessages, yet the update is expected to read it
         // from the DAO before writing.
         EXPECT_CALL(dao, findAttachmentByAttachmentId(3)).WillOnce(Return(attachmentCacheTestAttachment(3, 20)));
         EXPECT_CALL(dao, updateAttachment(attachmentCacheTestAttachment(3, 20, 1, 9)));
     },
     [](AttachmentCache &cache) { cache.updateAttachment(attachmentCacheTestAttachment(3, 20, 1, 9)); },
     {20}},
    {"MoveToAnotherMessage",
     [](MockAttachmentDao &dao) {
         // The attachment as read names the old message 20 and the one being written names 10.
         // Both id sets change, so both have to be forgotten.
         EXPECT_CALL(dao, findAttachmentByAttachmentId(3)).WillOnce(Return(attachmentCacheTestAttachment(3, 20)));
         EXPECT_CALL(dao, updateAttachment(attachmentCacheTestAttachment(3, 10)));
     },
     [](AttachmentCache &cache) { cache.updateAttachment(attachmentCacheTestAttachment(3, 10)); },
     {10, 20}},
    {"DeleteFoundInTheStore",
     [](MockAttachmentDao &dao) { EXPECT_CALL(dao, deleteAttachmentByAttachmentId(1)); },
     [](AttachmentCache &cache) { cache.deleteAttachmentByAttachmentId(1); },
     {10}},
    {"DeleteOfAMissingAttachmentIsSilent",
     [](MockAttachmentDao &dao) { EXPECT_CALL(dao, findAttachmentByAttachmentId(7)).WillOnce(Return(Attachment())); },
     [](AttachmentCache &cache) {
         // Expecting no deleteAttachmentByAttachmentId call means that one would fail the test:
         // the delete ends once the lookup finds nothing, and logs nothing.
         LogCapture log;
         cache.deleteAttachmentByAttachmentId(7);
         EXPECT_EQ(log.count(), 0);
     },
     {}},
    {"UpdateOfAMissingAttachmentWritesNothing",
     [](MockAttachmentDao &dao) { EXPECT_CALL(dao, findAttachmentByAttachmentId(7)).WillOnce(Return(Attachment())); },
     [](AttachmentCache &cache) {
         // Unlike the delete, an update of a missing attachment is logged, as exactly one critical
         // message. No updateAttachment call is expected, so one would fail the test.
         LogCapture log;
         cache.updateAttachment(attachmentCacheTestAttachment(7, 10));
         EXPECT_EQ(log.texts(QtCriticalMsg), QStringList({QStringLiteral("Attachment not found by attachmentId 7")}));
         EXPECT_EQ(log.count(), 1);
     },
     {}},
    {"DeleteByRoom",
     [](MockAttachmentDao &dao) { EXPECT_CALL(dao, deleteAttachmentsByRoomId(2)); },
     [](AttachmentCache &cache) { cache.deleteAttachmentsByRoomId(2); },
     {10, 20}},
};

INSTANTIATE_TEST_SUITE_P(Writes, AttachmentWriteTest, testing::ValuesIn(kAttachmentWriteRows),
                         rowName<AttachmentWriteRow>);

// One bulk delete whose DAO call throws the exception passed in by the test body.
struct AttachmentBulkDeleteRow
{
    const char *name;
    std::function<void(MockAttachmentDao &, const StorageException &)> expectFailingDao;
    std::function<void(AttachmentCache &)> write;
};

class AttachmentBulkDeleteTest : public AttachmentCacheTest, public testing::WithParamInterface<AttachmentBulkDeleteRow>
{
};

// The DAO call fails on purpose. A cache that emptied itself only after a successful delete would
// still hold its entries at the end, so the fresh text proves that the emptying comes first.
TEST_P(AttachmentBulkDeleteTest, EmptiesEveryStructureBeforeTheDatabaseIsAsked)
{
    listMessages();
    // listMessages fills just the attachment store and the message id sets. The hash call below
    // makes the cache load this map, so that there is something to empty in the other two
    // structures; an empty map is enough for an entry.
    EXPECT_CALL(dao, attachmentIdToLastModifiedMap(1)).WillOnce(Return(EntityIdToLastModifiedMap()));
    cache.attachmentPageListHash(1, 10);
    GetParam().expectFailingDao(dao, StorageException(QStringLiteral("here"), QStringLiteral("failed")));
    // The exception has to reach the caller and not be swallowed by the cache.
    EXPECT_THROW(GetParam().write(cache), StorageException);
    EXPECT_EQ(cache.toString(), kFreshAttachmentCacheText);
}

// Id 9 matches no room or message in the fixture, so the cache has to empty itself whatever id is
// given.
const AttachmentBulkDeleteRow kAttachmentBulkDeleteRows[] = {
    {"ByRoom",
     [](MockAttachmentDao &dao, const StorageException &e) { EXPECT_CALL(dao, deleteAttachmentsByRoomId(9)).WillOnce(Throw(e)); },
     [](AttachmentCache &cache) { cache.deleteAttachmentsByRoomId(9); }},
    {"ByTextMessage",
     [](MockAttachmentDao &dao, const StorageException &e) { EXPECT_CALL(dao, deleteAttachmentsByTextMessageId(9)).WillOnce(Throw(e)); },
     [](AttachmentCache &cache) { cache.deleteAttachmentsByTextMessageId(9); }},
    {"ByUser",
     [](MockAttachmentDao &dao, const StorageException &e) { EXPECT_CALL(dao, deleteAttachmentsByUserId(9)).WillOnce(Throw(e)); },
     [](AttachmentCache &cache) { cache.deleteAttachmentsByUserId(9); }},
};

INSTANTIATE_TEST_SUITE_P(BulkDeletes, AttachmentBulkDeleteTest, testing::ValuesIn(kAttachmentBulkDeleteRows),
                         rowName<AttachmentBulkDeleteRow>);

// Follows one room through a load, an insert and a range query. The map is read from the DAO once,
// and after that the cache has to keep it current by itself.
TEST_F(AttachmentCacheTest, SyncMapsAndChecksumsFollowSingleWrites)
{
    EXPECT_CALL(dao, attachmentIdToLastModifiedMap(1)).WillOnce([](qint64) {
        EntityIdToLastModifiedMap map;
        map.insert(1, 5);
        return map;
    });
    const QByteArray before = cache.attachmentPageListHash(1, 2);
    // The map expectation allows a single call, so this repeat has to be answered from memory.
    EXPECT_EQ(cache.attachmentPageListHash(1, 2), before);
    EXPECT_CALL(dao, insertAttachment(attachmentCacheTestAttachment(2, 10, 1, 7)));
    // Has to add 2 with time 7 to the remembered map, making it {1: 5, 2: 7}, without a second
    // load.
    cache.insertAttachment(attachmentCacheTestAttachment(2, 10, 1, 7));
    EntityIdToLastModifiedMap expected;
    expected.insert(1, 5);
    expected.insert(2, 7);
    EXPECT_EQ(cache.attachmentIdToLastModifiedMap(1), expected);
    // The checksum remembered before the insert no longer fits, so it has to equal one calculated
    // from the expected map.
    EXPECT_EQ(cache.attachmentPageListHash(1, 2), expected.toEntityPageList(2).calcHash());
    // The range 2 to 2 has to be cut out of the whole map already in memory; it holds just
    // attachment 2.
    EXPECT_CALL(dao, attachmentIdToLastModifiedMap(1, EntityIdRange(2, 2))).Times(0);
    EXPECT_EQ(cache.attachmentIdToLastModifiedMap(1, EntityIdRange(2, 2)).size(), 1);
    // The store sizes stay at 0: neither the insert nor the map load puts an attachment into the
    // store.
    EXPECT_EQ(cache.toString(),
              "AttachmentCache[m_attachmentHash=AttachmentHash[m_hash.size()=0, m_textMessageIdToAttachmentIdsMap.size()=0], "
              "m_attachmentIdToLastModifiedCache.size()=1, m_attachmentSummaryChecksumCache.size()=1]");
    cache.clear();
    EXPECT_EQ(cache.toString(), kFreshAttachmentCacheText);
}

// Ids, counts and the ids of a user are asked for twice and reach the DAO twice. The fresh text at
// the end shows that the answers leave nothing behind in the cache.
TEST_F(AttachmentCacheTest, PassThroughsReachTheDatabaseEveryTime)
{
    EXPECT_CALL(dao, nextAttachmentId()).Times(2).WillRepeatedly(Return(41));
    EXPECT_CALL(dao, attachmentCount()).Times(2).WillRepeatedly(Return(3));
    EXPECT_CALL(dao, attachmentIdsByUserId(4)).Times(2).WillRepeatedly(Return(FlatSet<qint64>({1, 2})));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(cache.nextAttachmentId(), 41);
        EXPECT_EQ(cache.attachmentCount(), 3);
        EXPECT_EQ(cache.attachmentIdsByUserId(4), FlatSet<qint64>({1, 2}));
    }
    EXPECT_EQ(cache.toString(), kFreshAttachmentCacheText);
}

} // namespace
