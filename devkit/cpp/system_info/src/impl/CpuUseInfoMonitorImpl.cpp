/*
 * Subscribes a monitor to the shared processor-use worker and republishes each sample.
 */
#include "CpuUseInfoMonitorImpl.h"

#include "impl/CpuUseInfoWorker.h"

namespace system_info_kit_impl {

CpuUseInfoMonitorImpl::CpuUseInfoMonitorImpl(QObject *parent)
    : CpuUseInfoMonitor(parent)
{
    qRegisterMetaType<CpuUseInfo>("CpuUseInfo");
    CpuUseInfoWorker *const worker = CpuUseInfoWorker::instance();
    connect(worker, &CpuUseInfoWorker::cpuUseInfoChanged, this, &CpuUseInfoMonitorImpl::onCpuUseInfoChanged);
    // Connecting first means the worker's hasListeners() already holds here.
    worker->watchMonitor(this);
}

void CpuUseInfoMonitorImpl::onCpuUseInfoChanged(const CpuUseInfo &cpuUseInfo)
{
    m_cpuUseInfo = cpuUseInfo;
    // The sample is stored before the signal, so slots calling cpuUseInfo() see the new figures.
    Q_EMIT changed();
}

} // namespace system_info_kit_impl
