/*
 * Measures the machine's memory and this process's resident memory from the text files of a /proc
 * tree. current() passes the system's own root to fromProcTree(), which does all the work. The
 * result is all or nothing: if one figure cannot be had, the whole record is null.
 */
#include "MemoryUseInfo.h"

#include "prime/DebugStringBuilder.h"

#include "impl/ProcFile.h"

#include <QDebug>

#include <unistd.h>

using system_info_kit_impl::ProcFile;

MemoryUseInfo::MemoryUseInfo(quint64 totalPhysicalBytes, quint64 availablePhysicalBytes, quint64 workingSetBytes)
    : m_isNull(false)
    , m_totalPhysicalBytes(totalPhysicalBytes)
    , m_availablePhysicalBytes(availablePhysicalBytes)
    , m_workingSetBytes(workingSetBytes)
{
}

MemoryUseInfo MemoryUseInfo::current()
{
    return fromProcTree(ProcFile::systemRoot());
}

MemoryUseInfo MemoryUseInfo::fromProcTree(const QString &procRoot)
{
    const QByteArray memInfo = ProcFile::read(procRoot, QStringLiteral("meminfo"));
    const qint64 totalBytes = ProcFile::memInfoBytes(memInfo, "MemTotal");
    const qint64 availableBytes = ProcFile::memInfoBytes(memInfo, "MemAvailable");
    // Negative values mark a failed reading, so they must be caught before the casts to quint64
    // below, which would turn them into huge sizes.
    if (totalBytes < 0 || availableBytes < 0) {
        qCritical() << "Error on GlobalMemoryStatusEx call";
        return MemoryUseInfo();
    }
    const qint64 residentPages = ProcFile::residentPages(ProcFile::read(procRoot, QStringLiteral("self/statm")));
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (residentPages < 0 || pageSize <= 0) {
        qCritical() << "Error on GetProcessMemoryInfo call";
        return MemoryUseInfo();
    }
    // statm counts pages, not bytes: 2560 resident pages of 4096 bytes give 10485760 bytes.
    return MemoryUseInfo(quint64(totalBytes), quint64(availableBytes), quint64(residentPages) * quint64(pageSize));
}

QString MemoryUseInfo::toString() const
{
    DebugStringBuilder builder(QStringLiteral("MemoryUseInfo"));
    builder.addBool(QStringLiteral("m_isNull"), m_isNull);
    builder.add(QStringLiteral("m_totalPhysicalBytes"), QString::number(m_totalPhysicalBytes));
    builder.add(QStringLiteral("m_availablePhysicalBytes"), QString::number(m_availablePhysicalBytes));
    builder.add(QStringLiteral("m_workingSetBytes"), QString::number(m_workingSetBytes));
    return builder.toString();
}
