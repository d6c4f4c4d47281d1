/*
 * Computes processor use from the growth of tick counters between two calls. next() reads the
 * system, process and main-thread counters, subtracts the stored ones, stores the new ones and
 * turns the differences into percentages.
 */
#include "CpuUseSampler.h"

#include "impl/ProcFile.h"

#include <QDebug>

#include <unistd.h>

namespace system_info_kit_impl {

namespace {

// The main thread's task id is the process id.
QString mainThreadStatPath()
{
    return QStringLiteral("self/task/") + QString::number(qint64(getpid())) + QStringLiteral("/stat");
}

} // namespace

CpuUseInfo CpuUseSampler::next(const QString &procRoot)
{
    qint64 idleTicks = 0;
    qint64 allTicks = 0;
    if (!ProcFile::systemTicks(ProcFile::read(procRoot, QStringLiteral("stat")), &idleTicks, &allTicks)) {
        qCritical() << "Error on GetSystemTimes call";
        return CpuUseInfo();
    }
    const qint64 processTicks = ProcFile::processTicks(ProcFile::read(procRoot, QStringLiteral("self/stat")));
    if (processTicks < 0) {
        qCritical() << "Error on GetProcessTimes call";
        return CpuUseInfo();
    }
    // The path holds the real id of the running process, so a substitute tree needs a task folder
    // of that number.
    const qint64 threadTicks = ProcFile::processTicks(ProcFile::read(procRoot, mainThreadStatPath()));
    if (threadTicks < 0) {
        qCritical() << "Error on GetThreadTimes call";
        return CpuUseInfo();
    }

    const double system = double(allTicks - m_previousAllTicks);
    const double idle = double(idleTicks - m_previousIdleTicks);
    const double process = double(processTicks - m_previousProcessTicks);
    const double thread = double(threadTicks - m_previousThreadTicks);
    // Reached only when all three readings succeeded; after a failure the old values stay, and the
    // next result covers the longer span.
    m_previousAllTicks = allTicks;
    m_previousIdleTicks = idleTicks;
    m_previousProcessTicks = processTicks;
    m_previousThreadTicks = threadTicks;

    // With 400 ticks in all, 300 idle, 50 for the process and 25 for its main thread, the results
    // are 25, 12.5 and 50 percent. Without the guards, two readings within one tick would divide
    // by zero.
    const double totalUse = system <= 0 ? 0 : (1 - idle / system) * 100;
    const double processUse = process <= 0 || system <= 0 ? 0 : process / system * 100;
    const double mainThreadUse = thread <= 0 || process <= 0 ? 0 : thread / process * 100;
    // The three files are read one after the other, so a part can count a tick more than its whole.
    return CpuUseInfo(totalUse, qMin(processUse, 100.0), qMin(mainThreadUse, 100.0));
}

} // namespace system_info_kit_impl
