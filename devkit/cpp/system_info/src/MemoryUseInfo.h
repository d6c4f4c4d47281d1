#pragma once

#include <QString>
#include <QtGlobal>

// Physical memory of the machine and the resident memory of this process, in bytes.
class MemoryUseInfo
{
public:
    MemoryUseInfo() = default;
    MemoryUseInfo(quint64 totalPhysicalBytes, quint64 availablePhysicalBytes, quint64 workingSetBytes);

    // Measures now, in the calling thread; null (and logged) when the figures cannot be read.
    static MemoryUseInfo current();
    // The same from the files of a /proc tree ("meminfo", "self/statm").
    static MemoryUseInfo fromProcTree(const QString &procRoot);

    bool isNull() const { return m_isNull; }
    quint64 totalPhysicalBytes() const { return m_totalPhysicalBytes; }
    quint64 availablePhysicalBytes() const { return m_availablePhysicalBytes; }
    quint64 workingSetBytes() const { return m_workingSetBytes; }

    bool operator==(const MemoryUseInfo &other) const = default;
    QString toString() const;

private:
    bool m_isNull = true;
    quint64 m_totalPhysicalBytes = 0;
    quint64 m_availablePhysicalBytes = 0;
    quint64 m_workingSetBytes = 0;
};
