#pragma once

#include "CpuUseInfo.h"
#include "impl/UseInfoWorker.h"

namespace system_info_kit_impl {

// The one processor-use worker of the process.
class CpuUseInfoWorker : public UseInfoWorker
{
    Q_OBJECT

public:
    static CpuUseInfoWorker *instance();
    ~CpuUseInfoWorker() override;

Q_SIGNALS:
    void cpuUseInfoChanged(const CpuUseInfo &cpuUseInfo);

protected:
    void sample() override;
    bool hasListeners() const override;

private:
    CpuUseInfoWorker();
    CpuUseInfo measure();

    // The previous sample's times in clock ticks, zero at start so that the first sample gives the
    // averages since the machine, the process and the main thread started.
    qint64 m_previousIdleTicks = 0;
    qint64 m_previousAllTicks = 0;
    qint64 m_previousProcessTicks = 0;
    qint64 m_previousThreadTicks = 0;
};

} // namespace system_info_kit_impl
