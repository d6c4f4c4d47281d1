/*
 * Assembles a health record from the CPU and disk monitors, the memory query and the clock.
 * health() hands out a cached record and calls sample() only when that has aged, while sample()
 * itself always takes fresh readings and leaves the cache alone.
 */
#include "health/TorvexServerHealthProbe.h"

#include "CpuUseInfoMonitor.h"
#include "DiskUseInfoMonitor.h"
#include "Engine.h"
#include "MemoryUseInfo.h"
#include "services/ServerClock.h"

namespace {

constexpr qint64 CacheMillis = 1000;

} // namespace

TorvexServerHealthProbe::TorvexServerHealthProbe(Engine *engine, const QString &attachmentsDir, QObject *parent)
    : QObject(parent)
    , m_createdTimestampInMillis(ServerClock::utcMillis())
    , m_cpuUseInfoMonitor(CpuUseInfoMonitor::create(this))
    , m_databaseDiskUseInfoMonitor(DiskUseInfoMonitor::create(engine->databaseFilePathName(), this))
    , m_attachmentsDiskUseInfoMonitor(DiskUseInfoMonitor::create(attachmentsDir, this))
{
}

// The reference is to the cached member, so a later call may change what it shows; copy the record
// to keep it.
const TorvexServerHealth &TorvexServerHealthProbe::health()
{
    const qint64 now = ServerClock::utcMillis();
    // Strictly older than the cache time: a request at exactly a second still gets the cached record.
    if (m_lastSamplingTimestampInMillis + CacheMillis < now) {
        m_lastSamplingTimestampInMillis = now;
        m_health = sample();
    }
    return m_health;
}

TorvexServerHealth TorvexServerHealthProbe::sample() const
{
    // Also gives the uptime: created at 10000 and read at 25000, it is 15000 ms.
    const qint64 now = ServerClock::utcMillis();
    const DiskUseInfo &database = m_databaseDiskUseInfoMonitor->diskUseInfo();
    const DiskUseInfo &attachments = m_attachmentsDiskUseInfoMonitor->diskUseInfo();
    const MemoryUseInfo memory = MemoryUseInfo::current();
    const CpuUseInfo &cpu = m_cpuUseInfoMonitor->cpuUseInfo();
    // Traffic is not measured: its four figures stay 0.
    return TorvexServerHealth(now - m_createdTimestampInMillis, now, database.totalBytes(), database.usedBytes(),
                              attachments.usedBytes(), qint64(memory.totalPhysicalBytes()),
                              qint64(memory.availablePhysicalBytes()), qint64(memory.workingSetBytes()),
                              cpu.totalUsePercent(), cpu.processUsePercent(), cpu.mainThreadUsePercent(), 0, 0, 0, 0);
}
