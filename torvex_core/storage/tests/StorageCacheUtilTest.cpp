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
         l.addInt32(1);
         l.addByteArray(QByteArray());
     }),
     false, kPreviousFlat, false, kPreviousNested},
    {"LaterEqualKeyWins", argListBytes([](ArgList &l) {
         l.addInt64(5);
         l.addByteArray(QByteArray());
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
    EXPECT_EQ(log.count(QtCriticalMsg), int(!row.flatOk) + int(!row.nestedOk)) << log.texts().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Rows, StorageCacheUtilTest, testing::ValuesIn(kCacheUtilRows),
                         rowName<StorageCacheUtilTest::ParamType>);

TEST(StorageCacheUtilRoundTripTest, WrittenHashesReadBackEqual)
{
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

TEST(StorageCacheUtilItemTest, AnAppendedItemIsTheListsOwnByteArrayItem)
{
    const QByteArray items[] = {QByteArray(), QByteArray("a"), QByteArray(300, '\x18'), QByteArray(70'000, '\0')};
    ArgList list;
    list.addInt16(1);
    QByteArray appended = list.toByteArray();
    for (const QByteArray &item : items) {
        list.addByteArray(item);
        StorageCacheUtil::appendByteArrayItem(&appended, item);
        EXPECT_EQ(appended, list.toByteArray()) << "after an item of " << item.size() << " bytes";
    }
}

TEST(StorageCacheUtilItemTest, WrittenItemsAreTheListsOwnItems)
{
    const QList<qint64> vectors[] = {{}, {-1}, {1, Q_INT64_C(0x7fffffffffffffff), -5}};
    ArgList list;
    ArgList nested;
    QByteArray written;
    const qsizetype nestedItem = StorageCacheUtil::openByteArrayItem(&written);
    for (const QList<qint64> &values : vectors) {
        nested.addInt64(values.size() - 2);
        StorageCacheUtil::appendInt64Item(&written, values.size() - 2);
        nested.addInt64Vector(values);
        const qsizetype at = written.size();
        written.resize(at + StorageCacheUtil::int64VectorItemSize(values.size()));
        EXPECT_EQ(StorageCacheUtil::writeInt64VectorItem(written.data() + at, values), written.constData() + written.size())
            << values.size() << " values";
    }
    StorageCacheUtil::closeByteArrayItem(&written, nestedItem);
    list.addByteArray(nested.toByteArray());
    EXPECT_EQ(written, list.toByteArray());
}
