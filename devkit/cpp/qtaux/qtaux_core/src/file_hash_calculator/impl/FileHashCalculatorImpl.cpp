/*
 * Starts a hash task for the worker thread and takes its outcome back through signals. The shared
 * interruption flag links the two sides and also marks a run in progress: it is set in start and
 * cleared when the task reports its end.
 */
#include "FileHashCalculatorImpl.h"

#include "file_hash_calculator/impl/FileHashCalculatorTask.h"
#include "file_hash_calculator/impl/TaskManager.h"

#include <QDebug>

namespace qtaux_core_file_hash_calculator_impl {

FileHashCalculatorImpl::FileHashCalculatorImpl(QCryptographicHash::Algorithm algorithm, const QString &filePath,
                                               qint64 startPos, qint64 endPos, QObject *parent)
    : QObject(parent)
    , m_algorithm(algorithm)
    , m_filePath(filePath)
    , m_startPos(startPos)
    , m_endPos(endPos)
{
}

FileHashCalculatorImpl::~FileHashCalculatorImpl()
{
    // The task ends with InterruptedError at its next step; its signals die with this receiver.
    if (m_interruption)
        m_interruption->store(true);
}

void FileHashCalculatorImpl::start()
{
    if (m_interruption) {
        qCritical() << "Already started;";
        return;
    }
    // error() therefore gives NoError during a run too; it tells of success only after finished().
    m_error = FileHashCalculatorError::NoError;
    m_result.clear();
    m_interruption = std::make_shared<std::atomic<bool>>(false);
    // Signals are connected before the task is handed over, since the worker could otherwise
    // finish it unheard.
    auto *const task = new FileHashCalculatorTask(m_algorithm, m_filePath, m_startPos, m_endPos, m_interruption);
    connect(task, &FileHashCalculatorTask::progress, this, &FileHashCalculatorImpl::onProgress);
    connect(task, &FileHashCalculatorTask::finished, this, &FileHashCalculatorImpl::onFinished);
    TaskManager::instance()->addTask(task);
}

void FileHashCalculatorImpl::onProgress(qint64 bytesProcessed, qint64 bytesTotal)
{
    Q_EMIT progress(bytesProcessed, bytesTotal);
}

void FileHashCalculatorImpl::onFinished(int fileHashCalculatorError, const QByteArray &result)
{
    // Cleared first and announced last, so a slot on finished() can read the outcome and call
    // start() again.
    m_interruption.reset();
    m_error = FileHashCalculatorError::fromInt(fileHashCalculatorError);
    m_result = result;
    Q_EMIT finished();
}

} // namespace qtaux_core_file_hash_calculator_impl
