/*
 * Tests the text message cache over strict mocks, where a database call without an expectation is
 * a failure. A write of a single message looks up the row, writes it, reads it back and then
 * adjusts the members already loaded, while a bulk delete empties them. Many reads pass straight
 * through, and some members can be saved as bytes and restored. Tests usually load some members
 * first, clear the expectations and then ask again: an answer without a new expectation comes from
 * memory. The sizes printed by toString() show what is held.
 */
#include "storage_cache/TextMessageCache.h"

#include "FakeStorageCache.h"
#include "LogCapture.h"
#include "MockRoomDao.h"
#include "MockTextMessageDao.h"
#include "MockUserToRoomRelationDao.h"
#include "RowName.h"
#include "StorageException.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using storage_cache_impl::TextMessageCache;
using testing::_;
using testing::Return;
using testing::StrictMock;
using testing::Throw;

namespace {

// Compared as a whole string, so a member added to toString() or renamed there needs the same
// change here and in the two longer texts further down.
constexpr char kEmptyTextMessageCacheText[] =
    "TextMessageCache[m_textMessageHash.size()=0, m_textMessageIdToLastModifiedCache.size()=0, "
    "m_unreadTextMessagesSummaryCache.size()=0, m_textMessageSummaryChecksumCache.size()=0, "
    "m_userIdsByRoomIdCache.size()=0, m_discussionChartCache.size()=0, m_issueChartCache.size()=0]";

// The author is user 2. The defaults, room 1 and time 10, match the entry {1, 10} that
// loadRoomAndUser() puts into the room's map.
TextMessage cacheTestMessage(qint64 textMessageId, qint64 roomId = 1, qint64 lastModified = 10)
{
    return TextMessage(textMessageId, 2, roomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                       QStringLiteral("text %1").arg(textMessageId), {}, 5, lastModified);
}

EntityIdToLastModifiedMap cacheTestMap(const QList<std::pair<qint64, qint64>> &entries)
{
    EntityIdToLastModifiedMap map;
    for (const auto &[id, lastModified] : entries)
        map.insert(id, lastModified);
    return map;
}

// Thrown by the mocks in place of a real database failure.
StorageException cacheTestFailure()
{
    return StorageException(QStringLiteral("here"), QStringLiteral("failed"));
}

// Gives the tests a cache over mocked database access. The mocks come before the cache among the
// fields, since it takes their addresses and must be destroyed first.
class TextMessageCacheTest : public testing::Test
{
protected:
    // Room 1 holds message 1; its map and the unread summary of user 2 are loaded.
    void loadRoomAndUser()
    {
        EXPECT_CALL(dao, textMessageIdToLastModifiedMap(1)).WillOnce(Return(cacheTestMap({{1, 10}})));
        EXPECT_CALL(dao, unreadTextMessagesSummaryByUserId(2))
            .WillOnce(Return(UnreadTextMessagesSummary(2, {{1, FlatSet<qint64>({1})}})));
        cache.textMessageIdToLastModifiedMap(1);
        cache.unreadTextMessagesSummaryByUserId(2);
        // From here on, reading the room's map or the user's summary again has no expectation, so
        // later checks on them prove that memory was adjusted and not loaded anew.
        testing::Mock::VerifyAndClearExpectations(&dao);
    }
    // The members' reads after a single-message write into room 1 by author 2.
    void expectMemberReads(const QList<qint64> &relatedUserIds)
    {
        QList<UserToRoomRelation> relationList;
        for (const qint64 userId : relatedUserIds)
            relationList.append(UserToRoomRelation(userId, 1, {}));
        // Gives the users of the room, whose unread summaries may need the new message.
        EXPECT_CALL(relations, selectUserToRoomRelationsByRoomId(1)).WillOnce(Return(UserToRoomRelationSet(relationList)));
        // Read during the write and then kept, which is why a test can ask for the authors
        // afterwards without a second read.
        EXPECT_CALL(dao, selectUserIdsWhoCreatedTextMessagesInRoom(1)).WillOnce(Return(FlatSet<qint64>({2})));
    }

    StrictMock<MockTextMessageDao> dao;
    StrictMock<MockUserToRoomRelationDao> relations;
    // No test sets an expectation on it, so a call to the room access fails the test.
    StrictMock<MockRoomDao> rooms;
    FakeStorageCache storageCache{&relations, &rooms};
    TextMessageCache cache{&dao, &storageCache};
};

TEST_F(TextMessageCacheTest, AnInsertChecksTheDatabaseWritesReadsBackAndUpdatesTheMembers)
{
    loadRoomAndUser();
    {
        // Fixes the order of the three database calls: the id is found free, the row is written,
        // the row is read back. The members' reads are expected outside this block and are not
        // tied to that order.
        testing::InSequence order;
        EXPECT_CALL(dao, findTextMessageByTextMessageId(3)).WillOnce(Return(TextMessage()));
        EXPECT_CALL(dao, insertTextMessage(cacheTestMessage(3, 1, 30)));
        EXPECT_CALL(dao, findTextMessageByTextMessageId(3)).WillOnce(Return(cacheTestMessage(3, 1, 30)));
    }
    // User 4 belongs to the room but has no summary loaded. The strict mock would fail if the
    // insert fetched one just to adjust it.
    expectMemberReads({2, 4});
    LogCapture log;
    cache.insertTextMessage(cacheTestMessage(3, 1, 30));
    EXPECT_EQ(log.count(), 0);
    // The loaded map grows from one entry to two without another read.
    EXPECT_EQ(cache.textMessageIdToLastModifiedMap(1), cacheTestMap({{1, 10}, {3, 30}}));
    // Message 3 counts as unread for user 2 even though user 2 is also its author.
    EXPECT_EQ(cache.unreadTextMessagesSummaryByUserId(2).unreadTextMessageIds().value(1), FlatSet<qint64>({1, 3}));
    EXPECT_EQ(cache.selectUserIdsWhoCreatedTextMessagesInRoom(1), FlatSet<qint64>({2}));
    // The store holds what was read: the read-back.
    EXPECT_TRUE(cache.toString().contains(QLatin1String("m_textMessageHash.size()=1")));
}

// What a find answers after an insert is the row as the database gave it back, not the message handed in.
TEST_F(TextMessageCacheTest, AnInsertsReadBackAnswersTheNextFind)
{
    loadRoomAndUser();
    // Differs from the message handed in by its text alone, so the comparison below can tell which
    // of the two was kept.
    TextMessage readBack = cacheTestMessage(3, 1, 30);
    readBack.setText(QStringLiteral("as stored"));
    EXPECT_CALL(dao, findTextMessageByTextMessageId(3)).WillOnce(Return(TextMessage())).WillOnce(Return(readBack));
    EXPECT_CALL(dao, insertTextMessage(cacheTestMessage(3, 1, 30)));
    expectMemberReads({2});
    cache.insertTextMessage(cacheTestMessage(3, 1, 30));
    testing::Mock::VerifyAndClearExpectations(&dao);

    // The expectations are cleared by now, so this find and the select after it must both be
    // served from the store.
    EXPECT_EQ(cache.findTextMessageByTextMessageId(3), readBack);
    EXPECT_EQ(cache.selectTextMessagesByTextMessageIds(FlatSet<qint64>({3})), TextMessageSet(readBack));
}

struct RefusedWriteRow
{
    const char *name;
    // Runs after the members are loaded and states which database calls the write may make. A call
    // it leaves out, such as the write itself, fails the test.
    std::function<void(MockTextMessageDao &)> expectDao;
    std::function<void(TextMessageCache &)> write;
    // The complete text of the one line expected, not a part of it.
    const char *logged;
};

class TextMessageRefusedWriteTest : public TextMessageCacheTest, public testing::WithParamInterface<RefusedWriteRow>
{
};

// No read of the room's users is expected, so a refused write must stop before it reaches the
// members. The map and the summary must then still give what was loaded. The write returns
// normally: the log line is how the refusal shows.
TEST_P(TextMessageRefusedWriteTest, LogsItsLineAndLeavesTheMembersAlone)
{
    loadRoomAndUser();
    GetParam().expectDao(dao);
    LogCapture log;
    GetParam().write(cache);
    EXPECT_EQ(log.texts(), QStringList({QString::fromLatin1(GetParam().logged)}));
    EXPECT_EQ(log.count(QtCriticalMsg), 1);
    EXPECT_EQ(cache.textMessageIdToLastModifiedMap(1), cacheTestMap({{1, 10}}));
    EXPECT_EQ(cache.unreadTextMessagesSummaryByUserId(2).unreadTextMessageIds().value(1), FlatSet<qint64>({1}));
}

// In three of the rows the first lookup settles the matter, so no write is expected: an id already
// stored for the insert, an id not found for the update and the delete. InsertNotReadBack is the
// one that reaches the database write.
const RefusedWriteRow kRefusedWriteRows[] = {
    {"InsertOfAStoredId",
     [](MockTextMessageDao &dao) { EXPECT_CALL(dao, findTextMessageByTextMessageId(1)).WillOnce(Return(cacheTestMessage(1))); },
     [](TextMessageCache &cache) { cache.insertTextMessage(cacheTestMessage(1, 1, 99)); },
     "TextMessage already exists in database."},
    {"InsertNotReadBack",
     [](MockTextMessageDao &dao) {
         // The first answer means that the id is free, the second that the row is not there after
         // the insert.
         EXPECT_CALL(dao, findTextMessageByTextMessageId(3)).Times(2).WillRepeatedly(Return(TextMessage()));
         EXPECT_CALL(dao, insertTextMessage(cacheTestMessage(3)));
     },
     [](TextMessageCache &cache) { cache.insertTextMessage(cacheTestMessage(3)); },
     "Could not insert TextMessage into database"},
    {"UpdateOfAMissingId",
     [](MockTextMessageDao &dao) { EXPECT_CALL(dao, findTextMessageByTextMessageId(3)).WillOnce(Return(TextMessage())); },
     [](TextMessageCache &cache) { cache.updateTextMessage(cacheTestMessage(3)); },
     "TextMessage not found in database."},
    {"DeleteOfAMissingId",
     [](MockTextMessageDao &dao) { EXPECT_CALL(dao, findTextMessageByTextMessageId(3)).WillOnce(Return(TextMessage())); },
     [](TextMessageCache &cache) { cache.deleteTextMessageByTextMessageId(3); },
     "TextMessage not found in database."},
};

INSTANTIATE_TEST_SUITE_P(Writes, TextMessageRefusedWriteTest, testing::ValuesIn(kRefusedWriteRows),
                         rowName<RefusedWriteRow>);

TEST_F(TextMessageCacheTest, ADifferingReadBackIsLoggedAndMemoryFollowsIt)
{
    loadRoomAndUser();
    // The test writes time 20 and the database gives back 77 with another text, as a trigger could
    // cause.
    TextMessage readBack = cacheTestMessage(1, 1, 77);
    readBack.setText(QStringLiteral("rewritten by a trigger"));
    // Three reads: the row before the update, the row after it, and the find at the end of the
    // test. That last one goes to the database because the store does not answer it.
    EXPECT_CALL(dao, findTextMessageByTextMessageId(1))
        .WillOnce(Return(cacheTestMessage(1, 1, 10)))
        .WillOnce(Return(readBack))
        .WillOnce(Return(readBack));
    EXPECT_CALL(dao, updateTextMessage(cacheTestMessage(1, 1, 20)));
    // The same ids: the author set is not read.
    EXPECT_CALL(relations, selectUserToRoomRelationsByRoomId(1))
        .WillOnce(Return(UserToRoomRelationSet(QList<UserToRoomRelation>{UserToRoomRelation(2, 1, {})})));
    LogCapture log;
    cache.updateTextMessage(cacheTestMessage(1, 1, 20));
    // The difference is logged as critical but not thrown, and the update carries on with the row
    // it read back.
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList({QStringLiteral("Could not update TextMessage in database.")}));
    // Follows the row read back: 77, not the 20 that was handed in.
    EXPECT_EQ(cache.textMessageIdToLastModifiedMap(1), cacheTestMap({{1, 77}}));
    EXPECT_EQ(cache.unreadTextMessagesSummaryByUserId(2).unreadTextMessageIds().value(1), FlatSet<qint64>({1}));
    EXPECT_EQ(cache.findTextMessageByTextMessageId(1), readBack);
}

TEST_F(TextMessageCacheTest, AReadBackThatIsGoneRemovesTheMessageFromMemory)
{
    loadRoomAndUser();
    // The row exists before the update and is gone when read back.
    EXPECT_CALL(dao, findTextMessageByTextMessageId(1)).WillOnce(Return(cacheTestMessage(1))).WillOnce(Return(TextMessage()));
    EXPECT_CALL(dao, updateTextMessage(cacheTestMessage(1, 1, 20)));
    LogCapture log;
    cache.updateTextMessage(cacheTestMessage(1, 1, 20));
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList({QStringLiteral("Could not update TextMessage in database.")}));
    // The map stays loaded but loses its one entry. Were it dropped instead, this call would need
    // a read that is not expected.
    EXPECT_EQ(cache.textMessageIdToLastModifiedMap(1), EntityIdToLastModifiedMap());
    // The summary loses the message too, and without asking for the room's users, since that read
    // has no expectation here.
    EXPECT_TRUE(cache.unreadTextMessagesSummaryByUserId(2).unreadTextMessageIds().isEmpty());
}

TEST_F(TextMessageCacheTest, AMemberThatThrowsEmptiesEveryMemberAndTheExceptionPasses)
{
    loadRoomAndUser();
    EXPECT_CALL(dao, findTextMessageByTextMessageId(3)).WillOnce(Return(TextMessage())).WillOnce(Return(cacheTestMessage(3)));
    EXPECT_CALL(dao, insertTextMessage(cacheTestMessage(3)));
    // Fails after the row is already stored. Some members could by then hold the new message and
    // others not, so emptying them keeps memory from disagreeing with the database.
    EXPECT_CALL(relations, selectUserToRoomRelationsByRoomId(1)).WillOnce(Throw(cacheTestFailure()));
    EXPECT_THROW(cache.insertTextMessage(cacheTestMessage(3)), StorageException);
    // The room's map and the user's summary, loaded at the start, must be gone as well.
    EXPECT_EQ(cache.toString(), kEmptyTextMessageCacheText);
    // Later reads load what is stored, the new message included.
    EXPECT_CALL(dao, textMessageIdToLastModifiedMap(1)).WillOnce(Return(cacheTestMap({{1, 10}, {3, 10}})));
    EXPECT_CALL(dao, unreadTextMessagesSummaryByUserId(2))
        .WillOnce(Return(UnreadTextMessagesSummary(2, {{1, FlatSet<qint64>({1, 3})}})));
    EXPECT_EQ(cache.textMessageIdToLastModifiedMap(1), cacheTestMap({{1, 10}, {3, 10}}));
    EXPECT_EQ(cache.unreadTextMessagesSummaryByUserId(2).unreadTextMessageIds().value(1), FlatSet<qint64>({1, 3}));
}

// A delete needs the stored message before it removes the row, and it takes it from the store when
// it is there.
TEST_F(TextMessageCacheTest, ADeleteFindsThroughTheStore)
{
    // Allows one read, which the find below uses up. The delete then has none left for its own
    // lookup.
    EXPECT_CALL(dao, findTextMessageByTextMessageId(1)).WillOnce(Return(cacheTestMessage(1)));
    cache.findTextMessageByTextMessageId(1);
    EXPECT_CALL(dao, deleteTextMessageByTextMessageId(1));
    cache.deleteTextMessageByTextMessageId(1);
    EXPECT_EQ(cache.toString(), kEmptyTextMessageCacheText);
    // The deleted message must not be answered from memory, so the next find goes to the database
    // again.
    EXPECT_CALL(dao, findTextMessageByTextMessageId(1)).WillOnce(Return(TextMessage()));
    EXPECT_TRUE(cache.findTextMessageByTextMessageId(1).isNull());
}

TEST_F(TextMessageCacheTest, TheStoreHoldsTheLatest10240ReadsAndNoMissingMessage)
{
    // 10240 reads fill the store, one more brings in id 10241, and the last is id 2 read again:
    // 10242 in total. The two extra finds of id 1 must cost nothing.
    EXPECT_CALL(dao, findTextMessageByTextMessageId(_)).Times(10241 + 1).WillRepeatedly([](qint64 textMessageId) {
        return cacheTestMessage(textMessageId);
    });
    for (qint64 id = 1; id <= 10240; ++id)
        cache.findTextMessageByTextMessageId(id);
    // A hit makes id 1 the most recently used, so id 10241 pushes out id 2 and not id 1. The finds
    // that follow show both results.
    cache.findTextMessageByTextMessageId(1);
    cache.findTextMessageByTextMessageId(10241);
    cache.findTextMessageByTextMessageId(1);
    cache.findTextMessageByTextMessageId(2);
    testing::Mock::VerifyAndClearExpectations(&dao);
    // A missing message is not remembered, so asking twice reads twice, and the store stays at
    // 10240 entries.
    EXPECT_CALL(dao, findTextMessageByTextMessageId(20000)).Times(2).WillRepeatedly(Return(TextMessage()));
    EXPECT_TRUE(cache.findTextMessageByTextMessageId(20000).isNull());
    EXPECT_TRUE(cache.findTextMessageByTextMessageId(20000).isNull());
    EXPECT_TRUE(cache.toString().contains(QLatin1String("m_textMessageHash.size()=10240")));
}

TEST_F(TextMessageCacheTest, ManyIdsAreAnsweredFromTheStoreAndOneQueryForTheRest)
{
    EXPECT_CALL(dao, findTextMessageByTextMessageId(2)).WillOnce(Return(cacheTestMessage(2)));
    cache.findTextMessageByTextMessageId(2);
    // Id 2 is in the store, so the query names just the other three. Id 7 has no row and is left
    // out of the result without an error.
    EXPECT_CALL(dao, selectTextMessagesByTextMessageIds(FlatSet<qint64>({4, 7, 9})))
        .WillOnce(Return(TextMessageSet(QList<TextMessage>{cacheTestMessage(4), cacheTestMessage(9)})));
    const TextMessageSet found = cache.selectTextMessagesByTextMessageIds(FlatSet<qint64>({9, 7, 4, 2}));
    EXPECT_EQ(found, TextMessageSet(QList<TextMessage>{cacheTestMessage(2), cacheTestMessage(4), cacheTestMessage(9)}));
    // The rows fetched by the query are now in the store, so this needs no database call, and
    // neither does the empty set after it.
    EXPECT_EQ(cache.selectTextMessagesByTextMessageIds(FlatSet<qint64>({2, 4, 9})), found);
    EXPECT_TRUE(cache.selectTextMessagesByTextMessageIds(FlatSet<qint64>()).isEmpty());
    // With 9 in the store a single id is left, and for that the find is expected instead of the
    // query for a set.
    EXPECT_CALL(dao, findTextMessageByTextMessageId(7)).WillOnce(Return(TextMessage()));
    EXPECT_TRUE(cache.selectTextMessagesByTextMessageIds(FlatSet<qint64>({7, 9})) == TextMessageSet(cacheTestMessage(9)));
}

TEST_F(TextMessageCacheTest, ReadMarksEmptyTheStoreAndAdjustOnlyTheUnreadSummaries)
{
    loadRoomAndUser();
    // Three finds and three reads, because both ways of marking as read empty the store between
    // them.
    EXPECT_CALL(dao, findTextMessageByTextMessageId(1)).Times(3).WillRepeatedly(Return(cacheTestMessage(1)));
    cache.findTextMessageByTextMessageId(1);
    EXPECT_CALL(dao, setTextMessageReadTimestampsByTextMessageIds(FlatSet<qint64>({1}), 2, 500));
    cache.setTextMessageReadTimestampsByTextMessageIds(FlatSet<qint64>({1}), 2, 500);
    // Message 1 was the sole unread one, so its room goes from the summary and does not stay with
    // an empty set.
    EXPECT_TRUE(cache.unreadTextMessagesSummaryByUserId(2).unreadTextMessageIds().isEmpty());
    cache.findTextMessageByTextMessageId(1);
    // The ids that the database reports as marked are handed back to the caller unchanged.
    EXPECT_CALL(dao, setReadTimestampsForUnreadTextMessagesInRoom(1, 2, 600)).WillOnce(Return(FlatSet<qint64>({5, 6})));
    EXPECT_EQ(cache.setReadTimestampsForUnreadTextMessagesInRoom(1, 2, 600), FlatSet<qint64>({5, 6}));
    cache.findTextMessageByTextMessageId(1);
    // The room's map is still loaded, since a read mark does not change it here, and the store
    // holds the one message found just before.
    EXPECT_EQ(cache.toString(),
              "TextMessageCache[m_textMessageHash.size()=1, m_textMessageIdToLastModifiedCache.size()=1, "
              "m_unreadTextMessagesSummaryCache.size()=1, m_textMessageSummaryChecksumCache.size()=0, "
              "m_userIdsByRoomIdCache.size()=0, m_discussionChartCache.size()=0, m_issueChartCache.size()=0]");
}

struct BulkDeleteRow
{
    const char *name;
    // Makes the database call throw, which the test needs in order to see when the members are
    // emptied.
    std::function<void(MockTextMessageDao &)> expectFailingDao;
    std::function<void(TextMessageCache &)> write;
};

class TextMessageBulkDeleteTest : public TextMessageCacheTest, public testing::WithParamInterface<BulkDeleteRow>
{
};

// If the members were emptied just after a successful delete, the exception would skip that step
// and the loaded map and summary would still be there. Finding them empty shows that they do not
// depend on the outcome, so a delete that failed part of the way cannot leave old entries.
TEST_P(TextMessageBulkDeleteTest, EmptiesEveryMemberFirst)
{
    loadRoomAndUser();
    GetParam().expectFailingDao(dao);
    EXPECT_THROW(GetParam().write(cache), StorageException);
    EXPECT_EQ(cache.toString(), kEmptyTextMessageCacheText);
}

const BulkDeleteRow kBulkDeleteRows[] = {
    {"ByUser",
     [](MockTextMessageDao &dao) { EXPECT_CALL(dao, deleteTextMessagesByUserId(2)).WillOnce(Throw(cacheTestFailure())); },
     [](TextMessageCache &cache) { cache.deleteTextMessagesByUserId(2); }},
    {"ByRoom",
     [](MockTextMessageDao &dao) { EXPECT_CALL(dao, deleteTextMessagesByRoomId(1)).WillOnce(Throw(cacheTestFailure())); },
     [](TextMessageCache &cache) { cache.deleteTextMessagesByRoomId(1); }},
    {"ByRoomAndRange",
     [](MockTextMessageDao &dao) {
         EXPECT_CALL(dao, deleteTextMessagesByRoomIdAndTextMessageIdRange(1, EntityIdRange(1, 5)))
             .WillOnce(Throw(cacheTestFailure()));
     },
     [](TextMessageCache &cache) { cache.deleteTextMessagesByRoomIdAndTextMessageIdRange(1, EntityIdRange(1, 5)); }},
};

INSTANTIATE_TEST_SUITE_P(Writes, TextMessageBulkDeleteTest, testing::ValuesIn(kBulkDeleteRows),
                         rowName<BulkDeleteRow>);

struct PassThroughRow
{
    const char *name;
    // Sets one expectation of two calls and makes one call, comparing its result with the answer expected.
    std::function<void(MockTextMessageDao &)> expectTwice;
    // Runs twice in the test, so it must not set expectations or change what the second call would
    // return.
    std::function<void(TextMessageCache &)> call;
};

class TextMessagePassThroughTest : public TextMessageCacheTest, public testing::WithParamInterface<PassThroughRow>
{
};

// Two calls must make two reads. A kept answer would leave the expectation of two unmet, and the
// sizes show that returned messages do not enter the store either.
TEST_P(TextMessagePassThroughTest, ReachesTheDatabaseEveryTimeAndHoldsNothing)
{
    GetParam().expectTwice(dao);
    GetParam().call(cache);
    GetParam().call(cache);
    EXPECT_EQ(cache.toString(), kEmptyTextMessageCacheText);
}

// The arguments of a row differ from each other, such as user 2 and room 1, or 1, 2, 9 and 20, so
// passing them on in the wrong order fails.
const PassThroughRow kPassThroughRows[] = {
    {"NextId", [](MockTextMessageDao &dao) { EXPECT_CALL(dao, nextTextMessageId()).Times(2).WillRepeatedly(Return(8)); },
     [](TextMessageCache &cache) { EXPECT_EQ(cache.nextTextMessageId(), 8); }},
    {"LastByUserAndRoom",
     [](MockTextMessageDao &dao) { EXPECT_CALL(dao, lastTextMessageByUserIdAndRoomId(2, 1)).Times(2).WillRepeatedly(Return(cacheTestMessage(4))); },
     [](TextMessageCache &cache) { EXPECT_EQ(cache.lastTextMessageByUserIdAndRoomId(2, 1), cacheTestMessage(4)); }},
    {"LastTopLevel",
     [](MockTextMessageDao &dao) { EXPECT_CALL(dao, lastTopLevelTextMessageInRoom(1)).Times(2).WillRepeatedly(Return(cacheTestMessage(5))); },
     [](TextMessageCache &cache) { EXPECT_EQ(cache.lastTopLevelTextMessageInRoom(1), cacheTestMessage(5)); }},
    {"ByRoomsAndType",
     [](MockTextMessageDao &dao) {
         EXPECT_CALL(dao, selectTextMessagesByRoomIdsAndTextMessageType(FlatSet<qint64>({1, 2}), TextMessageType(TextMessageType::Meeting)))
             .Times(2).WillRepeatedly(Return(TextMessageSet(cacheTestMessage(6))));
     },
     [](TextMessageCache &cache) {
         EXPECT_EQ(cache.selectTextMessagesByRoomIdsAndTextMessageType(FlatSet<qint64>({1, 2}), TextMessageType::Meeting),
                   TextMessageSet(cacheTestMessage(6)));
     }},
    {"AllIds", [](MockTextMessageDao &dao) { EXPECT_CALL(dao, selectAllTextMessageIds()).Times(2).WillRepeatedly(Return(FlatSet<qint64>({1, 2}))); },
     [](TextMessageCache &cache) { EXPECT_EQ(cache.selectAllTextMessageIds(), FlatSet<qint64>({1, 2})); }},
    {"IdsByUser", [](MockTextMessageDao &dao) { EXPECT_CALL(dao, selectTextMessageIdsByUserId(2)).Times(2).WillRepeatedly(Return(FlatSet<qint64>({3}))); },
     [](TextMessageCache &cache) { EXPECT_EQ(cache.selectTextMessageIdsByUserId(2), FlatSet<qint64>({3})); }},
    {"IdsByUserAndRoom",
     [](MockTextMessageDao &dao) { EXPECT_CALL(dao, selectTextMessageIdsByUserIdAndRoomId(2, 1)).Times(2).WillRepeatedly(Return(FlatSet<qint64>({4}))); },
     [](TextMessageCache &cache) { EXPECT_EQ(cache.selectTextMessageIdsByUserIdAndRoomId(2, 1), FlatSet<qint64>({4})); }},
    {"Latest",
     [](MockTextMessageDao &dao) { EXPECT_CALL(dao, selectLatestTextMessagesInRoom(1, 3, 20)).Times(2).WillRepeatedly(Return(TextMessageSet(cacheTestMessage(7)))); },
     [](TextMessageCache &cache) { EXPECT_EQ(cache.selectLatestTextMessagesInRoom(1, 3, 20), TextMessageSet(cacheTestMessage(7))); }},
    {"Previous",
     [](MockTextMessageDao &dao) { EXPECT_CALL(dao, selectPreviousTextMessagesInRoom(1, 2, 9, 20)).Times(2).WillRepeatedly(Return(TextMessageSet(cacheTestMessage(8)))); },
     [](TextMessageCache &cache) { EXPECT_EQ(cache.selectPreviousTextMessagesInRoom(1, 2, 9, 20), TextMessageSet(cacheTestMessage(8))); }},
    {"Next",
     [](MockTextMessageDao &dao) { EXPECT_CALL(dao, selectNextTextMessagesInRoom(1, 2, 9, 20)).Times(2).WillRepeatedly(Return(TextMessageSet(cacheTestMessage(10)))); },
     [](TextMessageCache &cache) { EXPECT_EQ(cache.selectNextTextMessagesInRoom(1, 2, 9, 20), TextMessageSet(cacheTestMessage(10))); }},
    {"Count", [](MockTextMessageDao &dao) { EXPECT_CALL(dao, textMessageCount()).Times(2).WillRepeatedly(Return(42)); },
     [](TextMessageCache &cache) { EXPECT_EQ(cache.textMessageCount(), 42); }},
    {"TopLevelRange",
     [](MockTextMessageDao &dao) {
         // The room id is checked, but the time range is accepted as it comes.
         EXPECT_CALL(dao, topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(1, _)).Times(2).WillRepeatedly(Return(EntityIdRange(3, 9)));
     },
     [](TextMessageCache &cache) {
         EXPECT_EQ(cache.topLevelTextMessageIdRangeByRoomIdAndCreatedTimeRange(1, TimeRange()), EntityIdRange(3, 9));
     }},
};

INSTANTIATE_TEST_SUITE_P(Reads, TextMessagePassThroughTest, testing::ValuesIn(kPassThroughRows),
                         rowName<PassThroughRow>);

// Reads the bytes item by item, so a change in the number of items is noticed here.
TEST_F(TextMessageCacheTest, TheByteFormOfAnEmptyCacheIsThreeEmptyItems)
{
    const QByteArray bytes = cache.toByteArray();
    ArgReader reader(bytes);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(reader.readByteArray().isEmpty());
    EXPECT_FALSE(reader.hasError());
    // Together with the loop this fixes the count at exactly three: a fourth item would still be
    // waiting.
    EXPECT_FALSE(reader.hasNext());
    EXPECT_TRUE(cache.fromByteArray(bytes));
    EXPECT_EQ(cache.toString(), kEmptyTextMessageCacheText);
}

TEST_F(TextMessageCacheTest, RestoredMembersAnswerWithoutTheDatabase)
{
    loadRoomAndUser();
    EXPECT_CALL(dao, discussionChartByRoomId(1)).WillOnce(Return(DiscussionChart(1, FlatSet<qint64>({1}), {}, {{1, 5}})));
    cache.discussionChartByRoomId(1);
    // Needs no database call: the checksum is worked out from the room's map, which
    // loadRoomAndUser() has already loaded.
    const QByteArray checksum = cache.textMessagePageListHash(1, 4);
    // Has no expectations, so the answers of the restored cache can come from nothing but the
    // bytes.
    StrictMock<MockTextMessageDao> otherDao;
    TextMessageCache restored(&otherDao, &storageCache);
    ASSERT_TRUE(restored.fromByteArray(cache.toByteArray()));
    EXPECT_EQ(restored.unreadTextMessagesSummaryByUserId(2), cache.unreadTextMessagesSummaryByUserId(2));
    EXPECT_EQ(restored.discussionChartByRoomId(1), cache.discussionChartByRoomId(1));
    EXPECT_EQ(restored.textMessagePageListHash(1, 4), checksum);
    // The summary, the checksum and the discussion chart come back. The room's map does not,
    // although the saved cache had it loaded, so it must be read again when next needed.
    EXPECT_EQ(restored.toString(),
              "TextMessageCache[m_textMessageHash.size()=0, m_textMessageIdToLastModifiedCache.size()=0, "
              "m_unreadTextMessagesSummaryCache.size()=1, m_textMessageSummaryChecksumCache.size()=1, "
              "m_userIdsByRoomIdCache.size()=0, m_discussionChartCache.size()=1, m_issueChartCache.size()=0]");
}

struct PayloadRow
{
    const char *name;
    QByteArray (*bytes)();
};

class TextMessagePayloadTest : public TextMessageCacheTest, public testing::WithParamInterface<PayloadRow>
{
};

// A refusal is reported by the return value and not by an exception, so the caller has to look at
// it.
TEST_P(TextMessagePayloadTest, IsRefused)
{
    LogCapture log;
    EXPECT_FALSE(cache.fromByteArray(GetParam().bytes()));
}

QByteArray payloadNotAList()
{
    return QByteArray("\xff\xff\xff", 3);
}

// A proper list, but one item short of the three that an empty cache writes, so the number of
// items is the reason to refuse it.
QByteArray payloadTwoItems()
{
    ArgList list;
    list.addByteArray(QByteArray());
    list.addByteArray(QByteArray());
    return list.toByteArray();
}

const PayloadRow kPayloadRows[] = {
    {"NotAList", payloadNotAList},
    {"TwoItems", payloadTwoItems},
};

INSTANTIATE_TEST_SUITE_P(Bytes, TextMessagePayloadTest, testing::ValuesIn(kPayloadRows),
                         rowName<PayloadRow>);

} // namespace
