/*
 * Declares the worker that reads the processor times through one sampler and broadcasts the result
 * to the connected monitors.
 */
#pragma once

#include "CpuUseInfo.h"
#include "impl/CpuUseSampler.h"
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

    // Carries the previous reading from one sample() to the next.
    CpuUseSampler m_sampler;
};

} // namespace system_info_kit_impl
