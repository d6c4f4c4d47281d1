/*
 * Stores one sample of a server's load and resources and renders it as debug text. The constructor
 * fills all the fields at once, and toString lists them in the same order after the null mark. No
 * figure is computed or compared here; the values appear as the caller measured them.
 */
#include "values/TorvexServerHealth.h"

#include "prime/DebugStringBuilder.h"

// Eight 64-bit integers, three doubles and four 32-bit integers follow one another, so two swapped
// arguments of the same type compile without complaint. Callers have to match the order by name:
// for memory it is total, free, then used by the process. Nothing checks that the parts fit the
// totals, and a sample made here is non-null even when all its figures are zero.
TorvexServerHealth::TorvexServerHealth(qint64 serverUptimeInMillis, qint64 samplingTimestampInMillis,
                                       qint64 totalDiskSpaceInBytes, qint64 diskSpaceUsedByDatabaseInBytes,
                                       qint64 diskSpaceUsedByAttachmentsInBytes, qint64 totalRamInBytes,
                                       qint64 freeRamInBytes, qint64 ramUsedByCurrentProcessInBytes,
                                       double totalCpuUsageInPercents, double cpuUsageByCurrentProcessInPercents,
                                       double cpuUsageByMainThreadInPercents, qint32 tcpDataInputInBytesPerSecond,
                                       qint32 tcpDataOutputInBytesPerSecond, qint32 udpDataInputInBytesPerSecond,
                                       qint32 udpDataOutputInBytesPerSecond)
    : m_isNull(false)
    , m_serverUptimeInMillis(serverUptimeInMillis)
    , m_samplingTimestampInMillis(samplingTimestampInMillis)
    , m_totalDiskSpaceInBytes(totalDiskSpaceInBytes)
    , m_diskSpaceUsedByDatabaseInBytes(diskSpaceUsedByDatabaseInBytes)
    , m_diskSpaceUsedByAttachmentsInBytes(diskSpaceUsedByAttachmentsInBytes)
    , m_totalRamInBytes(totalRamInBytes)
    , m_freeRamInBytes(freeRamInBytes)
    , m_ramUsedByCurrentProcessInBytes(ramUsedByCurrentProcessInBytes)
    , m_totalCpuUsageInPercents(totalCpuUsageInPercents)
    , m_cpuUsageByCurrentProcessInPercents(cpuUsageByCurrentProcessInPercents)
    , m_cpuUsageByMainThreadInPercents(cpuUsageByMainThreadInPercents)
    , m_tcpDataInputInBytesPerSecond(tcpDataInputInBytesPerSecond)
    , m_tcpDataOutputInBytesPerSecond(tcpDataOutputInBytesPerSecond)
    , m_udpDataInputInBytesPerSecond(udpDataInputInBytesPerSecond)
    , m_udpDataOutputInBytesPerSecond(udpDataOutputInBytesPerSecond)
{
}

// Each label repeats the member name with its unit, so the numbers can be read without a
// conversion. A field added to the class has to be added here by hand to show up.
QString TorvexServerHealth::toString() const
{
    DebugStringBuilder builder(QStringLiteral("TorvexServerHealth"));
    // The null mark does not cut the output short: the remaining fields are printed either way, so
    // this entry tells whether they come from a real sample.
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    // Times, disk and memory sizes go through the 64-bit call, as a byte count passes the 32-bit
    // limit at 2 GiB.
    builder.addInt64(QStringLiteral("m_serverUptimeInMillis"), m_serverUptimeInMillis);
    builder.addInt64(QStringLiteral("m_samplingTimestampInMillis"), m_samplingTimestampInMillis);
    builder.addInt64(QStringLiteral("m_totalDiskSpaceInBytes"), m_totalDiskSpaceInBytes);
    builder.addInt64(QStringLiteral("m_diskSpaceUsedByDatabaseInBytes"), m_diskSpaceUsedByDatabaseInBytes);
    builder.addInt64(QStringLiteral("m_diskSpaceUsedByAttachmentsInBytes"), m_diskSpaceUsedByAttachmentsInBytes);
    builder.addInt64(QStringLiteral("m_totalRamInBytes"), m_totalRamInBytes);
    builder.addInt64(QStringLiteral("m_freeRamInBytes"), m_freeRamInBytes);
    builder.addInt64(QStringLiteral("m_ramUsedByCurrentProcessInBytes"), m_ramUsedByCurrentProcessInBytes);
    // The processor figures are doubles and keep their fractions up to this point; any rounding in
    // the text is the builder's.
    builder.addDouble(QStringLiteral("m_totalCpuUsageInPercents"), m_totalCpuUsageInPercents);
    builder.addDouble(QStringLiteral("m_cpuUsageByCurrentProcessInPercents"), m_cpuUsageByCurrentProcessInPercents);
    builder.addDouble(QStringLiteral("m_cpuUsageByMainThreadInPercents"), m_cpuUsageByMainThreadInPercents);
    // The traffic rates are 32-bit, which limits each to 2147483647 bytes per second, just under 2
    // GiB.
    builder.addInt(QStringLiteral("m_tcpDataInputInBytesPerSecond"), m_tcpDataInputInBytesPerSecond);
    builder.addInt(QStringLiteral("m_tcpDataOutputInBytesPerSecond"), m_tcpDataOutputInBytesPerSecond);
    builder.addInt(QStringLiteral("m_udpDataInputInBytesPerSecond"), m_udpDataInputInBytesPerSecond);
    builder.addInt(QStringLiteral("m_udpDataOutputInBytesPerSecond"), m_udpDataOutputInBytesPerSecond);
    return builder.toString();
}
