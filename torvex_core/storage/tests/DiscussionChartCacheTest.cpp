/*
 * Drives the chart cache through reads, message writes, clearing and byte round trips, with a
 * strict mock standing in for the database. A test first primes rooms through load(), which allows
 * one dao call per room and then drops that expectation. From then on a dao call nobody announced
 * fails the test, so a later read that succeeds was answered from the cache. Expected charts are
 * rebuilt from plain message lists and compared with the held ones as bytes.
 */
#include "storage_cache/DiscussionChartCache.h"

#include "LogCapture.h"
#include "MockTextMessageDao.h"
#include "RowName.h"
#include "StorageException.h"
#include "discussion_charts/DiscussionChartSerializer.h"
#include "serialization/ArgList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using storage_cache_impl::DiscussionChartCache;
using testing::Return;
using testing::StrictMock;
using testing::Throw;

namespace {

// The last but one argument is derived from the id, so two messages built with the same id in
// different rooms both carry the same value, 200 for id 2. That lets a moved message be compared
// with a freshly built one.
TextMessage chartTestMessage(qint64 textMessageId, qint64 roomId, qint64 parentTextMessageId = 0)
{
    return TextMessage(textMessageId, 1, roomId, parentTextMessageId, TextMessageType::Regular,
                       TextMarkupType::TextPlain, QString(), {}, 100 * textMessageId, 2);
}

// Charts compare by their byte form: Qt's list comparison hands memcmp a null pointer when an emptied set meets
// one that never held anything, which the sanitizer stops at.
QByteArray chartBytes(const DiscussionChart &chart)
{
    return DiscussionChartSerializer::toByteArray(chart);
}

// The chart the database would build from the messages.
DiscussionChart chartTestChart(qint64 roomId, const QList<TextMessage> &messages)
{
    FlatSet<qint64> topLevel;
    DiscussionChart::ChildTextMessageIds children;
    DiscussionChart::TextMessageCreatedUtcMillis created;
    for (const TextMessage &textMessage : messages) {
        // A reply is filed only under its parent, whether or not that parent is in the list.
        // Message 1 and reply 2 to it give top level {1} and children 1 -> {2}, while the created
        // times hold both ids.
        if (textMessage.isInDiscussion())
            children[textMessage.parentTextMessageId()].insert(textMessage.textMessageId());
        else
            topLevel.insert(textMessage.textMessageId());
        created.insert(textMessage.textMessageId(), textMessage.createdUtcMillis());
    }
    return DiscussionChart(roomId, topLevel, children, created);
}

class DiscussionChartCacheTest : public testing::Test
{
protected:
    // Leaves the room held in the cache. Call it only for a room that is not held yet: a held one
    // would be answered without the dao, and the expected single call would be reported as
    // missing.
    void load(qint64 roomId, const QList<TextMessage> &messages)
    {
        EXPECT_CALL(dao, discussionChartByRoomId(roomId)).WillOnce(Return(chartTestChart(roomId, messages)));
        EXPECT_EQ(chartBytes(cache.discussionChartByRoomId(roomId)), chartBytes(chartTestChart(roomId, messages)));
        testing::Mock::VerifyAndClearExpectations(&dao);
    }

    StrictMock<MockTextMessageDao> dao;
    // Takes a pointer to dao, so dao has to stay declared first: it is then built before the cache
    // and destroyed after it.
    DiscussionChartCache cache{&dao};
};

TEST_F(DiscussionChartCacheTest, AnEmptyRoomIsHeldAsAnEmptyChartAndAFailedLoadHoldsNothing)
{
    // The two actions run in order, one per call, and a third call would fail. The read after the
    // exception therefore has to ask the dao again, and the last read has to come from the cache
    // although the chart is empty.
    EXPECT_CALL(dao, discussionChartByRoomId(3))
        .WillOnce(Throw(StorageException(QStringLiteral("here"), QStringLiteral("failed"))))
        .WillOnce(Return(DiscussionChart(3, {}, {}, {})));
    EXPECT_THROW(cache.discussionChartByRoomId(3), StorageException);
    EXPECT_EQ(cache.size(), 0);
    EXPECT_FALSE(cache.discussionChartByRoomId(3).isNull());
    EXPECT_EQ(chartBytes(cache.discussionChartByRoomId(3)), chartBytes(DiscussionChart(3, {}, {}, {})));
}

TEST_F(DiscussionChartCacheTest, WritesChangeHeldChartsOnly)
{
    load(1, {chartTestMessage(1, 1)});
    load(2, {});
    LogCapture log;
    // A reply to 1, then a move of the reply to room 2, then into room 3 (not held), then its deletion.
    cache.insert(chartTestMessage(2, 1, 1));
    EXPECT_EQ(chartBytes(cache.discussionChartByRoomId(1)), chartBytes(chartTestChart(1, {chartTestMessage(1, 1), chartTestMessage(2, 1, 1)})));
    // The new state comes first and the old one second. The old one names the room and parent to
    // take the message from: here it leaves the replies of 1 in room 1 and becomes top level in
    // room 2.
    cache.update(chartTestMessage(2, 2), chartTestMessage(2, 1, 1));
    EXPECT_EQ(chartBytes(cache.discussionChartByRoomId(1)), chartBytes(chartTestChart(1, {chartTestMessage(1, 1)})));
    EXPECT_EQ(chartBytes(cache.discussionChartByRoomId(2)), chartBytes(chartTestChart(2, {chartTestMessage(2, 2)})));
    // Room 3 is not held, so the message only leaves room 2. Neither this nor the insert below may
    // load room 3 or create a chart for it, which is why the size stays 2.
    cache.update(chartTestMessage(2, 3), chartTestMessage(2, 2));
    cache.insert(chartTestMessage(4, 3));
    EXPECT_EQ(chartBytes(cache.discussionChartByRoomId(2)), chartBytes(chartTestChart(2, {})));
    EXPECT_EQ(cache.size(), 2);
    cache.insert(chartTestMessage(5, 2, 6));
    cache.remove(chartTestMessage(5, 2, 6));
    // Parent 6 had one reply. Removing it must drop the key as well, since a leftover 6 -> {}
    // would make the map differ from an empty one.
    EXPECT_EQ(cache.discussionChartByRoomId(2).childTextMessageIdsMap(), DiscussionChart::ChildTextMessageIds());
    EXPECT_EQ(log.count(), 0) << log.texts().join('\n').toStdString();
    cache.clear();
    // Loading room 1 again passes only if clear() really forgot it, because load() insists on a
    // dao call.
    load(1, {});
}

TEST_F(DiscussionChartCacheTest, TheByteFormRestoresEveryChart)
{
    load(1, {chartTestMessage(1, 1), chartTestMessage(2, 1, 1)});
    load(7, {});
    // Shares the strict dao, which expects no calls now, so the charts read below can only come
    // from the restored bytes.
    DiscussionChartCache restored(&dao);
    ASSERT_TRUE(restored.fromByteArray(cache.toByteArray()));
    EXPECT_EQ(restored.size(), 2);
    EXPECT_EQ(chartBytes(restored.discussionChartByRoomId(1)), chartBytes(cache.discussionChartByRoomId(1)));
    EXPECT_EQ(chartBytes(restored.discussionChartByRoomId(7)), chartBytes(DiscussionChart(7, {}, {}, {})));
    // An empty array is accepted and replaces the two held charts with none, unlike the malformed
    // arrays further down, which are refused.
    ASSERT_TRUE(restored.fromByteArray(QByteArray()));
    EXPECT_EQ(restored.size(), 0);
}

struct ChartBytesRow
{
    const char *name;
    // A function instead of a ready array, so the bytes are built when the test runs and not
    // during static initialisation.
    QByteArray (*bytes)();
};

class DiscussionChartBadBytesTest : public DiscussionChartCacheTest, public testing::WithParamInterface<ChartBytesRow>
{
};

// One room is held beforehand, so a refused array that had cleared or partly overwritten the cache
// would show up in the bytes or in the size.
TEST_P(DiscussionChartBadBytesTest, LeaveTheCacheAsItWas)
{
    load(1, {chartTestMessage(1, 1)});
    const QByteArray before = cache.toByteArray();
    LogCapture log;
    EXPECT_FALSE(cache.fromByteArray(GetParam().bytes()));
    EXPECT_EQ(cache.toByteArray(), before);
    EXPECT_EQ(cache.size(), 1);
}

// The list alternates room id and chart bytes, so the third item is an id without a chart. The
// pair before it is well formed: storing pairs while still reading would leave room 4 behind.
QByteArray chartBytesOddItems()
{
    ArgList list;
    list.addInt64(4);
    list.addByteArray(DiscussionChartSerializer::toByteArray(DiscussionChart(4, {}, {}, {})));
    list.addInt64(5);
    return list.toByteArray();
}

QByteArray chartBytesNullChart()
{
    ArgList list;
    list.addInt64(4);
    list.addByteArray(QByteArray());
    return list.toByteArray();
}

// The key says room 4 while the chart itself says room 5.
QByteArray chartBytesChartOfAnotherRoom()
{
    ArgList list;
    list.addInt64(4);
    list.addByteArray(DiscussionChartSerializer::toByteArray(DiscussionChart(5, {}, {}, {})));
    return list.toByteArray();
}

const ChartBytesRow kChartBytesRows[] = {
    {"OddItemCount", chartBytesOddItems},
    {"NullChart", chartBytesNullChart},
    {"ChartOfAnotherRoom", chartBytesChartOfAnotherRoom},
};

INSTANTIATE_TEST_SUITE_P(Bytes, DiscussionChartBadBytesTest, testing::ValuesIn(kChartBytesRows),
                         rowName<ChartBytesRow>);

} // namespace
