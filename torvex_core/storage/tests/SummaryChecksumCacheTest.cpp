/*
 * Pins how the checksum of a room's messages is computed and how the cache in front of it behaves.
 * The digest is compared with fixed digits, with Python's hashlib and with the hash of the page
 * list. On a miss the cache asks its owner for the room's map of ids and times, then keeps the
 * digest by room and page size. The owner is a strict mock, so a read without an expectation fails
 * the test, and an answer given without one must have come from memory.
 */
#include "storage_cache/SummaryChecksumCache.h"

#include "LogCapture.h"
#include "MockTextMessageDao.h"
#include "RowName.h"
#include "StorageException.h"
#include "serialization/ArgList.h"
#include "storage_cache/StorageCacheUtil.h"
#include "storage_cache/TextMessageSyncTraits.h"

#include <QProcess>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using storage_cache_impl::StorageCacheUtil;
using storage_cache_impl::SummaryChecksum;
using testing::Return;
using testing::StrictMock;
using testing::Throw;

namespace {

using TextMessageChecksumCache = storage_cache_impl::SummaryChecksumCache<storage_cache_impl::TextMessageSyncTraits>;

EntityIdToLastModifiedMap checksumTestMap(const QList<std::pair<qint64, qint64>> &entries)
{
    EntityIdToLastModifiedMap map;
    for (const auto &[id, lastModified] : entries)
        map.insert(id, lastModified);
    return map;
}

// The summary checksum as Python's hashlib computes it from the same (id, time) pairs.
QString checksumTestPythonDigest(const QString &pairs, int pageSize)
{
    QProcess python;
    // Packs a pair as two little-endian signed 64-bit numbers, 16 bytes, hashes a page with SHA-1,
    // then hashes the joined page digests. Three pairs at page size 2 make pages of 32 and 16
    // bytes and a last hash over 40 bytes. The max() treats sizes below one as one, and range()
    // would refuse a step of zero.
    python.start(TORVEX_PYTHON3,
                 {"-c", "import hashlib, struct\n"
                        "pairs = [" + pairs + "]\n"
                        "size = max(" + QString::number(pageSize) + ", 1)\n"
                        "pages = [pairs[i:i + size] for i in range(0, len(pairs), size)]\n"
                        "print(hashlib.sha1(b''.join(hashlib.sha1(b''.join(struct.pack('<qq', *p) for p in page))"
                        ".digest() for page in pages)).hexdigest())"});
    // Also false when the program could not be started. The check does not stop the function, so
    // the caller then compares against whatever was printed.
    EXPECT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QString::fromLatin1(python.readAllStandardOutput()).trimmed();
}

struct ChecksumVectorRow
{
    const char *name;
    bool empty;
    int pageSize;
    // The first eight hex digits. They are fixed here, so a change made alike to the cache and the
    // page list still fails.
    const char *digestPrefix;
};

class SummaryChecksumVectorTest : public testing::TestWithParam<ChecksumVectorRow>
{
};

TEST_P(SummaryChecksumVectorTest, EqualsHashlibAndThePageListHash)
{
    const ChecksumVectorRow &row = GetParam();
    const EntityIdToLastModifiedMap map =
        row.empty ? EntityIdToLastModifiedMap() : checksumTestMap({{1, 1000}, {2, 2000}, {3, 3000}});
    StrictMock<MockTextMessageDao> owner;
    // One read is allowed, so the repeated request at the end of the test has to be answered from
    // the cache.
    EXPECT_CALL(owner, textMessageIdToLastModifiedMap(5)).WillOnce(Return(map));
    TextMessageChecksumCache cache(&owner);

    const QByteArray checksum = cache.summaryChecksum(5, row.pageSize);
    const QString hex = QString::fromLatin1(checksum.toHex());
    EXPECT_TRUE(hex.startsWith(QLatin1String(row.digestPrefix))) << hex.toStdString();
    EXPECT_EQ(hex, checksumTestPythonDigest(row.empty ? QString() : QStringLiteral("(1, 1000), (2, 2000), (3, 3000)"),
                                            row.pageSize));
    EXPECT_EQ(checksum, map.toEntityPageList(row.pageSize).calcHash());
    EXPECT_EQ(cache.summaryChecksum(5, row.pageSize), checksum);
}

// Sizes 1, 0 and -5 must give the same digest. Size 3 puts the three entries on one page, whose
// digest is still hashed a second time. A room without messages has no pages, which leaves the
// SHA-1 of no bytes.
const ChecksumVectorRow kChecksumVectorRows[] = {
    {"PagesOfTwo", false, 2, "b9cd3ec5"},
    {"PagesOfOne", false, 1, "ef7d55cf"},
    {"PageSizeZeroAsOne", false, 0, "ef7d55cf"},
    {"NegativePageSizeAsOne", false, -5, "ef7d55cf"},
    {"OnePage", false, 3, "11a3c565"},
    {"EmptyRoom", true, 2, "da39a3ee"},
};

INSTANTIATE_TEST_SUITE_P(Vectors, SummaryChecksumVectorTest, testing::ValuesIn(kChecksumVectorRows),
                         rowName<ChecksumVectorRow>);

TEST(SummaryChecksumTest, ManyPagesEqualThePageListHash)
{
    EntityIdToLastModifiedMap map;
    // Ids run from -2993 to 4000 and times from -499999 to 500000, so negative numbers pass
    // through the packing too.
    for (qint64 id = 1; id <= 1000; ++id)
        map.insert(id * 7 - 3000, id * id - 500000);
    // The sizes cover the page borders for 1000 entries: 7 leaves 6 on the last page, 999 leaves
    // one, 1000 fills one page exactly and 5000 does not fill it.
    for (const qint64 pageSize : {1, 2, 7, 100, 999, 1000, 5000})
        EXPECT_EQ(SummaryChecksum::ofMap(map, pageSize), map.toEntityPageList(pageSize).calcHash()) << pageSize;
}

class SummaryChecksumCacheTest : public testing::Test
{
protected:
    // Declared before the cache, which holds its address, so it also outlives the cache.
    StrictMock<MockTextMessageDao> owner;
    TextMessageChecksumCache cache{&owner};

    static TextMessage checksumTestMessage(qint64 textMessageId, qint64 roomId)
    {
        return TextMessage(textMessageId, 1, roomId, 0, TextMessageType::Regular, TextMarkupType::TextPlain,
                           QString(), {}, 1, 2);
    }
    // Asks for the room's checksums at the page sizes, each answered from a map of one entry.
    void fill(qint64 roomId, const QList<int> &pageSizes)
    {
        // A page size costs a read of its own, so the sizes passed must not be held yet and must
        // differ from each other.
        EXPECT_CALL(owner, textMessageIdToLastModifiedMap(roomId))
            .Times(int(pageSizes.size()))
            .WillRepeatedly(Return(checksumTestMap({{roomId, 1}})));
        for (const int pageSize : pageSizes)
            cache.summaryChecksum(roomId, pageSize);
        // Clears the expectation as well, so a later read of this room fails unless the test
        // allows it.
        testing::Mock::VerifyAndClearExpectations(&owner);
    }
    // Shows what is held through the byte form: room id, then page size, then digest. size() would
    // give just the number of rooms.
    StorageCacheUtil::BytesByIdById decoded() const
    {
        StorageCacheUtil::BytesByIdById hash;
        EXPECT_TRUE(StorageCacheUtil::fromByteArray(cache.toByteArray(), &hash));
        return hash;
    }
};

TEST_F(SummaryChecksumCacheTest, PageSizesBelowOneShareTheEntryOfOne)
{
    // Size 0 causes the single read. The requests for 1 and -5 must find that entry, which is kept
    // under the key 1.
    fill(1, {0});
    cache.summaryChecksum(1, 1);
    cache.summaryChecksum(1, -5);
    EXPECT_EQ(decoded().value(1).keys(), QList<qint64>({1}));
}

TEST_F(SummaryChecksumCacheTest, AChangeDropsTheChecksumsOfItsRoomsOnly)
{
    fill(1, {2, 10});
    fill(2, {2});
    fill(3, {2});
    // Room 1 held two page sizes and both go. The size falls from 3 to 2 because it counts rooms,
    // not digests.
    cache.insert(checksumTestMessage(7, 1));
    EXPECT_EQ(cache.size(), 2);
    // The message moves between rooms 3 and 2, so the digests of both are out of date.
    cache.update(checksumTestMessage(8, 3), checksumTestMessage(8, 2));
    EXPECT_EQ(cache.size(), 0);
    fill(1, {2, 10});
    fill(2, {2});
    cache.clear();
    EXPECT_EQ(cache.size(), 0);
    EXPECT_TRUE(decoded().isEmpty());
}

TEST_F(SummaryChecksumCacheTest, AFailedReadHoldsNothingAndTheNextRequestReadsAgain)
{
    EXPECT_CALL(owner, textMessageIdToLastModifiedMap(4))
        .WillOnce(Throw(StorageException(QStringLiteral("here"), QStringLiteral("failed"))))
        .WillOnce(Return(EntityIdToLastModifiedMap()));
    EXPECT_THROW(cache.summaryChecksum(4, 3), StorageException);
    EXPECT_EQ(cache.size(), 0);
    // The digest of a room without messages is a real result and is kept, unlike the failed read
    // before it.
    EXPECT_EQ(cache.summaryChecksum(4, 3).toHex(), QByteArray("da39a3ee5e6b4b0d3255bfef95601890afd80709"));
    EXPECT_EQ(cache.size(), 1);
}

TEST_F(SummaryChecksumCacheTest, RoomsAndPageSizesStayWithinTheirBounds)
{
    // 5000 rooms and 100 page sizes, none asked for twice, so the number of reads is exactly 5100.
    EXPECT_CALL(owner, textMessageIdToLastModifiedMap(testing::_))
        .Times(5000 + 100)
        .WillRepeatedly(Return(EntityIdToLastModifiedMap()));
    for (qint64 roomId = 1; roomId <= 5000; ++roomId)
        cache.summaryChecksum(roomId, 4);
    EXPECT_EQ(cache.size(), TextMessageChecksumCache::kDefaultMaxRooms);
    // Room 9999 is new to a full cache, so it has to push out another room.
    for (int pageSize = 1; pageSize <= 100; ++pageSize)
        cache.summaryChecksum(9999, pageSize);
    testing::Mock::VerifyAndClearExpectations(&owner);
    const QList<qint64> held = decoded().value(9999).keys();
    EXPECT_EQ(held.size(), TextMessageChecksumCache::kMaxPageSizesPerRoom);
    // The latest page sizes are the ones kept.
    cache.summaryChecksum(9999, 100);
    // No read is expected any more, so 93 and 100 must both still be held. They are the ends of
    // the last eight sizes asked for.
    cache.summaryChecksum(9999, 93);
    EXPECT_EQ(cache.size(), TextMessageChecksumCache::kDefaultMaxRooms);
}

TEST_F(SummaryChecksumCacheTest, TheByteFormRestoresEveryRoomAndPageSize)
{
    fill(1, {2, 10});
    fill(2, {1});
    const StorageCacheUtil::BytesByIdById saved = decoded();
    ASSERT_EQ(saved.size(), 2);
    // Has no expectations, so the restored cache must answer from the bytes alone.
    StrictMock<MockTextMessageDao> otherOwner;
    TextMessageChecksumCache restored(&otherOwner);
    ASSERT_TRUE(restored.fromByteArray(cache.toByteArray()));
    EXPECT_EQ(restored.size(), 2);
    EXPECT_EQ(restored.summaryChecksum(1, 10), saved.value(1).value(10));
    EXPECT_EQ(restored.summaryChecksum(2, 0), saved.value(2).value(1));
    // Empty input is accepted as an empty cache and replaces what was held.
    ASSERT_TRUE(restored.fromByteArray(QByteArray()));
    EXPECT_EQ(restored.size(), 0);
}

struct ChecksumBytesRow
{
    const char *name;
    QByteArray (*bytes)();
    const char *logged;
};

class SummaryChecksumBadBytesTest : public SummaryChecksumCacheTest, public testing::WithParamInterface<ChecksumBytesRow>
{
};

// The byte form is compared before and after, so bad input must not leave a half-read state
// behind.
TEST_P(SummaryChecksumBadBytesTest, LeaveTheCacheAsItWas)
{
    fill(1, {2});
    const QByteArray before = cache.toByteArray();
    LogCapture log;
    EXPECT_FALSE(cache.fromByteArray(GetParam().bytes()));
    EXPECT_TRUE(log.containsSubstring(QtCriticalMsg, QString::fromLatin1(GetParam().logged))) << log.texts().join('\n').toStdString();
    EXPECT_EQ(cache.toByteArray(), before);
}

QByteArray checksumBytesOddItems()
{
    ArgList list;
    list.addInt64(1);
    return list.toByteArray();
}

// Encodes without trouble, but a SHA-1 digest has 20 bytes and this one 19, so the check on the
// digest's length has to refuse it.
QByteArray checksumBytesShortDigest()
{
    StorageCacheUtil::BytesByIdById hash;
    hash[3].insert(2, QByteArray(19, 'x'));
    return StorageCacheUtil::toByteArray(hash);
}

const ChecksumBytesRow kChecksumBytesRows[] = {
    {"OddItemCount", checksumBytesOddItems, ""},
    {"ShortDigest", checksumBytesShortDigest, "Wrong summary checksum size: 19"},
};

INSTANTIATE_TEST_SUITE_P(Bytes, SummaryChecksumBadBytesTest, testing::ValuesIn(kChecksumBytesRows),
                         rowName<ChecksumBytesRow>);

} // namespace
