/*
 * Tests timers that are served by a per-thread schedule on a coarse tick. Most cases replace the
 * schedule's clock with a hand-set one and call the tick directly, so no event loop runs and
 * firing can be checked to the millisecond. In them a timer is due 25 ms before its interval ends
 * and fires on the first tick strictly later than that. The remaining cases use the system clock,
 * some with event loops or a second thread, and check that each thread has its own schedule and
 * when the QTimer behind the tick is armed.
 */
#include "green_timer/GreenTimer.h"
#include "green_timer/GreenTimerContext.h"
#include "RowName.h"

#include <QSignalSpy>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace {

// fakeClock takes no arguments, so the time it returns has to live at namespace scope. SetUp
// resets it, so a test does not inherit the time of the one before.
std::atomic<qint64> fakeNow{0};

qint64 fakeClock()
{
    return fakeNow.load();
}

// Drives the calling thread's schedule by hand: time moves only when a test says so, and ticks
// happen only when a test calls tickAt.
class GreenTimerClockTest : public testing::Test
{
protected:
    // The tests give times as offsets in milliseconds from this base. It is large enough that an
    // offset of minus one hour still yields a positive clock reading.
    static constexpr qint64 Start = 1'700'000'000'000;

    void SetUp() override
    {
        fakeNow = Start;
        GreenTimerContext::setClock(&fakeClock);
    }
    // Left installed, the hand-set clock would stand still for the thread and wake tests below,
    // which wait on real time.
    void TearDown() override { GreenTimerContext::setClock(nullptr); }

    // Moves the clock without running the schedule, for time that passes between two calls on a
    // timer.
    static void setTime(qint64 offset) { fakeNow = Start + offset; }
    static void tickAt(qint64 offset)
    {
        setTime(offset);
        // Runs the handlers of due timers before it returns, so a test can check their effects
        // right after tickAt.
        GreenTimerContext::instance()->onTick();
    }
};

struct DueTimeCase
{
    const char *name;
    qint64 interval;
    qint64 tickOffset;
    bool fires;
};

class GreenTimerDueTimeTest : public GreenTimerClockTest, public testing::WithParamInterface<DueTimeCase>
{
};

// An interval of 100 is due at 100 - 25 = 75: a tick at 75 still waits, one at 76 fires. Zero and
// negative intervals are already past due at the start, so a tick at offset 0 fires them.
TEST_P(GreenTimerDueTimeTest, FiresOnlyOnATickStrictlyPastIntervalLessHalfATick)
{
    GreenTimer timer;
    timer.setSingleShot(true);
    int fired = 0;
    QObject::connect(&timer, &GreenTimer::timeout, [&] { ++fired; });
    timer.startWithInterval(GetParam().interval);
    tickAt(GetParam().tickOffset);
    EXPECT_EQ(fired, GetParam().fires ? 1 : 0);
    EXPECT_EQ(timer.isActive(), !GetParam().fires);
}

INSTANTIATE_TEST_SUITE_P(Cases, GreenTimerDueTimeTest,
    testing::Values(DueTimeCase{"WellBeforeDue", 100, 10, false},
                    DueTimeCase{"TickAtTheDueTimeWaits", 100, 75, false},
                    DueTimeCase{"TickOneMillisecondPastDueFires", 100, 76, true},
                    DueTimeCase{"ZeroIntervalIsDueOnTheNextTick", 0, 0, true},
                    DueTimeCase{"NegativeIntervalIsDueOnTheNextTick", -500, 0, true},
                    DueTimeCase{"LongIntervalStaysScheduled", 3'600'000, 3'599'975, false}),
    rowName<DueTimeCase>);

// The timer leaves the schedule before its signal goes out, so the handler sees it inactive. The
// tick at 1000 shows that no entry is left: a second firing would append another value to the
// list.
TEST_F(GreenTimerClockTest, SingleShotTimerIsInactiveInItsHandlerAndFiresOnce)
{
    GreenTimer timer;
    timer.setSingleShot(true);
    QList<bool> activeInHandler;
    QObject::connect(&timer, &GreenTimer::timeout, [&] { activeInHandler.append(timer.isActive()); });
    timer.startWithInterval(100);
    tickAt(76);
    tickAt(1000);
    EXPECT_EQ(activeInHandler, QList<bool>{false});
}

TEST_F(GreenTimerClockTest, SingleShotHandlerMayStartItsTimerAgain)
{
    GreenTimer timer;
    timer.setSingleShot(true);
    int fired = 0;
    // The restart counts from the firing tick at 80, so the timer is due at 80 + 75 = 155; the
    // tick at 155 waits and the one at 156 fires. The counter keeps the handler from restarting a
    // second time, which is why the timer ends inactive.
    QObject::connect(&timer, &GreenTimer::timeout, [&] {
        if (++fired == 1)
            timer.start();
    });
    timer.startWithInterval(100);
    tickAt(80);
    EXPECT_TRUE(timer.isActive());
    tickAt(155);
    EXPECT_EQ(fired, 1);
    tickAt(156);
    EXPECT_EQ(fired, 2);
    EXPECT_FALSE(timer.isActive());
}

TEST_F(GreenTimerClockTest, RepeatingTimerIsRescheduledFromTheFiringTickBeforeItsHandlerRuns)
{
    GreenTimer timer;
    timer.setInterval(100);
    QList<bool> activeInHandler;
    // Recording true means the next entry already exists while the handler runs, so a handler can
    // cancel the repetition with stop().
    QObject::connect(&timer, &GreenTimer::timeout, [&] { activeInHandler.append(timer.isActive()); });
    timer.start();
    tickAt(90); // 15 ms late: the next due time is 90 + 75, the lateness is not caught up
    tickAt(165);
    EXPECT_EQ(activeInHandler.size(), 1);
    tickAt(166);
    EXPECT_EQ(activeInHandler, (QList<bool>{true, true}));
}

TEST_F(GreenTimerClockTest, RepeatingTimerStoppedByItsHandlerFiresOnce)
{
    GreenTimer timer;
    int fired = 0;
    QObject::connect(&timer, &GreenTimer::timeout, [&] {
        ++fired;
        timer.stop();
    });
    // Due at 75, so the tick at 100 is the one that fires. The later ticks up to 1000 would reveal
    // an entry that stop() had failed to remove.
    timer.startWithInterval(100);
    for (qint64 offset = 50; offset <= 1000; offset += 50)
        tickAt(offset);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer.isActive());
}

// Each firing sets the next due time 25 ms before the current tick, which is already past. Five
// firings for five ticks show that such an entry waits for the next tick instead of running again
// within the same one.
TEST_F(GreenTimerClockTest, RepeatingTimerWithZeroIntervalFiresOnEveryTick)
{
    GreenTimer timer;
    int fired = 0;
    QObject::connect(&timer, &GreenTimer::timeout, [&] { ++fired; });
    timer.startWithInterval(0);
    for (qint64 offset = 50; offset <= 250; offset += 50)
        tickAt(offset);
    EXPECT_EQ(fired, 5);
}

TEST_F(GreenTimerClockTest, TimersFireInDueOrderAndEqualDueTimesNewestFirst)
{
    GreenTimer late, firstEqual, secondEqual, early;
    QStringList order;
    for (GreenTimer *timer : {&late, &firstEqual, &secondEqual, &early}) {
        timer->setSingleShot(true);
        QObject::connect(timer, &GreenTimer::timeout, [&order, timer] { order.append(timer->objectName()); });
    }
    // The handlers read objectName() when they run, so naming the timers after connecting is early
    // enough.
    late.setObjectName("late");
    firstEqual.setObjectName("firstEqual");
    secondEqual.setObjectName("secondEqual");
    early.setObjectName("early");
    // The due times are 175, 75, 75 and 25, all before the single tick at 1000, so the order of
    // firing comes from the schedule alone. Between the two equal ones, the timer started later
    // goes first.
    late.startWithInterval(200);
    firstEqual.startWithInterval(100);
    secondEqual.startWithInterval(100);
    early.startWithInterval(50);
    tickAt(1000);
    EXPECT_EQ(order, (QStringList{"early", "secondEqual", "firstEqual", "late"}));
}

// The first start is due at 75, and the second replaces it with 50 + 75 = 125. A leftover first
// entry would fire on the tick at 100, and a duplicate would show up in the final count.
TEST_F(GreenTimerClockTest, RestartCountsFromTheSecondStartAndLeavesOneEntry)
{
    GreenTimer timer;
    int fired = 0;
    QObject::connect(&timer, &GreenTimer::timeout, [&] { ++fired; });
    timer.setSingleShot(true);
    timer.startWithInterval(100);
    setTime(50);
    timer.start();
    tickAt(100);
    EXPECT_EQ(fired, 0);
    tickAt(126);
    tickAt(1000);
    EXPECT_EQ(fired, 1);
}

// setInterval leaves the entry due at 75 alone. The firing at 76 then reschedules with the new
// interval: 76 + 975 = 1051 still waits, 1052 fires.
TEST_F(GreenTimerClockTest, NewIntervalOfAScheduledTimerTakesEffectAtTheNextStart)
{
    GreenTimer timer;
    int fired = 0;
    QObject::connect(&timer, &GreenTimer::timeout, [&] { ++fired; });
    timer.startWithInterval(100);
    timer.setInterval(1000);
    tickAt(76);
    EXPECT_EQ(fired, 1);
    tickAt(76 + 975);
    EXPECT_EQ(fired, 1);
    tickAt(76 + 976);
    EXPECT_EQ(fired, 2);
}

TEST_F(GreenTimerClockTest, StoppingAnIdleTimerIsHarmless)
{
    GreenTimer timer;
    timer.stop();
    EXPECT_FALSE(timer.isActive());
    timer.startWithInterval(10);
    timer.stop();
    timer.stop();
    EXPECT_FALSE(timer.isActive());
}

TEST_F(GreenTimerClockTest, DestroyedTimerLeavesTheSchedule)
{
    int fired = 0;
    auto doomed = std::make_unique<GreenTimer>();
    QObject::connect(doomed.get(), &GreenTimer::timeout, [&] { ++fired; });
    doomed->startWithInterval(100);
    GreenTimer survivor;
    survivor.setSingleShot(true);
    QObject::connect(&survivor, &GreenTimer::timeout, [&] { ++fired; });
    survivor.startWithInterval(200);
    // The tick at 1000 is past both due times, so a count of one means that the destructor took
    // this timer's entry out of the schedule.
    doomed.reset();
    tickAt(1000);
    EXPECT_EQ(fired, 1);
}

// The killer is due at 25 and the victim at 75, so the tick at 1000 reaches the killer first and
// must not go on to use the destroyed victim. The killer repeats, so the tick at 2000 runs its
// handler again, when victim is already null and reset() does nothing.
TEST_F(GreenTimerClockTest, HandlerMayDestroyAnotherTimerDueInTheSameTick)
{
    auto victim = std::make_unique<GreenTimer>();
    GreenTimer killer;
    bool victimFired = false;
    QObject::connect(victim.get(), &GreenTimer::timeout, [&] { victimFired = true; });
    QObject::connect(&killer, &GreenTimer::timeout, [&] { victim.reset(); });
    victim->startWithInterval(100);
    killer.startWithInterval(50);
    tickAt(1000);
    EXPECT_FALSE(victimFired);
    EXPECT_EQ(victim, nullptr);
    tickAt(2000);
}

TEST_F(GreenTimerClockTest, HandlerMayDestroyItsOwnTimer)
{
    auto timer = std::make_unique<GreenTimer>();
    // The timer is still emitting its signal here, so its deletion is put off with deleteLater.
    // release() gives up ownership first, otherwise the unique_ptr would delete the object a
    // second time.
    QObject::connect(timer.get(), &GreenTimer::timeout, [&] { timer.release()->deleteLater(); });
    timer->startWithInterval(10);
    tickAt(100);
    EXPECT_EQ(timer, nullptr);
    // No event loop runs in this test, so the deferred deletion is delivered by hand. Another
    // firing at the next tick would call the handler with a null pointer, so that tick checks that
    // the schedule has dropped the timer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    tickAt(200);
}

struct ClockJumpCase
{
    const char *name;
    qint64 jump;
    // Counted from the clock after the jump, not from the start of the timer.
    qint64 tickOffset;
    bool fires;
};

class GreenTimerClockJumpTest : public GreenTimerClockTest, public testing::WithParamInterface<ClockJumpCase>
{
};

// The due time is a fixed clock reading, here Start + 975. An hour back plus 2000 ms is still far
// below it, and only after Hour + 976 ms does the clock read 976. An hour forward is past it at
// once.
TEST_P(GreenTimerClockJumpTest, DueTimesFollowTheWallClock)
{
    GreenTimer timer;
    timer.setSingleShot(true);
    int fired = 0;
    QObject::connect(&timer, &GreenTimer::timeout, [&] { ++fired; });
    timer.startWithInterval(1000);
    tickAt(GetParam().jump + GetParam().tickOffset);
    EXPECT_EQ(fired, GetParam().fires ? 1 : 0);
}

constexpr qint64 Hour = 3'600'000;

INSTANTIATE_TEST_SUITE_P(Cases, GreenTimerClockJumpTest,
    testing::Values(ClockJumpCase{"BackAnHourDelaysTheTimer", -Hour, 2000, false},
                    ClockJumpCase{"BackAnHourFiresAnHourLate", -Hour, Hour + 976, true},
                    ClockJumpCase{"ForwardAnHourFiresOnTheNextTick", Hour, 0, true}),
    rowName<ClockJumpCase>);

// A worker thread that runs an event loop and holds one repeating timer started in it.
class TimerThread : public QThread
{
public:
    GreenTimer *timer = nullptr;

protected:
    void run() override
    {
        // Created inside run() so that it belongs to the worker thread. A member of the QThread
        // object would belong to the thread that created that object.
        GreenTimer ownTimer;
        timer = &ownTimer;
        // Connected without a context object, so the handler runs directly in the thread that
        // emits the signal, and that is the thread recorded here.
        QObject::connect(&ownTimer, &GreenTimer::timeout, [this] {
            firingThread = QThread::currentThread();
            ++fired;
            if (fired == 3)
                quit();
        });
        ownTimer.startWithInterval(20);
        exec();
        timer = nullptr;
    }

public:
    // Atomic, as is the counter, because the worker writes it and the test's thread reads it.
    std::atomic<QThread *> firingThread{nullptr};
    std::atomic<int> fired{0};
};

TEST(GreenTimerThreadTest, EachThreadIsServedByItsOwnContext)
{
    GreenTimer mainTimer;
    mainTimer.setSingleShot(true);
    QSignalSpy mainSpy(&mainTimer, &GreenTimer::timeout);
    mainTimer.startWithInterval(30);

    TimerThread worker;
    QSignalSpy finishedSpy(&worker, &QThread::finished);
    worker.start();

    ASSERT_TRUE(mainSpy.wait(5000));
    // The worker may finish during the wait above. A spy's wait() looks for a further signal, so
    // without the count check it would time out in that case.
    ASSERT_TRUE(finishedSpy.count() > 0 || finishedSpy.wait(5000));
    EXPECT_TRUE(worker.wait(5000));
    EXPECT_EQ(worker.fired.load(), 3);
    EXPECT_EQ(worker.firingThread.load(), &worker);
    EXPECT_NE(GreenTimerContext::instance()->thread(), &worker);
}

// isActive() and stop() act on the calling thread's schedule, where this timer has no entry, so
// the first gives false and the second changes nothing. The minute-long interval keeps the timer
// from firing meanwhile, and the plain bool is read only after wait() has seen the thread end.
TEST(GreenTimerThreadTest, AnotherThreadNeitherSeesNorStopsATimer)
{
    GreenTimer timer;
    timer.setSingleShot(true);
    timer.startWithInterval(60'000);
    bool activeElsewhere = true;
    std::unique_ptr<QThread> other(QThread::create([&] {
        activeElsewhere = timer.isActive();
        timer.stop();
    }));
    other->start();
    ASSERT_TRUE(other->wait(5000));
    EXPECT_FALSE(activeElsewhere);
    EXPECT_TRUE(timer.isActive());
}

struct WakeCase
{
    const char *name;
    // The intervals of the timers started, in this order.
    std::vector<qint64> intervals;
    // The bounds of what the thread's tick timer has left when they have been started; -1: no tick armed.
    qint64 leastRemaining;
    qint64 mostRemaining;
};

class GreenTimerWakeTest : public testing::TestWithParam<WakeCase>
{
};

// On the system clock a thread with no timer due soon arms no tick before the earliest due time, so that a
// thousand connections' far-off silence limits cost no wake-ups; a nearer timer brings the tick forward.
TEST_P(GreenTimerWakeTest, TheThreadsTickIsArmedForTheEarliestDueTime)
{
    const WakeCase &row = GetParam();
    // Keeps the timers alive until the checks are done; a destroyed timer leaves the schedule and
    // would no longer count for the tick.
    std::vector<std::unique_ptr<GreenTimer>> timers;
    for (const qint64 interval : row.intervals) {
        timers.push_back(std::make_unique<GreenTimer>());
        timers.back()->setSingleShot(true);
        timers.back()->startWithInterval(interval);
    }
    // Found by type, so the context has to keep its tick timer as a QTimer child.
    const QTimer *const tick = GreenTimerContext::instance()->findChild<QTimer *>();
    ASSERT_NE(tick, nullptr);
    if (row.leastRemaining < 0) {
        EXPECT_FALSE(tick->isActive());
        return;
    }
    ASSERT_TRUE(tick->isActive());
    EXPECT_GE(tick->remainingTime(), row.leastRemaining);
    EXPECT_LE(tick->remainingTime(), row.mostRemaining);
}

// The nearest due time decides, whichever timer is started first: 60000 and 200 in either order
// must leave at most 250 ms. The upper bounds allow 50 ms beyond the shortest interval.
INSTANTIATE_TEST_SUITE_P(Cases, GreenTimerWakeTest,
                         testing::Values(WakeCase{"FarOffTimerOnly", {60'000}, 50'000, 60'050},
                                         WakeCase{"NearerTimerStartedLater", {60'000, 200}, 0, 250},
                                         WakeCase{"FarOffTimerStartedLater", {200, 60'000}, 0, 250},
                                         WakeCase{"ZeroIntervalTimer", {60'000, 0}, 0, 50}),
                         rowName<WakeCase>);

TEST(GreenTimerIdleTest, NoTimerLeftArmsNoTick)
{
    {
        // The inner scope destroys the timer once it has fired, so the schedule is empty at the
        // check below.
        GreenTimer timer;
        timer.setSingleShot(true);
        timer.startWithInterval(0);
        QSignalSpy fired(&timer, &GreenTimer::timeout);
        ASSERT_TRUE(fired.wait(5000));
    }
    EXPECT_FALSE(GreenTimerContext::instance()->findChild<QTimer *>()->isActive());
}

} // namespace
