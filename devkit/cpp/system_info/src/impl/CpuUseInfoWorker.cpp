#include "CpuUseInfoWorker.h"

#include "impl/ProcFile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaMethod>

#include <unistd.h>

namespace system_info_kit_impl {

namespace {

// The main thread's task id is the process id.
QByteArray mainThreadStatPath()
{
    return "/proc/self/task/" + QByteArray::number(qint64(getpid())) + "/stat";
}

} // namespace

CpuUseInfoWorker::CpuUseInfoWorker()
    : UseInfoWorker(nullptr)
{
    // The thread ends with the application object, before the statics of the process go: its
    // per-thread state (the execution monitor's among it) must not outlive them.
    qAddPostRoutine([] { instance()->stop(); });
}

CpuUseInfoWorker::~CpuUseInfoWorker()
{
    stop();
}

CpuUseInfoWorker *CpuUseInfoWorker::instance()
{
    static CpuUseInfoWorker worker;
    return &worker;
}

bool CpuUseInfoWorker::hasListeners() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&CpuUseInfoWorker::cpuUseInfoChanged));
}

void CpuUseInfoWorker::sample()
{
    Q_EMIT cpuUseInfoChanged(measure());
}

CpuUseInfo CpuUseInfoWorker::measure()
{
    static const QByteArray threadStatPath = mainThreadStatPath();
    qint64 idleTicks = 0;
    qint64 allTicks = 0;
    if (!ProcFile::systemTicks(ProcFile::read("/proc/stat"), &idleTicks, &allTicks)) {
        qCritical() << "Error on GetSystemTimes call";
        return CpuUseInfo();
    }
    const qint64 processTicks = ProcFile::processTicks(ProcFile::read("/proc/self/stat"));
    if (processTicks < 0) {
        qCritical() << "Error on GetProcessTimes call";
        return CpuUseInfo();
    }
    const qint64 threadTicks = ProcFile::processTicks(ProcFile::read(threadStatPath.constData()));
    if (threadTicks < 0) {
        qCritical() << "Error on GetThreadTimes call";
        return CpuUseInfo();
    }

    const double system = double(allTicks - m_previousAllTicks);
    const double idle = double(idleTicks - m_previousIdleTicks);
    const double process = double(processTicks - m_previousProcessTicks);
    const double thread = double(threadTicks - m_previousThreadTicks);
    m_previousAllTicks = allTicks;
    m_previousIdleTicks = idleTicks;
    m_previousProcessTicks = processTicks;
    m_previousThreadTicks = threadTicks;

    const double totalUse = system <= 0 ? 0 : (1 - idle / system) * 100;
    const double processUse = process <= 0 || system <= 0 ? 0 : process / system * 100;
    const double mainThreadUse = thread <= 0 || process <= 0 ? 0 : thread / process * 100;
    return CpuUseInfo(totalUse, processUse, mainThreadUse);
}

} // namespace system_info_kit_impl
