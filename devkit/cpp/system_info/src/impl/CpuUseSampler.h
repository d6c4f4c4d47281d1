#pragma once

#include "CpuUseInfo.h"

#include <QString>

namespace system_info_kit_impl {

// Turns two readings of the processor times into the use between them. The first reading is set
// against zero, so it gives the averages since the machine, the process and the main thread started.
class CpuUseSampler
{
public:
    // Reads the times from the /proc tree ("stat", "self/stat", "self/task/<main thread>/stat") and
    // gives the use since the previous reading; null (and logged) when a file cannot be read.
    CpuUseInfo next(const QString &procRoot);

private:
    qint64 m_previousIdleTicks = 0;
    qint64 m_previousAllTicks = 0;
    qint64 m_previousProcessTicks = 0;
    qint64 m_previousThreadTicks = 0;
};

} // namespace system_info_kit_impl
