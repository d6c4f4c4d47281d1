/*
 * Subscribes a monitor to the worker for its path and republishes each sample.
 */
#include "DiskUseInfoMonitorImpl.h"

#include "impl/DiskUseInfoWorker.h"

namespace system_info_kit_impl {

DiskUseInfoMonitorImpl::DiskUseInfoMonitorImpl(const QString &path, QObject *parent)
    : DiskUseInfoMonitor(path, parent)
{
    qRegisterMetaType<DiskUseInfo>("DiskUseInfo");
    // Uses the base class's converted path, not the raw argument, so the worker is looked up by
    // what path() reports.
    DiskUseInfoWorker *const worker = DiskUseInfoWorker::forPath(this->path());
    connect(worker, &DiskUseInfoWorker::diskUseInfoChanged, this, &DiskUseInfoMonitorImpl::onDiskUseInfoChanged);
    worker->watchMonitor(this);
}

void DiskUseInfoMonitorImpl::onDiskUseInfoChanged(const DiskUseInfo &diskUseInfo)
{
    m_diskUseInfo = diskUseInfo;
    // Emitted after storing, so slots reading diskUseInfo() get the new sample.
    Q_EMIT changed();
}

} // namespace system_info_kit_impl
