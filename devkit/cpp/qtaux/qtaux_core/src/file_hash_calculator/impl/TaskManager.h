#pragma once

#include "MonitoredThread.h"

#include <QObject>

namespace qtaux_core_file_hash_calculator_impl {

class FileHashCalculatorTask;
class TaskCarousel;

// Owns the one worker thread that serves every file hash calculation of the process.
class TaskManager : public QObject
{
    Q_OBJECT

public:
    static TaskManager *instance();
    ~TaskManager() override;

    // Hands the task, created in the calling thread, over to the worker thread.
    void addTask(FileHashCalculatorTask *task);
    QThread *workerThread() { return &m_workerThread; }

private:
    TaskManager();
    void stopWorkerThread();

    MonitoredThread m_workerThread;
    TaskCarousel *m_carousel;
};

} // namespace qtaux_core_file_hash_calculator_impl
