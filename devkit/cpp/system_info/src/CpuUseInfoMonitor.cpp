/*
 * Creates the concrete monitor behind the abstract interface, so callers need only the public
 * header.
 */
#include "CpuUseInfoMonitor.h"

#include "impl/CpuUseInfoMonitorImpl.h"

CpuUseInfoMonitor::CpuUseInfoMonitor(QObject *parent)
    : QObject(parent)
{
}

CpuUseInfoMonitor *CpuUseInfoMonitor::create(QObject *parent)
{
    return new system_info_kit_impl::CpuUseInfoMonitorImpl(parent);
}
