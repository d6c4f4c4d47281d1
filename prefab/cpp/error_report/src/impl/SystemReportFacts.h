#pragma once

#include "SystemInfo.h"

#include <QList>
#include <QString>

namespace error_report_impl {

// Everything the system report tells, gathered before it is written.
struct SystemReportFacts
{
    struct ProfileFacts
    {
        QString name;
        QString xml;
    };

    QString applicationName;
    QString applicationVersion;
    QString distributionChannel;
    SystemInfo::ProcessList processes;
    SystemInfo::CpuInfo cpu;
    SystemInfo::MemoryInfo memory;
    QList<ProfileFacts> activeProfiles;
    QString logText;

    // The facts of this process now: the platform queries, the active profiles of the settings registry (none
    // without a registry) and the logger's recent entries.
    static SystemReportFacts fetch();
};

} // namespace error_report_impl
