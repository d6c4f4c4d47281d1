/*
 * Each reading first asks its own replaceable function and falls back to the system's clock while
 * none is set.
 */
#include "services/ServerClock.h"

#include <QDateTime>

#include <atomic>
#include <chrono>

namespace {

std::atomic<ServerClock::Clock> serverClockUtcOverride{nullptr};
std::atomic<ServerClock::Clock> serverClockMonotonicOverride{nullptr};

} // namespace

qint64 ServerClock::utcMillis()
{
    // Loaded once into a local, so the pointer tested is also the one called, even if it is
    // replaced in between.
    if (const Clock clock = serverClockUtcOverride.load())
        return clock();
    return QDateTime::currentMSecsSinceEpoch();
}

qint64 ServerClock::monotonicMillis()
{
    if (const Clock clock = serverClockMonotonicOverride.load())
        return clock();
    // The starting point of steady_clock is unspecified, so only differences between two readings
    // mean anything.
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count();
}

void ServerClock::setClocks(Clock utcClock, Clock monotonicClock)
{
    serverClockUtcOverride.store(utcClock);
    serverClockMonotonicOverride.store(monotonicClock);
}
