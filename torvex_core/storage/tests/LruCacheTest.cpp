/*
 * Pins down the eviction order of the generic least-recently-used store. Each test builds a small
 * or default-sized store, mixes inserts, reads and peeks, and then checks which keys survive,
 * often by walking them from the oldest to the most recently used. The last test repeats this with
 * filters as keys, which have to compare by value.
 */
#include "storage_cache/LruCache.h"

#include "issues/IssueFilter.h"

#include <QString>

#include <gtest/gtest.h>

using storage_cache_impl::LruCache;

namespace {

QList<qint64> lruCacheTestKeys(const LruCache<qint64, QString> &cache)
{
    QList<qint64> keys;
    // The walk runs from the next key to be evicted to the most recently used one.
    cache.forEach([&keys](qint64 key, const QString &) { keys.append(key); });
    return keys;
}

TEST(LruCacheTest, AFullStoreEvictsTheLeastRecentlyReadAndARereadProtects)
{
    LruCache<qint64, QString> cache;
    // Fills the store exactly to its default bound, so nothing is evicted yet.
    for (qint64 key = 1; key <= 1024; ++key)
        cache.insert(key, QString::number(key));
    // Reading key 1 makes key 2 the oldest, so inserting 1025 evicts 2 and inserting 1026 evicts
    // 3.
    EXPECT_EQ(cache.value(1), QStringLiteral("1"));
    cache.insert(1025, QStringLiteral("1025"));
    EXPECT_EQ(cache.size(), 1024);
    EXPECT_TRUE(cache.contains(1));
    EXPECT_FALSE(cache.contains(2));
    EXPECT_TRUE(cache.contains(1025));
    cache.insert(1026, QStringLiteral("1026"));
    EXPECT_FALSE(cache.contains(3));
    EXPECT_TRUE(cache.contains(1));
}

TEST(LruCacheTest, WritesAndPeeksDoNotCountAsUseButReadsAndReinsertsDo)
{
    LruCache<qint64, QString> cache(3);
    cache.insert(1, QStringLiteral("a"));
    cache.insert(2, QStringLiteral("b"));
    cache.insert(3, QStringLiteral("c"));
    *cache.peek(1) = QStringLiteral("changed");
    // Changing a value through peek left the order alone; key 1 is still the oldest.
    EXPECT_EQ(lruCacheTestKeys(cache), QList<qint64>({1, 2, 3}));
    // Inserting 2 again gives the order 1, 3, 2, and reading 1 gives 3, 2, 1. Key 4 then pushes
    // out 3.
    cache.insert(2, QStringLiteral("b2"));
    ASSERT_NE(cache.object(1), nullptr);
    EXPECT_EQ(lruCacheTestKeys(cache), QList<qint64>({3, 2, 1}));
    cache.insert(4, QStringLiteral("d"));
    EXPECT_EQ(lruCacheTestKeys(cache), QList<qint64>({2, 1, 4}));
    EXPECT_EQ(cache.value(1), QStringLiteral("changed"));
    EXPECT_EQ(cache.value(2), QStringLiteral("b2"));
}

TEST(LruCacheTest, AnAbsentKeyGivesTheDefaultValueAndIsNotHeld)
{
    LruCache<qint64, QString> cache;
    EXPECT_TRUE(cache.value(7).isNull());
    EXPECT_EQ(cache.object(7), nullptr);
    EXPECT_EQ(cache.peek(7), nullptr);
    EXPECT_EQ(cache.size(), 0);
    cache.insert(7, QStringLiteral("x"));
    cache.remove(7);
    // Key 8 was never held, so removing it does nothing.
    cache.remove(8);
    EXPECT_EQ(cache.size(), 0);
    cache.insert(9, QStringLiteral("y"));
    cache.clear();
    EXPECT_EQ(cache.size(), 0);
    EXPECT_TRUE(lruCacheTestKeys(cache).isEmpty());
}

TEST(LruCacheTest, TheEntryJustInsertedIsNeverEvictedAndShrinkingEvictsTheOldest)
{
    // Even with a bound of 0 the newest entry stays: inserting 2 evicts 1 but not 2 itself.
    LruCache<qint64, QString> cache(0);
    cache.insert(1, QStringLiteral("a"));
    cache.insert(2, QStringLiteral("b"));
    EXPECT_EQ(lruCacheTestKeys(cache), QList<qint64>({2}));
    cache.setMaxSize(5);
    for (qint64 key = 3; key <= 6; ++key)
        cache.insert(key, QString::number(key));
    // Keys 2 to 6 just fit into 5 places. Shrinking evicts at once, without waiting for another
    // insert, and leaves 5 and 6.
    cache.setMaxSize(2);
    EXPECT_EQ(lruCacheTestKeys(cache), QList<qint64>({5, 6}));
}

TEST(LruCacheTest, KeysOfOtherTypesCompareByValue)
{
    LruCache<IssueFilter, int> cache(2);
    const IssueFilter rooms12({}, {1, 2}, {}, {}, {}, {}, false);
    cache.insert(rooms12, 1);
    cache.insert(IssueFilter({}, {3}, {}, {}, {}, {}, false), 2);
    EXPECT_EQ(cache.value(IssueFilter({}, {1, 2}, {}, {}, {}, {}, false)), 1);
    // The order of the room ids is part of the key, so 2, 1 does not find the entry of 1, 2.
    EXPECT_FALSE(cache.contains(IssueFilter({}, {2, 1}, {}, {}, {}, {}, false)));
    // The read above made the filter for room 3 the oldest, so that one is evicted and rooms12
    // stays.
    cache.insert(IssueFilter(), 3);
    EXPECT_TRUE(cache.contains(rooms12));
    EXPECT_EQ(cache.size(), 2);
}

} // namespace
