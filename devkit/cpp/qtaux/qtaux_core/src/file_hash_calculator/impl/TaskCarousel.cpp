/*
 * Each add posts one queued event to the worker thread, which serves one step and posts the next
 * event.
 */
#include "TaskCarousel.h"

#include "file_hash_calculator/impl/FileHashCalculatorTask.h"

#include <QDebug>
#include <QThread>

namespace qtaux_core_file_hash_calculator_impl {

TaskCarousel::TaskCarousel(QThread *workerThread)
{
    moveToThread(workerThread);
}

void TaskCarousel::add(FileHashCalculatorTask *task)
{
    if (!m_tasks.add(task))
        qCritical() << "Already contains this task";
    requestService();
}

void TaskCarousel::onService()
{
    FileHashCalculatorTask *const task = m_tasks.next();
    // A null task ends only this chain of events; tasks still listed are carried on by the others,
    // one having been posted per add.
    if (!task)
        return;
    task->onService();
    if (task->isFinished()) {
        m_tasks.remove(task);
        task->deleteLater();
    }
    requestService();
}

void TaskCarousel::requestService()
{
    QMetaObject::invokeMethod(this, &TaskCarousel::onService, Qt::QueuedConnection);
}

} // namespace qtaux_core_file_hash_calculator_impl
