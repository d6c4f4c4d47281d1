/*
 * Converts the path to native separators once, in the base class, and creates the concrete monitor
 * behind the interface.
 */
#include "DiskUseInfoMonitor.h"

#include "impl/DiskUseInfoMonitorImpl.h"

#include <QDir>

DiskUseInfoMonitor::DiskUseInfoMonitor(const QString &path, QObject *parent)
    : QObject(parent)
    , m_path(QDir::toNativeSeparators(path))
{
}

DiskUseInfoMonitor *DiskUseInfoMonitor::create(const QString &path, QObject *parent)
{
    return new system_info_kit_impl::DiskUseInfoMonitorImpl(path, parent);
}
