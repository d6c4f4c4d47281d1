#pragma once

#include "CpuUseInfo.h"
#include "impl/ProcFile.h"
#include "impl/UseInfoWorker.h"

#include <QMutex>
#include <QString>

namespace system_info_kit_impl {

// The one processor-use worker of the process.
class CpuUseInfoWorker : public UseInfoWorker
{
    Q_OBJECT

public:
    static CpuUseInfoWorker *instance();
    ~CpuUseInfoWorker() override;

    // Idle and all processor time of the machine, and the time of this process and of its main thread, in clock
    // ticks, as one sample reads them.
    struct Ticks
    {
        qint64 idle = 0;
        qint64 all = 0;
        qint64 process = 0;
        qint64 thread = 0;
    };

    // The use between two samples.
    static CpuUseInfo useBetween(const Ticks &previous, const Ticks &current);

    // Where the kernel's files are read from; tests point it at a copy. Takes effect from the next sample on.
    void setProcRoot(const QString &procRoot);

Q_SIGNALS:
    void cpuUseInfoChanged(const CpuUseInfo &cpuUseInfo);

protected:
    void sample() override;
    bool hasListeners() const override;

private:
    CpuUseInfoWorker();
    CpuUseInfo measure();
    QString procRoot() const;

    // The previous sample's times, zero at start so that the first sample gives the averages since the machine,
    // the process and the main thread started.
    Ticks m_previous;
    QString m_previousProcRoot = QString::fromLatin1(ProcFile::DefaultRoot);

    mutable QMutex m_procRootMutex;
    QString m_procRoot = QString::fromLatin1(ProcFile::DefaultRoot);
};

} // namespace system_info_kit_impl
