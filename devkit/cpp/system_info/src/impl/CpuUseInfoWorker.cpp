#include "CpuUseInfoWorker.h"

#include "impl/ProcFile.h"

#include <QCoreApplication>
#include <QMetaMethod>

namespace system_info_kit_impl {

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
    Q_EMIT cpuUseInfoChanged(m_sampler.next(ProcFile::systemRoot()));
}

} // namespace system_info_kit_impl
