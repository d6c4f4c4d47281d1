/*
 * Checks the chart that holds, for one room, the top-level message ids, the reply ids filed under
 * their parents and the creation time of each message. The modifier tests start from a small fixed
 * chart, apply an insert, update or delete built by chartMessage, and inspect the three
 * collections. The remaining tests cover the stored form: they round-trip charts or assemble
 * ArgList items by hand to see how unsorted, empty and damaged input is read. Refusals and read
 * errors are checked through the captured log as well as the result.
 */
#include "discussion_charts/DiscussionChart.h"
#include "discussion_charts/DiscussionChartSerializer.h"

#include "LogCapture.h"
#include "serialization/ArgList.h"
#include "text_messages/TextMessage.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 roomId = 77;

// A parentId of 0 makes the message top-level; another value names the message it replies to. The
// one time argument fills both time parameters, and inRoomId differs from the chart's room just
// for the refusal cases.
TextMessage chartMessage(qint64 id, qint64 parentId, qint64 createdUtcMillis, qint64 inRoomId = roomId)
{
    return TextMessage(id, 1, inRoomId, parentId, TextMessageType::Regular, TextMarkupType::TextPlain,
                       QStringLiteral("t"), TextMessageProperties(), createdUtcMillis, createdUtcMillis);
}

// Top-level 10 with reply 11, top-level 20 without replies.
DiscussionChart chartWithOneDiscussion()
{
    return DiscussionChart(roomId, FlatSet<qint64>(QList<qint64>{10, 20}),
                           {{10, FlatSet<qint64>(QList<qint64>{11})}}, {{10, 100}, {11, 110}, {20, 200}});
}

TEST(DiscussionChartTest, InsertingReplyFilesItUnderItsParent)
{
    DiscussionChart chart = chartWithOneDiscussion();
    chart.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(chartMessage(12, 10, 120));
    EXPECT_EQ(chart.topLevelTextMessageIds().values(), (QList<qint64>{10, 20}));
    EXPECT_EQ(chart.childTextMessageIds(10).values(), (QList<qint64>{11, 12}));
    EXPECT_EQ(chart.textMessageCreatedUtcMillis().value(12), 120);
}

TEST(DiscussionChartTest, InsertingTopLevelMessageAndInsertingAgain)
{
    DiscussionChart chart = chartWithOneDiscussion();
    chart.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(chartMessage(15, 0, 150));
    const DiscussionChart once = chart;
    // The second insert of id 15 carries 151 instead of 150, which shows that a repeat overwrites
    // the stored time while both id collections stay as they were after the first.
    chart.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(chartMessage(15, 0, 151));
    EXPECT_EQ(chart.topLevelTextMessageIds().values(), (QList<qint64>{10, 15, 20}));
    EXPECT_FALSE(chart.hasChildTextMessageIds(15));
    EXPECT_EQ(chart.textMessageCreatedUtcMillis().value(15), 151);
    EXPECT_EQ(chart.topLevelTextMessageIds(), once.topLevelTextMessageIds());
    EXPECT_EQ(chart.childTextMessageIdsMap(), once.childTextMessageIdsMap());
}

TEST(DiscussionChartTest, UpdatingTopLevelIntoDiscussionKeepsItTopLevel)
{
    DiscussionChart chart = chartWithOneDiscussion();
    chart.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(chartMessage(20, 10, 200));
    // Giving message 20 the parent 10 files it as a reply without taking it out of the top-level
    // set, so the id is afterwards in both places. Code that walks the chart cannot assume the two
    // sets are disjoint.
    EXPECT_TRUE(chart.topLevelTextMessageIds().contains(20));
    EXPECT_EQ(chart.childTextMessageIds(10).values(), (QList<qint64>{11, 20}));
}

TEST(DiscussionChartTest, DeletingLastReplyDropsTheDiscussionEntry)
{
    DiscussionChart chart = chartWithOneDiscussion();
    chart.onTextMessageDeleted_usedByDiscussionChartCacheOnly(chartMessage(11, 10, 110));
    // Id 11 was the sole reply, so the map entry for 10 goes away rather than staying with an
    // empty set. Asking for the replies of an id without an entry yields an empty set.
    EXPECT_FALSE(chart.hasChildTextMessageIds(10));
    EXPECT_TRUE(chart.childTextMessageIds(10).isEmpty());
    EXPECT_EQ(chart.topLevelTextMessageIds().values(), (QList<qint64>{10, 20}));
    EXPECT_FALSE(chart.textMessageCreatedUtcMillis().contains(11));
}

TEST(DiscussionChartTest, DeletingReplyOfParentWithoutEntryAndDeletingTopLevel)
{
    DiscussionChart chart = chartWithOneDiscussion();
    chart.onTextMessageDeleted_usedByDiscussionChartCacheOnly(chartMessage(31, 30, 0));
    // Deleting a reply whose parent 30 is unknown must not leave an empty entry behind for 30.
    EXPECT_FALSE(chart.hasChildTextMessageIds(30));
    chart.onTextMessageDeleted_usedByDiscussionChartCacheOnly(chartMessage(10, 0, 100));
    EXPECT_EQ(chart.topLevelTextMessageIds().values(), (QList<qint64>{20}));
    // Replies stay filed under a deleted top-level message until each of them is deleted.
    EXPECT_EQ(chart.childTextMessageIds(10).values(), (QList<qint64>{11}));
}

// One situation in which both modifiers must refuse: the starting chart, the room id put into the
// messages, and the text expected from each refused call.
struct RefusedCase
{
    const char *name;
    DiscussionChart chart;
    qint64 messageRoomId;
    const char *logText;
};

class DiscussionChartRefusedTest : public testing::TestWithParam<RefusedCase>
{
};

TEST_P(DiscussionChartRefusedTest, ModifiersChangeNothingAndLogOnce)
{
    LogCapture log;
    DiscussionChart chart = GetParam().chart;
    chart.onTextMessageInsertedOrUpdated_usedByDiscussionChartCacheOnly(chartMessage(40, 0, 1, GetParam().messageRoomId));
    // Id 10 exists in the sample chart and id 40 does not, so either call would alter that chart
    // if the room check let it through. Each call logs once, which is why the same text is
    // expected twice.
    chart.onTextMessageDeleted_usedByDiscussionChartCacheOnly(chartMessage(10, 0, 1, GetParam().messageRoomId));
    EXPECT_EQ(chart, GetParam().chart);
    EXPECT_EQ(log.texts(QtCriticalMsg),
              (QStringList{QString::fromLatin1(GetParam().logText), QString::fromLatin1(GetParam().logText)}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DiscussionChartRefusedTest,
    testing::Values(RefusedCase{"NullChart", DiscussionChart(), 0,
                                "The modifier method cannot be called on a null DiscussionChart."},
                    RefusedCase{"ForeignRoom", chartWithOneDiscussion(), roomId + 1, "Wrong roomId"}),
    rowName<RefusedCase>);

TEST(DiscussionChartTest, NullChartIsZeroBytesWithoutLog)
{
    LogCapture log;
    EXPECT_TRUE(DiscussionChart().toByteArray().isEmpty());
    EXPECT_TRUE(DiscussionChart::fromByteArray(QByteArray()).isNull());
    EXPECT_TRUE(log.texts().isEmpty());
}

TEST(DiscussionChartTest, RoundTripsAndWritesEmptyChildItemWithoutDiscussions)
{
    const DiscussionChart chart = chartWithOneDiscussion();
    EXPECT_EQ(DiscussionChart::fromByteArray(chart.toByteArray()), chart);

    const DiscussionChart flat(5, FlatSet<qint64>(QList<qint64>{1}), {}, {{1, 9}});
    ArgList args;
    ASSERT_TRUE(ArgList::fromByteArray(flat.toByteArray(), &args));
    // Starting with a non-empty value proves that getByteArray really stored an empty item, since
    // an untouched variable would still hold "x". Index 2 is the child map, after the room id and
    // the top-level ids.
    QByteArray childBytes("x");
    ASSERT_TRUE(args.getByteArray(2, &childBytes));
    EXPECT_TRUE(childBytes.isEmpty());
    const DiscussionChart read = DiscussionChart::fromByteArray(flat.toByteArray());
    EXPECT_FALSE(read.isNull());
    EXPECT_TRUE(read.childTextMessageIdsMap().isEmpty());
    EXPECT_EQ(read, flat);
}

TEST(DiscussionChartTest, StoredIdsAreSortedAndDistinct)
{
    // The child map is stored as a flat run of parent id, reply id vector, parent id, and so on.
    // Here parent 5 has the replies 8, 6, 8, which are read as 6, 8; the empty last item is
    // accepted as a map without times.
    ArgList children;
    children.addInt64(5);
    children.addInt64Vector({8, 6, 8});
    ArgList args;
    args.addInt64(roomId);
    args.addInt64Vector({5, 3, 5});
    args.addByteArray(children.toByteArray());
    args.addByteArray(QByteArray());
    const DiscussionChart read = DiscussionChart::fromByteArray(args.toByteArray());
    EXPECT_EQ(read.topLevelTextMessageIds().values(), (QList<qint64>{3, 5}));
    EXPECT_EQ(read.childTextMessageIds(5).values(), (QList<qint64>{6, 8}));
}

TEST(DiscussionChartTest, DamagedSecondItemGivesNullChartAndOneCriticalEntry)
{
    ArgList args;
    args.addInt64(roomId);
    // A single Int64 stands where an Int64 vector is expected, so reading fails on the item's
    // type.
    args.addInt64(3);
    args.addByteArray(QByteArray());
    args.addByteArray(QByteArray());
    LogCapture log;
    EXPECT_TRUE(DiscussionChart::fromByteArray(args.toByteArray()).isNull());
    EXPECT_EQ(log.texts(QtCriticalMsg).size(), 1);
}

TEST(DiscussionChartTest, CutOffChildMapGivesNullChartAndTheNestedError)
{
    ArgList children;
    // Parent id 5 has no reply vector after it. The nested reader reports this, and the outer one
    // returns a null chart without adding a second critical entry.
    children.addInt64(5);
    ArgList args;
    args.addInt64(roomId);
    args.addInt64Vector({5});
    args.addByteArray(children.toByteArray());
    args.addByteArray(QByteArray());
    LogCapture log;
    EXPECT_TRUE(DiscussionChart::fromByteArray(args.toByteArray()).isNull());
    EXPECT_EQ(log.texts(QtCriticalMsg).size(), 1);
}

TEST(DiscussionChartTest, MapReadersLeaveOutputAloneOnFailure)
{
    DiscussionChart::TextMessageCreatedUtcMillis created{{1, 2}};
    ArgList cutOff;
    cutOff.addInt64(4);
    LogCapture log;
    EXPECT_FALSE(DiscussionChartSerializer::fromByteArray(cutOff.toByteArray(), &created));
    EXPECT_EQ(created, (DiscussionChart::TextMessageCreatedUtcMillis{{1, 2}}));
    cutOff.addInt64(40);
    cutOff.addInt64(3);
    cutOff.addInt64(30);
    // The items now read as the pairs 4:40, 3:30, 4:41. The later pair for 4 wins, giving {3:30,
    // 4:41}, and the old entry 1:2 is gone because a successful read replaces the output instead
    // of merging into it.
    cutOff.addInt64(4);
    cutOff.addInt64(41);
    EXPECT_TRUE(DiscussionChartSerializer::fromByteArray(cutOff.toByteArray(), &created));
    EXPECT_EQ(created, (DiscussionChart::TextMessageCreatedUtcMillis{{3, 30}, {4, 41}}));
    EXPECT_EQ(log.texts(QtCriticalMsg).size(), 1);
}

} // namespace
