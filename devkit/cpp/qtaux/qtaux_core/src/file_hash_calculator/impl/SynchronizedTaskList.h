#pragma once

#include <QList>
#include <QMutex>

namespace qtaux_core_file_hash_calculator_impl {

class FileHashCalculatorTask;

// The running tasks, filled by the callers' threads and served round-robin by the worker thread.
class SynchronizedTaskList
{
public:
    SynchronizedTaskList() = default;
    // Deletes the tasks left over; only once the worker thread has ended.
    ~SynchronizedTaskList();
    SynchronizedTaskList(const SynchronizedTaskList &) = delete;
    SynchronizedTaskList &operator=(const SynchronizedTaskList &) = delete;

    // False, adding nothing, when the list already holds the task.
    bool add(FileHashCalculatorTask *task);
    // The task whose turn it is, or null when the list is empty.
    FileHashCalculatorTask *next();
    void remove(FileHashCalculatorTask *task);

private:
    QMutex m_mutex;
    QList<FileHashCalculatorTask *> m_tasks;
    int m_index = 0;
};

} // namespace qtaux_core_file_hash_calculator_impl
