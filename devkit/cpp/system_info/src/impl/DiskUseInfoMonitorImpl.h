/*
 * Implements the disk-use monitor interface by keeping one measurement as a member, which
 * diskUseInfo() returns by reference, so reading it measures nothing.
 */
#pragma once

#include "DiskUseInfoMonitor.h"

namespace system_info_kit_impl {

class DiskUseInfoMonitorImpl : public DiskUseInfoMonitor
{
    Q_OBJECT

public:
    DiskUseInfoMonitorImpl(const QString &path, QObject *parent);

    const DiskUseInfo &diskUseInfo() const override { return m_diskUseInfo; }

private Q_SLOTS:
    void onDiskUseInfoChanged(const DiskUseInfo &diskUseInfo);

private:
    DiskUseInfo m_diskUseInfo;
};

} // namespace system_info_kit_impl
