#pragma once

#include <QHash>
#include <QObject>

#include <map>

class GreenTimer;
class QThread;
class QTimer;

// The schedule of the GreenTimers of one thread, created on the thread's first timer operation and
// driven by one Qt timer that ticks on a 50 ms grid, only when a timer is due: a thread whose timers are
// far off (a thousand idle connections' silence limits) sleeps until the earliest. While a test clock is
// set the ticks run every 50 ms. Timers are ordered by due time; among equal due times the one scheduled
// last fires first. Only GreenTimer uses it.
class GreenTimerContext : public QObject
{
public:
    using Clock = qint64 (*)();

    // The calling thread's context, created when the thread has none.
    static GreenTimerContext *instance();

    void startTimer(GreenTimer *timer, qint64 intervalMillis);
    void stopTimer(GreenTimer *timer);
    void removeTimer(const GreenTimer *timer);
    bool isTimerActive(const GreenTimer *timer) const;
    void onTick();

    // Due times are read from this clock (wall-clock milliseconds since the epoch); null restores
    // the system clock. Lets tests drive time by hand.
    static void setClock(Clock clock);

private:
    using Schedule = std::multimap<qint64, GreenTimer *>;
    struct Entry
    {
        Schedule::iterator position;
        bool scheduled = false;
        QMetaObject::Connection destroyedConnection;
    };

    static constexpr qint64 NoWakeTime = -1;

    GreenTimerContext();
    static qint64 now();
    // Arms the Qt timer for the first tick at which a timer is due.
    void scheduleTick();
    static void retire(QThread *thread, GreenTimerContext *context);

    QTimer *m_tickTimer = nullptr;
    // When the armed single tick comes, on the clock's scale; NoWakeTime while none is armed.
    qint64 m_wakeTime = NoWakeTime;
    Schedule m_schedule;
    // Each known timer's place in the schedule, so that a restart costs no walk of the schedule.
    // A timer stays known while it is connected to this context (until stopped or destroyed).
    QHash<const GreenTimer *, Entry> m_entries;
};
