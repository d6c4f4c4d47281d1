/*
 * Exercises the layer control that one receiving session applies to incoming video streams. Frames
 * from two senders go into a manager, which either hands back a numbered event or withholds the
 * frame, and confirmations flow back in to free pending events and feed the delay measurement. The
 * tests then read the pending count and the stream records. Time moves only by hand, so the clock
 * has to be set before the send or confirmation it should affect. Most checks come in pairs, one
 * millisecond before a limit and exactly on it.
 */
#include "FakeServerServices.h"
#include "ServerTestClock.h"

#include "green_timer/GreenTimer.h"
#include "messages/relay/SvcVideoFrameEventConfirmationCommand.h"
#include "messages/svc_video/SvcVideoFrameEvent.h"
#include "serialization/ArgList.h"
#include "svc_video/SvcVideoQualityManager.h"
#include "values/SvcVideoFrame.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using client_server_protocol::SvcVideoFrameEvent;
using client_server_protocol::SvcVideoFrameEventConfirmationCommand;

// Layer sizes double with the index: 160x90, 320x180, 640x360, then 1280x720 for a fourth layer.
// Payloads are "aaaa", "bbbb" and so on, so a dropped or swapped layer shows up in a comparison. A
// count of zero gives an empty layer list while the frame size stays 1280x720.
SvcVideoFrame frameWithLayers(int layerCount, qint32 sequenceNumber = 7)
{
    QList<SvcVideoFrame::Layer> layers;
    for (int index = 0; index < layerCount; ++index)
        layers.append({QSize(160 << index, 90 << index), 100 + index, QByteArray(4, char('a' + index))});
    return SvcVideoFrame(sequenceNumber, sequenceNumber % 2 == 1, layers, QSize(1280, 720));
}

// The command is built from an argument list, so the order in which the two integers are added has
// to match the order fromArgs reads: event id first, then the client's receive time.
SvcVideoFrameEventConfirmationCommand confirmation(qint64 eventId, qint64 clientUtcMillis)
{
    ArgList args;
    args.addInt64(eventId);
    args.addInt64(clientUtcMillis);
    return SvcVideoFrameEventConfirmationCommand::fromArgs(args);
}

// One receiving session's manager, two senders (users 21 and 22) and the hand-driven clock.
class SvcVideoFixture
{
public:
    // A withheld frame leaves the event untouched, so callers recognise it by isNull() on the
    // returned value.
    SvcVideoFrameEvent send(const UserSessionView &sender, int layerCount)
    {
        SvcVideoFrameEvent event;
        manager.createSvcVideoFrameEvent(sender, frameWithLayers(layerCount), &event);
        return event;
    }
    void confirm(qint64 eventId, qint64 clientUtcMillis)
    {
        manager.onSvcVideoFrameEventConfirmation(confirmation(eventId, clientUtcMillis));
    }
    // Sends a frame of the sender and confirms it at once, received at the given client time.
    void sendAndConfirm(const UserSessionView &sender, int layerCount, qint64 clientUtcMillis)
    {
        confirm(send(sender, layerCount).svcVideoFrameEventId(), clientUtcMillis);
    }
    // The layer count of each stream record in list order.
    QList<int> layerCounts() const
    {
        QList<int> counts;
        for (const SvcVideoStreamState &stream : manager.streamStates())
            counts.append(stream.layerCount());
        return counts;
    }
    // Looks the timer up among the manager's child objects, so it depends on the manager owning a
    // GreenTimer; without one, findChild returns null and this call would dereference it.
    bool isSweepRunning() const { return manager.findChild<GreenTimer *>()->isActive(); }

    // Declared before the manager so that it already governs time when the manager is built and
    // its stopwatch starts. Members are destroyed in reverse order, so it also outlives the
    // manager.
    ServerTestClock clock;
    SvcVideoQualityManager manager;
    const UserSessionView first{21, FakeServerServices::sessionIdOf("S1"), ClientType::Windows, {}, {}, {}, false};
    const UserSessionView second{22, FakeServerServices::sessionIdOf("S2"), ClientType::Android, {}, {}, {}, false};
};


// The id counter belongs to the manager and is shared by its senders: ids 1, 2 and 3 go to first,
// second and first again, while a second manager begins at 1. Sequence number 9 is odd, hence the
// true flag in the expected frame, and the fourth layer is cut.
TEST(SvcVideoQualityManagerTest, EventIdsCountFromOnePerReceiverAndTheFrameKeepsItsFirstThreeLayers)
{
    SvcVideoFixture fixture;
    const SvcVideoFrame frame = frameWithLayers(4, 9);
    SvcVideoFrameEvent event;
    fixture.manager.createSvcVideoFrameEvent(fixture.first, frame, &event);
    ASSERT_FALSE(event.isNull());
    EXPECT_EQ(event.svcVideoFrameEventId(), 1);
    EXPECT_EQ(event.senderUserId(), 21);
    EXPECT_EQ(event.svcVideoFrame(), SvcVideoFrame(9, true, frame.layers().first(3), QSize(1280, 720)));

    EXPECT_EQ(fixture.send(fixture.second, 2).svcVideoFrameEventId(), 2);
    EXPECT_EQ(fixture.send(fixture.first, 3).svcVideoFrameEventId(), 3);
    SvcVideoQualityManager otherReceiver;
    SvcVideoFrameEvent otherEvent;
    otherReceiver.createSvcVideoFrameEvent(fixture.first, frame, &otherEvent);
    EXPECT_EQ(otherEvent.svcVideoFrameEventId(), 1);
}

// One layer is the floor of a stream record, so an empty frame is recorded as 1 and not 0. The
// frame itself still goes out as it came.
TEST(SvcVideoQualityManagerTest, AFrameWithoutLayersSetsOneLayerAndIsForwardedEmpty)
{
    SvcVideoFixture fixture;
    const SvcVideoFrameEvent event = fixture.send(fixture.first, 0);
    ASSERT_FALSE(event.isNull());
    EXPECT_TRUE(event.svcVideoFrame().layers().isEmpty());
    EXPECT_EQ(fixture.layerCounts(), QList<int>{1});
}

TEST(SvcVideoQualityManagerTest, FortyUnconfirmedEventsWithholdFramesAndLowerEvery2500MillisDownToOne)
{
    SvcVideoFixture fixture;
    // The limit of 40 counts both senders together, 20 events each here. Index 0 belongs to the
    // first sender, which makes its record the first in the list.
    for (int index = 0; index < 40; ++index)
        ASSERT_FALSE(fixture.send(index % 2 ? fixture.second : fixture.first, 3).isNull()) << index;

    struct Step
    {
        qint64 time;
        QList<int> layerCounts;
    };
    // The lowering stopwatch started with the manager; withheld frames in between lower nothing.
    for (const Step &step : {Step{0, {3, 3}}, Step{2499, {3, 3}}, Step{2500, {2, 3}}, Step{3000, {2, 3}},
                             Step{4999, {2, 3}}, Step{5000, {2, 2}}, Step{7500, {1, 2}}, Step{9999, {1, 2}}}) {
        // Each lowering restarts the 2500 ms wait and takes one layer from one record. At 2500
        // both have 3, so the first in the list drops; at 5000 the second has the most; at 7500
        // they tie at 2 and the first drops again. The steps end at 9999 because the 40 events,
        // sent at 0, expire after 10,000 ms.
        fixture.clock.setTime(step.time);
        EXPECT_TRUE(fixture.send(fixture.first, 3).isNull()) << step.time;
        EXPECT_TRUE(fixture.send(fixture.second, 3).isNull()) << step.time;
        EXPECT_EQ(fixture.layerCounts(), step.layerCounts) << step.time;
    }
    // The 16 withheld sends, two in each of eight steps, added no pending entries.
    EXPECT_EQ(fixture.manager.pendingEventCount(), 40);
}

TEST(SvcVideoQualityManagerTest, WithMostLayersLoweredFirstAndTheFirstInTheListOnATie)
{
    SvcVideoFixture fixture;
    fixture.send(fixture.first, 3);
    fixture.send(fixture.second, 2);
    // Brings the pending total to exactly 40: one three-layer frame, one two-layer frame and these
    // 38.
    for (int index = 0; index < 38; ++index)
        fixture.send(fixture.first, 3);
    fixture.clock.setTime(3000);
    // The withheld frame is the second sender's, yet the first sender loses a layer because its
    // record holds 3 against 2. The next wait counts from this lowering at 3000, so it ends at
    // 5500.
    EXPECT_TRUE(fixture.send(fixture.second, 3).isNull());
    EXPECT_EQ(fixture.layerCounts(), (QList<int>{2, 2}));
    fixture.clock.setTime(5499);
    fixture.send(fixture.second, 3);
    EXPECT_EQ(fixture.layerCounts(), (QList<int>{2, 2}));
    fixture.clock.setTime(5500);
    fixture.send(fixture.second, 3);
    EXPECT_EQ(fixture.layerCounts(), (QList<int>{1, 2}));
}

TEST(SvcVideoQualityManagerTest, UnconfirmedEventsExpireAfterTenSeconds)
{
    SvcVideoFixture fixture;
    for (int index = 0; index < 30; ++index)
        fixture.send(fixture.first, 3);
    fixture.clock.setTime(4000);
    for (int index = 0; index < 10; ++index)
        fixture.send(fixture.first, 3);
    // At exactly 10,000 ms the first 30 events still count, so the total is 40 and the frame is
    // withheld. One millisecond later they are gone, leaving the 10 from 4000 plus the new one:
    // 11. The new id is 41 because the withheld frame used up no id.
    fixture.clock.setTime(10'000);
    EXPECT_TRUE(fixture.send(fixture.first, 3).isNull());
    fixture.clock.setTime(10'001);
    const SvcVideoFrameEvent event = fixture.send(fixture.first, 3);
    ASSERT_FALSE(event.isNull());
    EXPECT_EQ(event.svcVideoFrameEventId(), 41);
    EXPECT_EQ(fixture.manager.pendingEventCount(), 11);
    // A confirmation of an expired event finds nothing to free.
    fixture.confirm(1, ServerTestClock::UtcStart);
    EXPECT_EQ(fixture.manager.pendingEventCount(), 11);
}

TEST(SvcVideoQualityManagerTest, AOneLayerFrameHoldsTheStreamAtOneLayerUntilARaise)
{
    SvcVideoFixture fixture;
    fixture.sendAndConfirm(fixture.first, 1, ServerTestClock::UtcStart);
    // A gap of exactly 10,000 ms still counts as active, so the record keeps its single layer. The
    // sends at 10,000 and 30,000 bridge the 20,000 ms between raises; without them the sender
    // would get a fresh record.
    fixture.clock.setTime(10'000);
    EXPECT_EQ(fixture.send(fixture.first, 3).svcVideoFrame().layers().size(), 1);
    fixture.clock.setTime(19'999);
    fixture.sendAndConfirm(fixture.first, 3, fixture.clock.utcNow());
    EXPECT_EQ(fixture.layerCounts(), QList<int>{1});
    fixture.clock.setTime(20'000);
    // The raise comes with the confirmation, so the first frame to carry two layers is the one
    // after it. The next raise is due 20,000 ms later, at 40,000.
    fixture.sendAndConfirm(fixture.first, 3, fixture.clock.utcNow());
    EXPECT_EQ(fixture.layerCounts(), QList<int>{2});
    EXPECT_EQ(fixture.send(fixture.first, 3).svcVideoFrame().layers().size(), 2);
    fixture.clock.setTime(30'000);
    fixture.send(fixture.first, 3);
    fixture.clock.setTime(39'999);
    fixture.sendAndConfirm(fixture.first, 3, fixture.clock.utcNow());
    EXPECT_EQ(fixture.layerCounts(), QList<int>{2});
    fixture.clock.setTime(40'000);
    fixture.sendAndConfirm(fixture.first, 3, fixture.clock.utcNow());
    EXPECT_EQ(fixture.layerCounts(), QList<int>{3});
}

TEST(SvcVideoQualityManagerTest, AWithheldFramePostponesTheNextRaiseByTwentySeconds)
{
    SvcVideoFixture fixture;
    for (int index = 0; index < 40; ++index)
        fixture.send(fixture.first, 1);
    // Without the withheld frame a raise would be possible at 20,000; it moves that to 5000 +
    // 20,000 = 25,000. Confirming all 40 events afterwards frees the slots, so later frames pass
    // and cannot postpone the raise again.
    fixture.clock.setTime(5000);
    EXPECT_TRUE(fixture.send(fixture.first, 3).isNull());
    for (qint64 eventId = 1; eventId <= 40; ++eventId)
        fixture.confirm(eventId, fixture.clock.utcNow());
    // Frames keep the stream active in between.
    for (const qint64 time : {12'000, 19'000}) {
        fixture.clock.setTime(time);
        fixture.send(fixture.first, 3);
    }
    fixture.clock.setTime(24'999);
    fixture.sendAndConfirm(fixture.first, 3, fixture.clock.utcNow());
    EXPECT_EQ(fixture.layerCounts(), QList<int>{1});
    fixture.clock.setTime(25'000);
    fixture.sendAndConfirm(fixture.first, 3, fixture.clock.utcNow());
    EXPECT_EQ(fixture.layerCounts(), QList<int>{2});
}

// One run of the full window: server time between sends, client time between receipts, a wall
// clock jump applied just before the 32nd frame, and the growth and layer counts expected after
// it.
struct DelayGrowthRow
{
    const char *name;
    qint64 sentStepMillis;
    qint64 receivedStepMillis;
    qint64 utcStepBeforeLastSample;
    double initialGrowth;
    QList<int> layerCountsAfterWindow;
};

class SvcDelayGrowthTest : public testing::TestWithParam<DelayGrowthRow>
{
};

// 32 frames of the first sender, each confirmed at once, starting 3000 ms after the manager (so a lowering
// is allowed); the second sender's record at 2 layers shows which record a congestion lowers.
TEST_P(SvcDelayGrowthTest, TheFullWindowSetsTheGrowthThatDecidesALowering)
{
    const DelayGrowthRow &row = GetParam();
    SvcVideoFixture fixture;
    fixture.clock.setTime(3000);
    // Sent first, so this sender's record is at index 0 and the measured stream is at index 1. Its
    // event stays unconfirmed, but at most two events are ever pending, so a lowering here can
    // only come from the delay growth.
    fixture.send(fixture.second, 2);
    qint64 received = ServerTestClock::UtcStart;
    for (int index = 0; index < 32; ++index) {
        if (index == 31)
            fixture.clock.stepUtc(row.utcStepBeforeLastSample);
        fixture.sendAndConfirm(fixture.first, 3, received);
        // Until the 32nd sample fills the window, the growth stays 0 and nothing is lowered,
        // however stretched the intervals are.
        if (index < 31) {
            EXPECT_EQ(fixture.manager.streamStates().at(1).delayGrowth(), 0) << index;
            EXPECT_EQ(fixture.layerCounts(), (QList<int>{2, 3})) << index;
        }
        fixture.clock.advance(row.sentStepMillis);
        received += row.receivedStepMillis;
    }
    EXPECT_DOUBLE_EQ(fixture.manager.streamStates().at(1).delayGrowth(), row.initialGrowth);
    EXPECT_EQ(fixture.layerCounts(), row.layerCountsAfterWindow);
}

// Growth is the received span over the sent span, minus one, across 31 intervals: 341 / 310 - 1 =
// 0.1, and 3317 / 3100 - 1 = 0.07. A sent span of zero or less gives 0 instead: the fourth row
// spans 0 ms, and in the last the jump turns 310 into -690.
INSTANTIATE_TEST_SUITE_P(
    Rows, SvcDelayGrowthTest,
    testing::Values(DelayGrowthRow{"StretchedByATenthLowersTheRecordWithMostLayers", 10, 11, 0, 0.1, {2, 2}},
                    DelayGrowthRow{"SteadyIntervalsLowerNothing", 10, 10, 0, 0, {2, 3}},
                    DelayGrowthRow{"StretchedByLessThanTheThresholdLowersNothing", 100, 107, 0, 0.07, {2, 3}},
                    DelayGrowthRow{"AllSentInOneMillisecondGivesNoGrowth", 0, 5, 0, 0, {2, 3}},
                    DelayGrowthRow{"AWallClockSteppedBackGivesNoGrowth", 10, 20, -1000, 0, {2, 3}}),
    rowName<DelayGrowthRow>);

TEST(SvcVideoQualityManagerTest, EachLaterSampleSmoothsTheGrowthAndTheWindowSlides)
{
    SvcVideoFixture fixture;
    fixture.clock.setTime(1000);
    qint64 received = ServerTestClock::UtcStart;
    for (int index = 0; index < 32; ++index) {
        fixture.sendAndConfirm(fixture.first, 3, received);
        fixture.clock.advance(10);
        received += 11;
    }
    // The reference is read again after later samples, so the test must not add or remove records
    // in between.
    const SvcVideoStreamState &stream = fixture.manager.streamStates().at(0);
    ASSERT_DOUBLE_EQ(stream.delayGrowth(), 0.1);

    // Sent 10 ms after the last, received 30 ms after it: a stretch of 2.
    fixture.sendAndConfirm(fixture.first, 3, received - 11 + 30);
    // The newest interval weighs 5 percent: 30 / 10 - 1 = 2, so the growth moves from 0.1 to 0.095
    // + 0.1 = 0.195. The count stays at 32 because the oldest sample makes room.
    EXPECT_DOUBLE_EQ(stream.delayGrowth(), 0.95 * 0.1 + 0.05 * 2);
    EXPECT_EQ(stream.sampleCount(), 32);

    // A frame in the same millisecond as the one before: the growth stays, the window still slides.
    fixture.sendAndConfirm(fixture.first, 3, received + 100);
    EXPECT_DOUBLE_EQ(stream.delayGrowth(), 0.95 * 0.1 + 0.05 * 2);
    EXPECT_EQ(stream.sampleCount(), 32);
}

TEST(SvcVideoQualityManagerTest, AConfirmationOfAnUnknownIdChangesNothing)
{
    SvcVideoFixture fixture;
    fixture.send(fixture.first, 1);
    fixture.clock.setTime(30'000);
    // After 30,000 ms of silence the same sender gets a second record, and its first event has
    // expired, which explains one pending event but two records. The raise delay has passed too,
    // so a confirmation wrongly accepted could show up as a raise.
    fixture.send(fixture.first, 1);
    fixture.confirm(99, fixture.clock.utcNow());
    EXPECT_EQ(fixture.manager.pendingEventCount(), 1);
    EXPECT_EQ(fixture.layerCounts(), (QList<int>{1, 1}));
    EXPECT_EQ(fixture.manager.streamStates().at(1).sampleCount(), 0);
}

TEST(SvcVideoQualityManagerTest, AConfirmationForAnInactiveSenderOnlyFreesItsSlot)
{
    SvcVideoFixture fixture;
    // The second sender stays active at one layer throughout.
    for (const qint64 time : {0, 9000, 18'000, 27'000}) {
        fixture.clock.setTime(time);
        fixture.send(fixture.second, 1);
    }
    fixture.clock.setTime(20'000);
    const qint64 firstEventId = fixture.send(fixture.first, 3).svcVideoFrameEventId();
    fixture.clock.setTime(29'999);
    const qint64 secondEventId = fixture.send(fixture.second, 1).svcVideoFrameEventId();
    // The first sender has now been silent for 10,001 ms and counts as inactive, while the second
    // sent 2 ms ago. The first event is just as old but still counted as pending, since no frame
    // has been sent after it passed the limit.
    fixture.clock.setTime(30'001);
    const int pendingBefore = fixture.manager.pendingEventCount();

    fixture.confirm(firstEventId, fixture.clock.utcNow());
    EXPECT_EQ(fixture.manager.pendingEventCount(), pendingBefore - 1);
    EXPECT_EQ(fixture.manager.streamStates().at(1).sampleCount(), 0);
    EXPECT_EQ(fixture.layerCounts(), (QList<int>{1, 3})) << "no raise without a sample";

    // This confirmation comes from an active sender and yields a sample, so the raise that was
    // already due happens now.
    fixture.confirm(secondEventId, fixture.clock.utcNow());
    EXPECT_EQ(fixture.layerCounts(), (QList<int>{2, 3}));
}

TEST(SvcVideoQualityManagerTest, ASenderSilentForMoreThanTenSecondsStartsOver)
{
    SvcVideoFixture fixture;
    fixture.sendAndConfirm(fixture.first, 1, ServerTestClock::UtcStart);
    fixture.clock.setTime(10'000);
    EXPECT_EQ(fixture.send(fixture.first, 3).svcVideoFrame().layers().size(), 1);
    // The gap is 10,001 ms, one past the limit, so a new record starts with all three layers and
    // no samples. The old one stays in the list at index 0 until a sweep removes it.
    fixture.clock.setTime(20'001);
    EXPECT_EQ(fixture.send(fixture.first, 3).svcVideoFrame().layers().size(), 3);
    EXPECT_EQ(fixture.layerCounts(), (QList<int>{1, 3}));
    EXPECT_EQ(fixture.manager.streamStates().at(1).sampleCount(), 0);
}

TEST(SvcVideoQualityManagerTest, TheSweepRemovesInactiveRecordsAndStopsWhenNoneIsLeft)
{
    SvcVideoFixture fixture;
    EXPECT_FALSE(fixture.isSweepRunning());
    fixture.send(fixture.first, 3);
    EXPECT_TRUE(fixture.isSweepRunning());
    fixture.clock.setTime(25'000);
    fixture.send(fixture.second, 3);

    // At this tick the first sender has been silent for 30,000 ms and is removed, while the
    // second, silent for 5000, stays and keeps the timer going. By 60,000 the second has been
    // silent for 35,000 ms.
    fixture.clock.tickAt(30'000);
    EXPECT_EQ(fixture.manager.streamStates().size(), 1);
    EXPECT_EQ(fixture.manager.streamStates().at(0).senderUserSessionId(), fixture.second.userSessionId());
    EXPECT_TRUE(fixture.isSweepRunning());

    fixture.clock.tickAt(60'000);
    EXPECT_TRUE(fixture.manager.streamStates().isEmpty());
    EXPECT_FALSE(fixture.isSweepRunning());

    fixture.send(fixture.first, 3);
    EXPECT_TRUE(fixture.isSweepRunning());
}

} // namespace
