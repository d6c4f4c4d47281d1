#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// What a crash report says of the machine: the processor, the memory and the running processes. Each record
// is either the figures (isError false) or an error with empty fields; every call queries afresh.
class SystemInfo
{
public:
    struct CpuInfo
    {
        bool isError = true;
        QString name;
        bool isProcessBinaryTranslated = false;

        bool operator==(const CpuInfo &other) const = default;
    };

    struct MemoryInfo
    {
        bool isError = true;
        quint64 totalPhysicalBytes = 0;
        quint64 freePhysicalBytes = 0;
        quint64 workingSetBytes = 0;

        bool operator==(const MemoryInfo &other) const = default;
    };

    struct ProcessList
    {
        bool isError = true;
        QString productName;
        QStringList processNames;

        bool operator==(const ProcessList &other) const = default;
    };

    SystemInfo() = delete;

    static CpuInfo cpuInfo();
    static MemoryInfo memoryInfo();
    static ProcessList processList();

    // The same from the files of a /proc tree: "model name" of "cpuinfo" (none gives the error record
    // without a log line), and the "comm" names of the numbered process folders in process id order.
    static CpuInfo cpuInfoFromProcTree(const QString &procRoot);
    static MemoryInfo memoryInfoFromProcTree(const QString &procRoot);
    static ProcessList processListFromProcTree(const QString &procRoot);
};
