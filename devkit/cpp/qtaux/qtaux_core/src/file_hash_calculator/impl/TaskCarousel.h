#pragma once

#include "file_hash_calculator/impl/SynchronizedTaskList.h"

#include <QObject>

namespace qtaux_core_file_hash_calculator_impl {

class FileHashCalculatorTask;

// Serves the running tasks one step each, in turn, between the other events of the worker thread.
class TaskCarousel : public QObject
{
    Q_OBJECT

public:
    explicit TaskCarousel(QThread *workerThread);

    // Callable from any thread.
    void add(FileHashCalculatorTask *task);

private Q_SLOTS:
    void onService();

private:
    void requestService();

    SynchronizedTaskList m_tasks;
};

} // namespace qtaux_core_file_hash_calculator_impl
