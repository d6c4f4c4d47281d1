#include "GreenTimerContext.h"

#include "green_timer/GreenTimer.h"

#include <QDateTime>
#include <QMutex>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <limits>

namespace {

constexpr int TickIntervalMillis = 50;
constexpr qint64 HalfTickMillis = TickIntervalMillis / 2;

struct ContextRegistry
{
    QMutex mutex;
    QHash<QThread *, GreenTimerContext *> contexts;
};

// Never destroyed: contexts of running threads stay reachable until the process ends.
ContextRegistry &registry()
{
    static ContextRegistry *const instance = new ContextRegistry;
    return *instance;
}

std::atomic<GreenTimerContext::Clock> clockOverride{nullptr};

} // namespace

GreenTimerContext::GreenTimerContext()
    : m_tickTimer(new QTimer(this))
{
    m_tickTimer->setTimerType(Qt::PreciseTimer);
    connect(m_tickTimer, &QTimer::timeout, this, &GreenTimerContext::onTick);
}

GreenTimerContext *GreenTimerContext::instance()
{
    QThread *const thread = QThread::currentThread();
    ContextRegistry &contexts = registry();
    QMutexLocker locker(&contexts.mutex);
    if (GreenTimerContext *const existing = contexts.contexts.value(thread))
        return existing;
    auto *const context = new GreenTimerContext;
    contexts.contexts.insert(thread, context);
    locker.unlock();

    // A finished thread runs no more ticks: its context goes with the deferred deletions that the
    // thread processes as it ends, so nothing is left behind for a thread that is reused or freed.
    const auto retireContext = [thread, context] { retire(thread, context); };
    connect(thread, &QThread::finished, context, retireContext, Qt::DirectConnection);
    connect(thread, &QObject::destroyed, context, retireContext, Qt::DirectConnection);
    return context;
}

void GreenTimerContext::retire(QThread *thread, GreenTimerContext *context)
{
    ContextRegistry &contexts = registry();
    QMutexLocker locker(&contexts.mutex);
    if (contexts.contexts.value(thread) != context)
        return;
    contexts.contexts.remove(thread);
    locker.unlock();
    context->deleteLater();
}

void GreenTimerContext::setClock(Clock clock)
{
    clockOverride.store(clock);
}

qint64 GreenTimerContext::now()
{
    if (const Clock clock = clockOverride.load())
        return clock();
    return QDateTime::currentMSecsSinceEpoch();
}

void GreenTimerContext::startTimer(GreenTimer *timer, qint64 intervalMillis)
{
    auto entry = m_entries.find(timer);
    if (entry == m_entries.end()) {
        entry = m_entries.insert(timer, Entry{});
        entry->destroyedConnection = connect(timer, &QObject::destroyed, this, [this, timer] { removeTimer(timer); });
    } else if (entry->scheduled) {
        m_schedule.erase(entry->position);
    }
    // Half a tick early, so that a timer fires within half a tick of its interval on average.
    const qint64 due = now() + intervalMillis - HalfTickMillis;
    // The hint at the first equal due time places the newest entry before the others of that time.
    entry->position = m_schedule.emplace_hint(m_schedule.lower_bound(due), due, timer);
    entry->scheduled = true;
    scheduleTick();
}

void GreenTimerContext::stopTimer(GreenTimer *timer)
{
    removeTimer(timer);
}

void GreenTimerContext::removeTimer(const GreenTimer *timer)
{
    const auto entry = m_entries.constFind(timer);
    if (entry == m_entries.constEnd())
        return;
    if (entry->scheduled)
        m_schedule.erase(entry->position);
    disconnect(entry->destroyedConnection);
    m_entries.erase(entry);
    // The last timer gone leaves nothing to wake up for.
    if (m_schedule.empty())
        scheduleTick();
}

bool GreenTimerContext::isTimerActive(const GreenTimer *timer) const
{
    const auto entry = m_entries.constFind(timer);
    return entry != m_entries.constEnd() && entry->scheduled;
}

void GreenTimerContext::scheduleTick()
{
    if (clockOverride.load()) {
        // A clock moved by hand tells nothing of when its due times come: the ticks run steadily.
        m_wakeTime = NoWakeTime;
        if (!m_tickTimer->isActive() || m_tickTimer->isSingleShot()) {
            m_tickTimer->setSingleShot(false);
            m_tickTimer->start(TickIntervalMillis);
        }
        return;
    }
    if (m_schedule.empty()) {
        m_wakeTime = NoWakeTime;
        m_tickTimer->stop();
        return;
    }
    // The first tick past the earliest due time, on the grid of ticks, so that timers due close together
    // still fire in one tick. A later tick armed already is moved earlier; an earlier one stays, and finds
    // nothing due when its timer was restarted meanwhile.
    const qint64 wakeTime = (m_schedule.begin()->first / TickIntervalMillis + 1) * TickIntervalMillis;
    if (m_wakeTime != NoWakeTime && m_wakeTime <= wakeTime && m_tickTimer->isActive())
        return;
    m_wakeTime = wakeTime;
    m_tickTimer->setSingleShot(true);
    m_tickTimer->start(int(std::clamp<qint64>(wakeTime - now(), 0, std::numeric_limits<int>::max())));
}

void GreenTimerContext::onTick()
{
    if (m_tickTimer->isSingleShot())
        m_wakeTime = NoWakeTime;
    const qint64 tickTime = now();
    // Guarded, because a handler may destroy a timer that is due in the same tick.
    QList<QPointer<GreenTimer>> dueTimers;
    while (!m_schedule.empty() && m_schedule.begin()->first < tickTime) {
        GreenTimer *const timer = m_schedule.begin()->second;
        m_entries.find(timer)->scheduled = false;
        m_schedule.erase(m_schedule.begin());
        dueTimers.append(timer);
    }
    for (const QPointer<GreenTimer> &timer : std::as_const(dueTimers)) {
        if (timer)
            timer->fire();
    }
    scheduleTick();
}
