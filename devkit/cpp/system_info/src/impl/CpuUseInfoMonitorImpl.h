/*
 * Holds the latest sample for one monitor. cpuUseInfo() returns a reference to that member, so the
 * next sample changes what a caller sees.
 */
#pragma once

#include "CpuUseInfoMonitor.h"

namespace system_info_kit_impl {

class CpuUseInfoMonitorImpl : public CpuUseInfoMonitor
{
    Q_OBJECT

public:
    explicit CpuUseInfoMonitorImpl(QObject *parent);

    const CpuUseInfo &cpuUseInfo() const override { return m_cpuUseInfo; }

private Q_SLOTS:
    void onCpuUseInfoChanged(const CpuUseInfo &cpuUseInfo);

private:
    CpuUseInfo m_cpuUseInfo;
};

} // namespace system_info_kit_impl
