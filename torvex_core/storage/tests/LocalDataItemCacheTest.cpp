/*
 * Shows that this cache keeps nothing and hands each operation on to the DAO, with arguments,
 * results and exceptions passing through unchanged.
 */
#include "storage_cache/LocalDataItemCache.h"

#include "MockLocalDataItemDao.h"
#include "StorageException.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using storage_cache_impl::LocalDataItemCache;
using testing::Return;
using testing::StrictMock;
using testing::Throw;

namespace {

TEST(LocalDataItemCacheTest, EveryOperationReachesTheDatabaseEachTimeUnchanged)
{
    StrictMock<MockLocalDataItemDao> dao;
    LocalDataItemCache cache(&dao);
    const LocalDataItem item(5, LocalDataItemDataType::StorageCache, "snapshot");
    const LocalDataItemDataType type = LocalDataItemDataType::StorageCache;

    // Each expectation asks for exactly two calls, matching the two rounds of the loop below. An
    // answer remembered from the first round would leave its count at one and fail the test.
    EXPECT_CALL(dao, nextLocalDataItemId()).Times(2).WillRepeatedly(Return(5));
    EXPECT_CALL(dao, insertLocalDataItem(item)).Times(2);
    EXPECT_CALL(dao, updateLocalDataItem(item)).Times(2);
    EXPECT_CALL(dao, findLocalDataItemByLocalDataItemId(5)).Times(2).WillRepeatedly(Return(item));
    EXPECT_CALL(dao, selectLocalDataItemsByDataType(type, -1)).Times(2).WillRepeatedly(Return(LocalDataItemList{item}));
    EXPECT_CALL(dao, deleteLocalDataItemByLocalDataItemId(5)).Times(2);
    EXPECT_CALL(dao, deleteLocalDataItemsByDataType(type)).Times(2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(cache.nextLocalDataItemId(), 5);
        cache.insertLocalDataItem(item);
        cache.updateLocalDataItem(item);
        // The same item was inserted and updated just before, and still the lookup has to reach
        // the DAO.
        EXPECT_EQ(cache.findLocalDataItemByLocalDataItemId(5), item);
        EXPECT_EQ(cache.selectLocalDataItemsByDataType(type, -1), LocalDataItemList{item});
        cache.deleteLocalDataItemByLocalDataItemId(5);
        cache.deleteLocalDataItemsByDataType(type);
    }
    // Two full rounds of reads and writes have passed, and the cache still describes itself as
    // empty.
    EXPECT_EQ(cache.toString(), "LocalDataItemCache[Empty]");

    // A storage error must reach the caller as it was thrown, not turn into a null item.
    EXPECT_CALL(dao, findLocalDataItemByLocalDataItemId(6)).WillOnce(Throw(StorageException("here", "busy")));
    EXPECT_THROW(cache.findLocalDataItemByLocalDataItemId(6), StorageException);
}

} // namespace
