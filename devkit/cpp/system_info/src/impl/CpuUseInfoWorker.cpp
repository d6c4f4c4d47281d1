#include "CpuUseInfoWorker.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaMethod>

#include <unistd.h>

namespace system_info_kit_impl {

namespace {

// The main thread's task id is the process id.
QString mainThreadStatPath(const QString &procRoot)
{
    return procRoot + QStringLiteral("/self/task/") + QString::number(qint64(getpid())) + QStringLiteral("/stat");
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

void CpuUseInfoWorker::setProcRoot(const QString &procRoot)
{
    const QMutexLocker locker(&m_procRootMutex);
    m_procRoot = procRoot;
}

QString CpuUseInfoWorker::procRoot() const
{
    const QMutexLocker locker(&m_procRootMutex);
    return m_procRoot;
}

bool CpuUseInfoWorker::hasListeners() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&CpuUseInfoWorker::cpuUseInfoChanged));
}

void CpuUseInfoWorker::sample()
{
    Q_EMIT cpuUseInfoChanged(measure());
}

CpuUseInfo CpuUseInfoWorker::useBetween(const Ticks &previous, const Ticks &current)
{
    const double system = double(current.all - previous.all);
    const double idle = double(current.idle - previous.idle);
    const double process = double(current.process - previous.process);
    const double thread = double(current.thread - previous.thread);
    const double totalUse = system <= 0 ? 0 : (1 - idle / system) * 100;
    const double processUse = process <= 0 || system <= 0 ? 0 : process / system * 100;
    const double mainThreadUse = thread <= 0 || process <= 0 ? 0 : thread / process * 100;
    return CpuUseInfo(totalUse, processUse, mainThreadUse);
}

CpuUseInfo CpuUseInfoWorker::measure()
{
    const QString root = procRoot();
    if (root != m_previousProcRoot) {
        // Figures from another root are no previous sample of these files.
        m_previousProcRoot = root;
        m_previous = Ticks();
    }
    Ticks current;
    if (!ProcFile::systemTicks(ProcFile::read(root + QStringLiteral("/stat")), &current.idle, &current.all)) {
        qCritical() << "Error on GetSystemTimes call";
        return CpuUseInfo();
    }
    current.process = ProcFile::processTicks(ProcFile::read(root + QStringLiteral("/self/stat")));
    if (current.process < 0) {
        qCritical() << "Error on GetProcessTimes call";
        return CpuUseInfo();
    }
    current.thread = ProcFile::processTicks(ProcFile::read(mainThreadStatPath(root)));
    if (current.thread < 0) {
        qCritical() << "Error on GetThreadTimes call";
        return CpuUseInfo();
    }
    const CpuUseInfo use = useBetween(m_previous, current);
    m_previous = current;
    return use;
}

} // namespace system_info_kit_impl
