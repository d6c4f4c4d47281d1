/*
 * Drives the per-room cache of message ids and their last-modified times against a strict mock,
 * where a storage read that no test announced is a failure. The tests therefore check the moment
 * of each read as well as the maps that come back. Rooms are first filled through the DAO, then
 * changed by insert, update and remove calls on the cache alone, and the resulting maps are
 * compared with hand-written ones. Further tests cover failed reads, copies that outlive later
 * writes, and eviction of rooms.
 */
#include "storage_cache/EntityIdToLastModifiedCache.h"

#include "MockTextMessageDao.h"
#include "StorageException.h"
#include "storage_cache/TextMessageSyncTraits.h"

#include <atomic>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::Return;
using testing::StrictMock;
using testing::Throw;

namespace {

using TextMessageMapCache = storage_cache_impl::EntityIdToLastModifiedCache<storage_cache_impl::TextMessageSyncTraits>;

EntityIdToLastModifiedMap lastModifiedTestMap(const QList<std::pair<qint64, qint64>> &entries)
{
    EntityIdToLastModifiedMap map;
    for (const auto &[id, lastModified] : entries)
        map.insert(id, lastModified);
    return map;
}

TextMessage lastModifiedTestMessage(qint64 textMessageId, qint64 roomId, qint64 lastModified)
{
    return TextMessage(textMessageId, 1, roomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain, QString(), {},
                       1, lastModified);
}

class EntityIdToLastModifiedCacheTest : public testing::Test
{
protected:
    // Fills one room through exactly one announced DAO read. Clearing the expectation afterwards
    // leaves the strict mock in force, so a second read of the same room later in the test fails.
    void load(qint64 roomId, const QList<std::pair<qint64, qint64>> &entries)
    {
        EXPECT_CALL(dao, textMessageIdToLastModifiedMap(roomId)).WillOnce(Return(lastModifiedTestMap(entries)));
        EXPECT_EQ(cache.idToLastModifiedMap(roomId), lastModifiedTestMap(entries));
        testing::Mock::VerifyAndClearExpectations(&dao);
    }

    // Declared before the cache because the cache is built with its address; members are destroyed
    // in reverse order, so the mock also outlives the cache.
    StrictMock<MockTextMessageDao> dao;
    TextMessageMapCache cache{&dao};
};

TEST_F(EntityIdToLastModifiedCacheTest, ARoomIsReadOnceAndFollowsTheWritesOfLoadedRoomsOnly)
{
    load(1, {{1, 10}, {4, 40}});
    load(2, {{2, 20}});
    cache.insert(lastModifiedTestMessage(3, 1, 30));
    cache.insert(lastModifiedTestMessage(9, 3, 90));
    cache.update(lastModifiedTestMessage(4, 1, 41), lastModifiedTestMessage(4, 1, 40));
    // The new message comes first and the old one second. Message 2 moves from room 2 to room 1
    // here, so it has to leave the first map and enter the other with time 21.
    cache.update(lastModifiedTestMessage(2, 1, 21), lastModifiedTestMessage(2, 2, 20));
    cache.remove(lastModifiedTestMessage(3, 1, 30));
    // Id 8 was never in room 2, and removing it must change nothing.
    cache.remove(lastModifiedTestMessage(8, 2, 80));
    EXPECT_EQ(cache.idToLastModifiedMap(1), lastModifiedTestMap({{1, 10}, {2, 21}, {4, 41}}));
    // Room 2 has lost its last message but still counts as loaded: the empty map is served without
    // a DAO read, and the size below stays 2.
    EXPECT_EQ(cache.idToLastModifiedMap(2), EntityIdToLastModifiedMap());
    // Both ends of the range are included: of ids 1, 2 and 4, the range 2 to 4 gives 2 and 4. A
    // reversed range gives an empty map.
    EXPECT_EQ(cache.idToLastModifiedMapInRange(1, EntityIdRange(2, 4)), lastModifiedTestMap({{2, 21}, {4, 41}}));
    EXPECT_EQ(cache.idToLastModifiedMapInRange(1, EntityIdRange(4, 2)), EntityIdToLastModifiedMap());
    EXPECT_EQ(cache.size(), 2);
    // Room 3 was not loaded: its insert left nothing, and the first request reads the stored map.
    load(3, {{9, 90}});
    cache.clear();
    EXPECT_EQ(cache.size(), 0);
    load(1, {{1, 10}});
}

TEST_F(EntityIdToLastModifiedCacheTest, AFailedReadHoldsNothingAndTheNextRequestReadsAgain)
{
    // The two actions run in order, so the first request throws and the one after it gets the map.
    EXPECT_CALL(dao, textMessageIdToLastModifiedMap(5))
        .WillOnce(Throw(StorageException(QStringLiteral("here"), QStringLiteral("failed"))))
        .WillOnce(Return(lastModifiedTestMap({{5, 50}})));
    EXPECT_THROW(cache.idToLastModifiedMapInRange(5, EntityIdRange(1, 9)), StorageException);
    EXPECT_EQ(cache.size(), 0);
    // The failed read left room 5 unloaded, so this write must leave no trace. If it started a
    // map, the next request would return id 6 alone instead of reading id 5 from storage.
    cache.insert(lastModifiedTestMessage(6, 5, 60));
    EXPECT_EQ(cache.idToLastModifiedMap(5), lastModifiedTestMap({{5, 50}}));
}

TEST_F(EntityIdToLastModifiedCacheTest, AMapHandedOutIsNotChangedByLaterWrites)
{
    load(1, {{1, 10}, {2, 20}});
    const EntityIdToLastModifiedMap copy = cache.idToLastModifiedMap(1);
    cache.insert(lastModifiedTestMessage(3, 1, 30));
    // Taken between the writes, so it has to contain id 3 but neither the later update of id 1 nor
    // the removal of id 2.
    const EntityIdToLastModifiedMap second = cache.idToLastModifiedMap(1);
    cache.update(lastModifiedTestMessage(1, 1, 11), lastModifiedTestMessage(1, 1, 10));
    cache.remove(lastModifiedTestMessage(2, 1, 20));
    EXPECT_EQ(copy, lastModifiedTestMap({{1, 10}, {2, 20}}));
    EXPECT_EQ(second, lastModifiedTestMap({{1, 10}, {2, 20}, {3, 30}}));
    EXPECT_EQ(cache.idToLastModifiedMap(1), lastModifiedTestMap({{1, 11}, {3, 30}}));
}

TEST_F(EntityIdToLastModifiedCacheTest, DeletionsBetweenReadsAreAllGoneAndAReinsertedIdStays)
{
    load(1, {{1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}});
    const EntityIdToLastModifiedMap before = cache.idToLastModifiedMap(1);
    // Id 9 is not in the room, and id 2 is removed a second time below; neither may disturb the
    // other deletions.
    for (qint64 id : {2, 4, 5, 9})
        cache.remove(lastModifiedTestMessage(id, 1, id * 10));
    cache.remove(lastModifiedTestMessage(2, 1, 20));
    // Id 4 returns with time 41 before any read has happened since its removal. The earlier
    // deletion must not take the new entry away.
    cache.insert(lastModifiedTestMessage(4, 1, 41));
    cache.update(lastModifiedTestMessage(1, 1, 11), lastModifiedTestMessage(1, 1, 10));
    EXPECT_EQ(cache.idToLastModifiedMapInRange(1, EntityIdRange(2, 9)), lastModifiedTestMap({{3, 30}, {4, 41}}));
    cache.remove(lastModifiedTestMessage(4, 1, 41));
    cache.insert(lastModifiedTestMessage(6, 1, 60));
    EXPECT_EQ(cache.idToLastModifiedMap(1), lastModifiedTestMap({{1, 11}, {3, 30}, {6, 60}}));
    // The messages carry time 0 while the map holds 11, 30 and 60, so removal has to go by id and
    // not by time.
    for (qint64 id : {1, 3, 6})
        cache.remove(lastModifiedTestMessage(id, 1, 0));
    EXPECT_TRUE(cache.idToLastModifiedMap(1).isEmpty());
    EXPECT_EQ(before, lastModifiedTestMap({{1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}}));
}

TEST_F(EntityIdToLastModifiedCacheTest, AReaderThreadPagesItsCopyWhileTheCacheChanges)
{
    QList<std::pair<qint64, qint64>> entries;
    for (qint64 id = 1; id <= 2000; ++id)
        entries.append({id, id * 10});
    load(1, entries);
    const EntityIdToLastModifiedMap copy = cache.idToLastModifiedMap(1);
    const QByteArray expected = copy.toEntityPageList(50).calcHash();
    std::atomic<bool> stop = false;
    // A plain int is enough: the reader thread alone increments it, and the main thread looks at
    // it after the join.
    int mismatches = 0;
    std::thread reader([&] {
        while (!stop) {
            if (copy.toEntityPageList(50).calcHash() != expected)
                ++mismatches;
        }
    });
    for (qint64 id = 1; id <= 300; ++id) {
        // The negative time differs from the loaded one, so the live map really moves away from
        // the copy the reader is paging.
        cache.update(lastModifiedTestMessage(id, 1, -id), lastModifiedTestMessage(id, 1, id * 10));
        cache.insert(lastModifiedTestMessage(5000 + id, 1, id));
        if (id % 3 == 0)
            cache.remove(lastModifiedTestMessage(id, 1, -id));
    }
    stop = true;
    reader.join();
    EXPECT_EQ(mismatches, 0);
    // Of the 300 updated ids, the 100 divisible by 3 are removed, and ids 5001 to 5300 are added,
    // which gives 2200.
    EXPECT_EQ(cache.idToLastModifiedMap(1).size(), 2000 + 300 - 100);
}

TEST_F(EntityIdToLastModifiedCacheTest, RoomsStayWithinTheBoundLeastRecentlyUsedFirst)
{
    // One read for each of the 5000 rooms; the repeated requests for room 1 must add none.
    EXPECT_CALL(dao, textMessageIdToLastModifiedMap(testing::_)).Times(5000).WillRepeatedly(Return(EntityIdToLastModifiedMap()));
    for (qint64 roomId = 1; roomId <= 5000; ++roomId) {
        cache.idToLastModifiedMap(roomId);
        // Room 1 is asked for all along and so is never the least recently used.
        if (roomId > 1)
            cache.idToLastModifiedMap(1);
    }
    // This holds only while the bound is not above the 5000 rooms requested.
    EXPECT_EQ(cache.size(), TextMessageMapCache::kDefaultMaxRooms);
    testing::Mock::VerifyAndClearExpectations(&dao);
    // No expectation is left, so both rooms must still be held: room 1 through its constant use,
    // room 5000 as a recent arrival.
    cache.idToLastModifiedMap(1);
    cache.idToLastModifiedMap(5000);
}

} // namespace
