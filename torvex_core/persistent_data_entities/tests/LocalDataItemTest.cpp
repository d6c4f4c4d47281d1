/*
 * Checks how LocalDataItem stores a map of text message ids to read timestamps and reads it back.
 * Writing sets the data type and turns the map into two parallel int64 vectors, ids first and
 * times second. Reading needs that type and two vectors of equal length; otherwise it gives an
 * empty map and logs one critical entry. The log is captured throughout, since that entry is the
 * only sign that separates a failed read from an empty map.
 */
#include "local_data/LocalDataItem.h"
#include "serialization/ArgList.h"

#include "LogCapture.h"
#include "ItemListBytes.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// Builds the expected log text from the same bytes the item gets. The result of the parse is
// ignored on purpose: for unreadable bytes the list's text is still what the message quotes.
QString wrongArgs(const QByteArray &data)
{
    ArgList list;
    ArgList::fromByteArray(data, &list);
    return QStringLiteral("Wrong args: \"") + list.toString() + QLatin1Char('"');
}

TEST(LocalDataItemTest, NullItemIsUndefinedAndEmpty)
{
    const LocalDataItem item;
    EXPECT_TRUE(item.isNull());
    EXPECT_EQ(item.dataType(), LocalDataItemDataType::Undefined);
    EXPECT_TRUE(item.data().isEmpty());
    EXPECT_FALSE(LocalDataItem(1, LocalDataItemDataType::StorageCache, QByteArray("x")).isNull());
}

TEST(LocalDataItemTest, SettingReadTimestampsWritesAscendingIdsWithTheirTimesAndKeepsIdAndNullState)
{
    LocalDataItem item(4, LocalDataItemDataType::StorageCache, QByteArray("old"));
    // The map orders its keys, so 3 comes before 7 and the times follow their ids: {3, 7} goes
    // with {2000, 1000}. The item starts as StorageCache to show that the setter replaces the type
    // as well as the data.
    item.setTextMessagesReadTimestamps({{7, 1000}, {3, 2000}});
    EXPECT_EQ(item.dataType(), LocalDataItemDataType::TextMessagesReadTimestamps);
    EXPECT_EQ(item.localDataItemId(), 4);
    EXPECT_FALSE(item.isNull());
    EXPECT_EQ(item.data().toHex(), argListBytes([](ArgList &l) {
                                       l.addInt64Vector({3, 7});
                                       l.addInt64Vector({2000, 1000});
                                   }).toHex());
    // Lives to the end of the test, so the last count also covers the null item's write and read.
    LogCapture log;
    EXPECT_EQ(item.dataAsTextMessagesReadTimestamps(), (QMap<qint64, qint64>{{7, 1000}, {3, 2000}}));
    EXPECT_EQ(log.count(), 0);

    LocalDataItem nullItem;
    // An empty map is written as two empty vectors, not as empty data, so it reads back without a
    // log entry. The item stays null although it now has a type and bytes: being null does not
    // depend on the data.
    nullItem.setTextMessagesReadTimestamps({});
    EXPECT_TRUE(nullItem.isNull());
    EXPECT_EQ(nullItem.data().toHex(), argListBytes([](ArgList &l) {
                                           l.addInt64Vector({});
                                           l.addInt64Vector({});
                                       }).toHex());
    EXPECT_TRUE(nullItem.dataAsTextMessagesReadTimestamps().isEmpty());
    EXPECT_EQ(log.count(), 0);
}

struct LocalDataItemReadCase
{
    const char *name;
    LocalDataItemDataType dataType;
    QByteArray data;
    std::map<qint64, qint64> expected;
    QString criticalText; // empty: no log entry
};

class LocalDataItemReadTest : public testing::TestWithParam<LocalDataItemReadCase>
{
};

TEST_P(LocalDataItemReadTest, ReadsTheMapOrLogsOnceAndGivesAnEmptyMap)
{
    const LocalDataItem item(1, GetParam().dataType, GetParam().data);
    // Starts after the item is built, so what it holds comes from the read.
    LogCapture log;
    EXPECT_EQ(item.dataAsTextMessagesReadTimestamps().toStdMap(), GetParam().expected);
    const QStringList expectedLog =
        GetParam().criticalText.isEmpty() ? QStringList() : QStringList{GetParam().criticalText};
    EXPECT_EQ(log.texts(QtCriticalMsg), expectedLog);
    // The line above looks at critical entries alone; the total count also rules out warnings or
    // other messages beside them.
    EXPECT_EQ(log.count(), expectedLog.size());
    // A failed read must leave the stored bytes as they were.
    EXPECT_EQ(item.data(), GetParam().data);
}

// Id 5 occurs with times 1 and 2, and the first wins: the map is {5: 1, 9: 3}. The wrong-type rows
// reuse these readable bytes, so there the type alone causes the refusal.
const QByteArray kRepeatedId = argListBytes([](ArgList &l) {
    l.addInt64Vector({5, 9, 5});
    l.addInt64Vector({1, 3, 2});
});
// The whole item is refused; the two complete pairs are not salvaged.
const QByteArray kThreeIdsTwoTimes = argListBytes([](ArgList &l) {
    l.addInt64Vector({1, 2, 3});
    l.addInt64Vector({10, 20});
});
const QByteArray kOneVector = argListBytes([](ArgList &l) { l.addInt64Vector({1}); });
// Two items, as a valid form has, so the refusal comes from their type and not from their number.
const QByteArray kOtherTypes = argListBytes([](ArgList &l) {
    l.addInt64(1);
    l.addInt64(10);
});

INSTANTIATE_TEST_SUITE_P(
    Reading, LocalDataItemReadTest,
    testing::Values(
        LocalDataItemReadCase{"RepeatedIdKeepsItsFirstTime", LocalDataItemDataType::TextMessagesReadTimestamps, kRepeatedId,
                 {{5, 1}, {9, 3}}, {}},
        LocalDataItemReadCase{"ItemsAfterTheSecondAreIgnored", LocalDataItemDataType::TextMessagesReadTimestamps,
                 argListBytes([](ArgList &l) {
                     // Two matching vectors are enough; the string after them must neither fail
                     // the read nor be logged.
                     l.addInt64Vector({1});
                     l.addInt64Vector({10});
                     l.addString(QStringLiteral("x"));
                 }),
                 {{1, 10}}, {}},
        LocalDataItemReadCase{"UndefinedTypeIsTheWrongType", LocalDataItemDataType::Undefined, kRepeatedId, {},
                 QStringLiteral("Wrong data type: \"Undefined\"")},
        LocalDataItemReadCase{"StorageCacheIsTheWrongType", LocalDataItemDataType::StorageCache, kRepeatedId, {},
                 QStringLiteral("Wrong data type: \"StorageCache\"")},
        LocalDataItemReadCase{"VectorsOfDifferentLength", LocalDataItemDataType::TextMessagesReadTimestamps, kThreeIdsTwoTimes, {},
                 wrongArgs(kThreeIdsTwoTimes)},
        LocalDataItemReadCase{"SecondVectorMissing", LocalDataItemDataType::TextMessagesReadTimestamps, kOneVector, {},
                 wrongArgs(kOneVector)},
        LocalDataItemReadCase{"ItemsOfAnotherType", LocalDataItemDataType::TextMessagesReadTimestamps, kOtherTypes, {},
                 wrongArgs(kOtherTypes)},
        LocalDataItemReadCase{"NoArgList", LocalDataItemDataType::TextMessagesReadTimestamps, QByteArray::fromHex("17"), {},
                 QStringLiteral("Wrong args: \"ArgList[]\"")}),
    rowName<LocalDataItemReadCase>);

TEST(LocalDataItemTextTest, PrintsTheTypeAndOnlyReadTimestampsAsLists)
{
    LogCapture log;
    EXPECT_EQ(LocalDataItem(1, LocalDataItemDataType::StorageCache, QByteArray("opaque")).toString(),
              QStringLiteral("LocalDataItem[m_dataType.name()=StorageCache]"));
    EXPECT_EQ(LocalDataItem().toString(), QStringLiteral("LocalDataItem[m_dataType.name()=Undefined]"));
    LocalDataItem item;
    item.setTextMessagesReadTimestamps({{7, 1000}, {3, 2000}});
    EXPECT_EQ(item.toString(),
              QStringLiteral("LocalDataItem[m_dataType.name()=TextMessagesReadTimestamps, textMessageIds={3, 7}, "
                             "readTimestamps={2000, 1000}]"));
    // Printing the first two items must not try to read them as timestamps, because that would log
    // a wrong data type.
    EXPECT_EQ(log.count(), 0);

    // Damaged data still prints, with the one entry of the failed read.
    EXPECT_EQ(LocalDataItem(1, LocalDataItemDataType::TextMessagesReadTimestamps, kThreeIdsTwoTimes).toString(),
              QStringLiteral("LocalDataItem[m_dataType.name()=TextMessagesReadTimestamps, textMessageIds={}, "
                             "readTimestamps={}]"));
    EXPECT_EQ(log.count(QtCriticalMsg), 1);
}

} // namespace
