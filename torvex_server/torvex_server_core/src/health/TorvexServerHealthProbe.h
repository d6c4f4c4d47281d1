#pragma once

#include "values/TorvexServerHealth.h"

#include <QObject>
#include <QString>

class CpuUseInfoMonitor;
class DiskUseInfoMonitor;
class Engine;

// The server's health as the administrators' clients and the Web API read it: uptime, disk, memory and
// processor figures, sampled at most once a second however often it is asked. The monitors measure on their
// own threads from construction on; a sample only reads their latest figures and queries memory once.
class TorvexServerHealthProbe : public QObject
{
    Q_OBJECT

public:
    // The engine names the database file; it is not kept.
    TorvexServerHealthProbe(Engine *engine, const QString &attachmentsDir, QObject *parent);

    // The cached record, replaced first when its sample is more than a second old.
    const TorvexServerHealth &health();
    TorvexServerHealth sample() const;

private:
    TorvexServerHealth m_health;
    qint64 m_createdTimestampInMillis;
    qint64 m_lastSamplingTimestampInMillis = 0;
    CpuUseInfoMonitor *m_cpuUseInfoMonitor;
    DiskUseInfoMonitor *m_databaseDiskUseInfoMonitor;
    DiskUseInfoMonitor *m_attachmentsDiskUseInfoMonitor;
};
