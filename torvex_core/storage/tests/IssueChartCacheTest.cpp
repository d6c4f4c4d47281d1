/*
 * Checks the cache that keeps issue charts by filter, with strict mocks for the message and room
 * DAOs so that unannounced queries fail. The tests first get a chart held, then either ask again,
 * write a message or overflow the cache, and judge the outcome by the size and by which DAO calls
 * were needed. The write cases are driven by a table of rows, one test for each row.
 */
#include "storage_cache/IssueChartCache.h"

#include "FakeStorageCache.h"
#include "MockRoomDao.h"
#include "MockTextMessageDao.h"
#include "RowName.h"
#include "StorageException.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using storage_cache_impl::IssueChartCache;
using testing::Return;
using testing::StrictMock;
using testing::Throw;

namespace {

TextMessage issueTestMessage(qint64 textMessageId, TextMessageType type)
{
    return TextMessage(textMessageId, 1, 1, 0, type, TextMarkupType::TextPlain, QString(), {}, 1, 2);
}

// Only the room list varies, so two of these filters differ as keys exactly when their rooms do.
IssueFilter issueTestFilter(const QList<qint64> &roomIds)
{
    return IssueFilter({1}, roomIds, {}, {}, {IssueStatus::ToDo}, {}, false);
}

IssueChart issueTestChart(qint64 textMessageId)
{
    return IssueChart({{IssueStatus::ToDo, FlatSet<qint64>({textMessageId})}}, FlatSet<qint64>({1}),
                      FlatSet<qint64>({1}), {});
}

RoomSet issueTestRooms(const QList<qint64> &roomIds)
{
    QList<Room> rooms;
    for (const qint64 roomId : roomIds)
        rooms.append(Room(roomId, RoomType::Public, QString(), RoomProperties(), 1, 2));
    return RoomSet(rooms);
}

class IssueChartCacheTest : public testing::Test
{
protected:
    // One chart held under the filter of rooms 1 and 3.
    void holdOne()
    {
        // Once this expectation is verified and cleared, another DAO query for the same filter
        // fails the test, so a later hit proves that the chart was held.
        EXPECT_CALL(dao, issueChart(issueTestFilter({1, 3}))).WillOnce(Return(issueTestChart(7)));
        EXPECT_TRUE(cache.issueChart(issueTestFilter({1, 3})) == issueTestChart(7));
        testing::Mock::VerifyAndClearExpectations(&dao);
    }

    StrictMock<MockTextMessageDao> dao;
    StrictMock<MockRoomDao> rooms;
    FakeStorageCache storageCache{nullptr, &rooms};
    IssueChartCache cache{&dao, &storageCache};
};

TEST_F(IssueChartCacheTest, AFilterWithoutRoomsStandsForEveryRoomAscending)
{
    holdOne();
    // The rooms are asked for on each request without a room list. The first answer names 3 before
    // 1, yet it must lead to the chart held under 1 and 3, as no chart query is expected at that
    // point.
    EXPECT_CALL(rooms, selectAllRooms()).Times(2).WillOnce(Return(issueTestRooms({3, 1}))).WillOnce(Return(issueTestRooms({1, 3, 4})));
    EXPECT_TRUE(cache.issueChart(issueTestFilter({})) == issueTestChart(7));
    // A room created since makes another key.
    EXPECT_CALL(dao, issueChart(issueTestFilter({1, 3, 4}))).WillOnce(Return(issueTestChart(8)));
    EXPECT_TRUE(cache.issueChart(issueTestFilter({})) == issueTestChart(8));
    // One chart under rooms 1 and 3, another under 1, 3 and 4; the older one is not dropped.
    EXPECT_EQ(cache.size(), 2);
}

struct IssueWriteRow
{
    const char *name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*write)(IssueChartCache &);
    bool clears;
};

class IssueChartWriteTest : public IssueChartCacheTest, public testing::WithParamInterface<IssueWriteRow>
{
};

TEST_P(IssueChartWriteTest, OnlyIssueMessagesEmptyTheCharts)
{
    holdOne();
    GetParam().write(cache);
    // Exactly one chart is held before the write, so the size tells cleared from untouched.
    EXPECT_EQ(cache.size(), GetParam().clears ? 0 : 1);
}

const IssueWriteRow kIssueWriteRows[] = {
    {"InsertRegular", [](IssueChartCache &cache) { cache.insert(issueTestMessage(1, TextMessageType::Regular)); }, false},
    {"InsertMeeting", [](IssueChartCache &cache) { cache.insert(issueTestMessage(1, TextMessageType::Meeting)); }, false},
    {"InsertIssue", [](IssueChartCache &cache) { cache.insert(issueTestMessage(1, TextMessageType::Issue)); }, true},
    {"EditRegular",
     [](IssueChartCache &cache) {
         // The new message is the first argument and the old one the second, so this row edits a
         // regular message into a meeting.
         cache.update(issueTestMessage(1, TextMessageType::Meeting), issueTestMessage(1, TextMessageType::Regular));
     },
     false},
    {"EditIssueToRegular",
     [](IssueChartCache &cache) {
         // The new version is no issue, but the old one was and may be part of a held chart, so
         // looking at the new type alone would miss this case.
         cache.update(issueTestMessage(1, TextMessageType::Regular), issueTestMessage(1, TextMessageType::Issue));
     },
     true},
    {"EditRegularToIssue",
     [](IssueChartCache &cache) {
         // The reverse case, where looking at the old type alone would miss the new issue.
         cache.update(issueTestMessage(1, TextMessageType::Issue), issueTestMessage(1, TextMessageType::Regular));
     },
     true},
    {"DeleteRegular", [](IssueChartCache &cache) { cache.remove(issueTestMessage(1, TextMessageType::Regular)); }, false},
    {"DeleteIssue", [](IssueChartCache &cache) { cache.remove(issueTestMessage(1, TextMessageType::Issue)); }, true},
};

INSTANTIATE_TEST_SUITE_P(Writes, IssueChartWriteTest, testing::ValuesIn(kIssueWriteRows),
                         rowName<IssueWriteRow>);

TEST_F(IssueChartCacheTest, AFailedQueryHoldsNothingAndFiltersStayWithinTheBound)
{
    // The throw comes first and the chart second: the failure must leave no entry, so that the
    // second request queries again.
    EXPECT_CALL(dao, issueChart(issueTestFilter({9})))
        .WillOnce(Throw(StorageException(QStringLiteral("here"), QStringLiteral("failed"))))
        .WillOnce(Return(issueTestChart(9)));
    EXPECT_THROW(cache.issueChart(issueTestFilter({9})), StorageException);
    EXPECT_EQ(cache.size(), 0);
    EXPECT_TRUE(cache.issueChart(issueTestFilter({9})) == issueTestChart(9));
    // Being newer, this expectation is tried before the one above. Rooms 100 to 399 give 300
    // distinct filters, and each must miss.
    EXPECT_CALL(dao, issueChart(testing::_)).Times(300).WillRepeatedly(Return(IssueChart()));
    for (qint64 roomId = 100; roomId < 400; ++roomId)
        cache.issueChart(issueTestFilter({roomId}));
    // With the chart of room 9, 301 filters were asked for, so the comparison works only while the
    // bound is no higher than that.
    EXPECT_EQ(cache.size(), IssueChartCache::kDefaultMaxFilters);
}

} // namespace
