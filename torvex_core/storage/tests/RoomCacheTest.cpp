/*
 * Checks that RoomCache loads all rooms once on the first read, answers later reads from memory
 * and sends each write to the DAO. The cache sits on a strict mock, so an unexpected DAO call
 * fails the test, and that is how needless reloads are caught. toString() shows whether rooms are
 * loaded: empty brackets mean nothing is held. Failures are injected by letting the mock throw
 * StorageException.
 */
#include "storage_cache/RoomCache.h"

#include "MockRoomDao.h"
#include "StorageException.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using storage_cache_impl::RoomCache;
using testing::Return;
using testing::StrictMock;
using testing::Throw;

namespace {

Room roomCacheTestRoom(qint64 roomId, const QString &name)
{
    return Room(roomId, RoomType::Public, name, RoomProperties(), 10, 20);
}

class RoomCacheTest : public testing::Test
{
protected:
    // Declared before the cache, which takes its address and must be destroyed first.
    StrictMock<MockRoomDao> dao;
    RoomCache cache{&dao};
};

TEST_F(RoomCacheTest, ReadsAreAnsweredFromOneLoadAndWritesKeepTheRoomAsPassed)
{
    EXPECT_EQ(cache.toString(), "RoomCache[]");
    // WillOnce allows a single load, so all reads below, including the one for the absent room 2,
    // must be served from memory.
    EXPECT_CALL(dao, selectAllRooms()).WillOnce(Return(RoomSet({roomCacheTestRoom(1, "a"), roomCacheTestRoom(4, "d")})));
    EXPECT_EQ(cache.findRoomByRoomId(4).roomName(), "d");
    EXPECT_TRUE(cache.findRoomByRoomId(2).isNull());
    EXPECT_EQ(cache.toString(), "RoomCache[m_roomSetPtr->size()=2]");

    // The database keeps its created time on update; memory keeps exactly what was passed.
    const Room updated(4, RoomType::Public, "renamed", RoomProperties(), 999, 30);
    // This expectation checks that the DAO receives the same room that the cache then returns,
    // with its created time of 999.
    EXPECT_CALL(dao, updateRoom(updated));
    cache.updateRoom(updated);
    EXPECT_EQ(cache.findRoomByRoomId(4), updated);

    const Room inserted = roomCacheTestRoom(2, "b");
    EXPECT_CALL(dao, insertRoom(inserted));
    cache.insertRoom(inserted);
    EXPECT_CALL(dao, deleteRoomByRoomId(1));
    cache.deleteRoomByRoomId(1);
    // Starting from 1 and 4, inserting 2 and deleting 1 leaves 2 and 4, with no second load.
    EXPECT_EQ(cache.selectAllRooms().roomIds(), FlatSet<qint64>({2, 4}));
}

TEST_F(RoomCacheTest, NextRoomIdIsPassedThroughWithoutLoading)
{
    EXPECT_CALL(dao, nextRoomId()).WillOnce(Return(12));
    EXPECT_EQ(cache.nextRoomId(), 12);
    EXPECT_EQ(cache.toString(), "RoomCache[]");
}

TEST_F(RoomCacheTest, AFailedLoadPassesTheErrorAndTheNextReadLoadsAgain)
{
    EXPECT_CALL(dao, selectAllRooms())
        .WillOnce(Throw(StorageException("here", "locked")))
        .WillOnce(Return(RoomSet({roomCacheTestRoom(1, "a")})));
    // The first load throws and leaves nothing cached, so the next read goes to the DAO again and
    // takes the second action.
    EXPECT_THROW(cache.selectAllRooms(), StorageException);
    EXPECT_EQ(cache.toString(), "RoomCache[]");
    EXPECT_EQ(cache.selectAllRooms().size(), 1);
}

TEST_F(RoomCacheTest, AFailedWriteLeavesMemoryAsItWasAndClearReloads)
{
    // Two loads are expected: one for the first read and one after clear(). The read after the
    // failed writes must not cause a third.
    EXPECT_CALL(dao, selectAllRooms()).Times(2).WillRepeatedly(Return(RoomSet({roomCacheTestRoom(1, "a")})));
    cache.findRoomByRoomId(1);
    EXPECT_CALL(dao, deleteRoomByRoomId(1)).WillOnce(Throw(StorageException("here", "busy")));
    EXPECT_CALL(dao, insertRoom(testing::_)).WillOnce(Throw(StorageException("here", "busy")));
    EXPECT_THROW(cache.deleteRoomByRoomId(1), StorageException);
    EXPECT_THROW(cache.insertRoom(roomCacheTestRoom(2, "b")), StorageException);
    // Room 1 is still there and room 2 was not added, so a write that throws in the DAO has not
    // touched memory.
    EXPECT_EQ(cache.selectAllRooms().roomIds(), FlatSet<qint64>({1}));

    cache.clear();
    EXPECT_EQ(cache.toString(), "RoomCache[]");
    EXPECT_FALSE(cache.findRoomByRoomId(1).isNull());
}

} // namespace
