/*
 * Gathers the processor name, memory figures and process names from a /proc tree. Each public
 * query passes the system root to its FromProcTree counterpart, which reads the files anew and
 * keeps no state between calls. The memory record is converted from MemoryUseInfo, so its null
 * result becomes an error record here.
 */
#include "SystemInfo.h"

#include "MemoryUseInfo.h"

#include "impl/ProcFile.h"

#include <QDebug>
#include <QDir>
#include <QSysInfo>

#include <algorithm>

using system_info_kit_impl::ProcFile;

SystemInfo::CpuInfo SystemInfo::cpuInfo()
{
    return cpuInfoFromProcTree(ProcFile::systemRoot());
}

SystemInfo::MemoryInfo SystemInfo::memoryInfo()
{
    return memoryInfoFromProcTree(ProcFile::systemRoot());
}

SystemInfo::ProcessList SystemInfo::processList()
{
    return processListFromProcTree(ProcFile::systemRoot());
}

SystemInfo::CpuInfo SystemInfo::cpuInfoFromProcTree(const QString &procRoot)
{
    const QByteArray cpuInfo = ProcFile::read(procRoot, QStringLiteral("cpuinfo"));
    for (const QByteArray &line : cpuInfo.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // Splits at the first colon, so a colon inside the model name survives. The first matching
        // line ends the search, and a machine with many processors still yields one name.
        if (colon < 0 || line.left(colon).trimmed() != "model name")
            continue;
        return CpuInfo{false, QString::fromUtf8(line.mid(colon + 1).trimmed()), false};
    }
    return CpuInfo();
}

SystemInfo::MemoryInfo SystemInfo::memoryInfoFromProcTree(const QString &procRoot)
{
    const MemoryUseInfo memory = MemoryUseInfo::fromProcTree(procRoot);
    if (memory.isNull())
        return MemoryInfo();
    return MemoryInfo{false, memory.totalPhysicalBytes(), memory.availablePhysicalBytes(), memory.workingSetBytes()};
}

SystemInfo::ProcessList SystemInfo::processListFromProcTree(const QString &procRoot)
{
    const QString productName = QSysInfo::prettyProductName();
    const QDir root(procRoot);
    if (!root.exists()) {
        qCritical() << "Error on CreateToolhelp32Snapshot call";
        return ProcessList();
    }
    QList<qint64> processIds;
    for (const QString &entry : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const qint64 processId = entry.toLongLong(&isNumber);
        // Folders such as "self" or "sys" do not parse as numbers and are skipped.
        if (isNumber)
            processIds.append(processId);
    }
    // Sorting the numbers puts 9 before 10, which the order of folder names as text would not.
    std::sort(processIds.begin(), processIds.end());
    QStringList names;
    for (const qint64 processId : processIds) {
        // A process that ended since the folder was listed has no name any more and is left out.
        const QByteArray comm = ProcFile::read(procRoot, QString::number(processId) + QStringLiteral("/comm"));
        // Tests for null rather than empty, so a name that was read but is empty stays in the
        // list. Just one trailing newline is cut; other white space belongs to the name.
        if (!comm.isNull())
            names.append(QString::fromUtf8(comm.endsWith('\n') ? comm.chopped(1) : comm));
    }
    return ProcessList{false, productName, names};
}
