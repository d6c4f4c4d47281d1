/*
 * Runs a table of byte arrays through the flat and the nested overload of fromByteArray, then
 * writes hashes and reads them back. Each row holds one input with the expected outcome of both
 * reads. The targets start out with old entries, so a successful read must replace them and a
 * failed one must leave them as they were.
 */
#include "storage_cache/StorageCacheUtil.h"

#include "ItemLists.h"
#include "LogCapture.h"
#include "serialization/ArgList.h"
#include "RowName.h"

#include <gtest/gtest.h>

using storage_cache_impl::StorageCacheUtil;

namespace {

using BytesById = StorageCacheUtil::BytesById;
using BytesByIdById = StorageCacheUtil::BytesByIdById;

const BytesById kPreviousFlat{{99, "old"}};
const BytesByIdById kPreviousNested{{99, {{1, "old"}}}};

struct CacheUtilRow
{
    const char *name;
    QByteArray bytes;
    bool flatOk;
    BytesById flat;
    bool nestedOk;
    BytesByIdById nested;
};

// A key without a value, so it does not read as a list of pairs. It must stay above
// kCacheUtilRows, which copies it: namespace-scope objects of one file are initialized from top to
// bottom.
const QByteArray kBadInnerList = argListBytes([](ArgList &l) { l.addInt64(1); });

const CacheUtilRow kCacheUtilRows[] = {
    {"Empty", QByteArray(), true, {}, true, {}},
    {"NoList", QByteArray("\xff\xff\xff", 3), true, {}, true, {}},
    {"OddItemCount", argListBytes([](ArgList &l) {
         l.addInt64(1);
         l.addByteArray(QByteArray());
         l.addInt64(2);
     }),
     false, kPreviousFlat, false, kPreviousNested},
    {"FirstItemNotInt64", argListBytes([](ArgList &l) {
         // The pair is complete here, but its key has the wrong integer type, and that alone fails
         // both reads.
         l.addInt32(1);
         l.addByteArray(QByteArray());
     }),
     false, kPreviousFlat, false, kPreviousNested},
    {"LaterEqualKeyWins", argListBytes([](ArgList &l) {
         l.addInt64(5);
         l.addByteArray(QByteArray());
         // The second value of key 5 replaces the first, so the nested read yields {-7: "x"}.
         l.addInt64(5);
         l.addByteArray(argListBytes([](ArgList &inner) {
             inner.addInt64(-7);
             inner.addByteArray("x");
         }));
     }),
     true, {{5, argListBytes([](ArgList &inner) {
                 inner.addInt64(-7);
                 inner.addByteArray("x");
             })}},
     true, {{5, {{-7, "x"}}}}},
    {"BadInnerList", argListBytes([](ArgList &l) {
         // The flat read does not look inside the values and keeps both. The nested read fails on
         // key 4 and gives up the good key 3 with it.
         l.addInt64(3);
         l.addByteArray(QByteArray());
         l.addInt64(4);
         l.addByteArray(kBadInnerList);
     }),
     true, {{3, QByteArray()}, {4, kBadInnerList}}, false, kPreviousNested},
};

class StorageCacheUtilTest : public testing::TestWithParam<CacheUtilRow>
{
};

TEST_P(StorageCacheUtilTest, ReadsBothFormsAndChangesTheTargetOnlyOnSuccess)
{
    const CacheUtilRow &row = GetParam();
    LogCapture log;
    BytesById flat = kPreviousFlat;
    EXPECT_EQ(StorageCacheUtil::fromByteArray(row.bytes, &flat), row.flatOk);
    EXPECT_EQ(flat, row.flat);
    BytesByIdById nested = kPreviousNested;
    EXPECT_EQ(StorageCacheUtil::fromByteArray(row.bytes, &nested), row.nestedOk);
    EXPECT_EQ(nested, row.nested);
    // One critical line per failed read: OddItemCount expects 1 + 1 = 2, BadInnerList 0 + 1 = 1.
    EXPECT_EQ(log.count(QtCriticalMsg), int(!row.flatOk) + int(!row.nestedOk)) << log.texts().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Rows, StorageCacheUtilTest, testing::ValuesIn(kCacheUtilRows),
                         rowName<StorageCacheUtilTest::ParamType>);

TEST(StorageCacheUtilRoundTripTest, WrittenHashesReadBackEqual)
{
    // Covers an empty value, an inner hash without entries, a negative key and a value of 300
    // bytes, more than one length byte could count.
    const BytesByIdById nested{{1, {{10, "a"}, {11, QByteArray()}}}, {-2, {}}, {3, {{30, QByteArray(300, 'z')}}}};
    BytesByIdById nestedBack;
    ASSERT_TRUE(StorageCacheUtil::fromByteArray(StorageCacheUtil::toByteArray(nested), &nestedBack));
    EXPECT_EQ(nestedBack, nested);

    const BytesById flat{{7, "seven"}, {8, QByteArray()}};
    BytesById flatBack;
    ASSERT_TRUE(StorageCacheUtil::fromByteArray(StorageCacheUtil::toByteArray(flat), &flatBack));
    EXPECT_EQ(flatBack, flat);

    EXPECT_TRUE(StorageCacheUtil::toByteArray(BytesById()).isEmpty());
    EXPECT_TRUE(StorageCacheUtil::toByteArray(BytesByIdById()).isEmpty());
}

} // namespace
