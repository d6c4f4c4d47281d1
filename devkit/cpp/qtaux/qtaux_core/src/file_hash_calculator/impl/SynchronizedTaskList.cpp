/*
 * One mutex guards both the task list and the turn index; remove gives the task back without
 * deleting it.
 */
#include "SynchronizedTaskList.h"

#include "file_hash_calculator/impl/FileHashCalculatorTask.h"

namespace qtaux_core_file_hash_calculator_impl {

SynchronizedTaskList::~SynchronizedTaskList()
{
    qDeleteAll(m_tasks);
}

bool SynchronizedTaskList::add(FileHashCalculatorTask *task)
{
    const QMutexLocker locker(&m_mutex);
    if (m_tasks.contains(task))
        return false;
    m_tasks.append(task);
    return true;
}

FileHashCalculatorTask *SynchronizedTaskList::next()
{
    const QMutexLocker locker(&m_mutex);
    // Null also comes once when a removal leaves the index at the end: with two tasks, serving and
    // removing the first leaves index 1 in a list of one.
    FileHashCalculatorTask *const task = m_index < m_tasks.size() ? m_tasks.at(m_index) : nullptr;
    ++m_index;
    if (m_index >= m_tasks.size())
        m_index = 0;
    return task;
}

void SynchronizedTaskList::remove(FileHashCalculatorTask *task)
{
    const QMutexLocker locker(&m_mutex);
    m_tasks.removeAll(task);
}

} // namespace qtaux_core_file_hash_calculator_impl
