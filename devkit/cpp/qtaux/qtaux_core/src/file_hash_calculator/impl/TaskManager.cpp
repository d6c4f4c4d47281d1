#include "TaskManager.h"

#include "file_hash_calculator/impl/FileHashCalculatorTask.h"
#include "file_hash_calculator/impl/TaskCarousel.h"

#include <QCoreApplication>

namespace qtaux_core_file_hash_calculator_impl {

TaskManager::TaskManager()
{
    m_workerThread.setObjectName(QStringLiteral("qtaux_core_file_hash_calculator_impl::TaskManager::m_workerThread"));
    m_carousel = new TaskCarousel(&m_workerThread);
    m_workerThread.start();
    // The thread ends with the application object, before the statics of the process go: its
    // per-thread state (the execution monitor's among it) must not outlive them.
    qAddPostRoutine([] { instance()->stopWorkerThread(); });
}

TaskManager::~TaskManager()
{
    stopWorkerThread();
    // The thread has ended, so its objects may be freed from here.
    delete m_carousel;
}

TaskManager *TaskManager::instance()
{
    static TaskManager manager;
    return &manager;
}

void TaskManager::stopWorkerThread()
{
    m_workerThread.quit();
    m_workerThread.wait();
}

void TaskManager::addTask(FileHashCalculatorTask *task)
{
    task->moveToThread(&m_workerThread);
    m_carousel->add(task);
}

} // namespace qtaux_core_file_hash_calculator_impl
