#pragma once

#include "file_hash_calculator/FileHashCalculatorError.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QObject>

#include <atomic>
#include <memory>

namespace qtaux_core_file_hash_calculator_impl {

// The caller-side half of a calculation; its task runs on the worker thread.
class FileHashCalculatorImpl : public QObject
{
    Q_OBJECT

public:
    FileHashCalculatorImpl(QCryptographicHash::Algorithm algorithm, const QString &filePath, qint64 startPos,
                           qint64 endPos, QObject *parent);
    ~FileHashCalculatorImpl() override;

    void start();
    FileHashCalculatorError error() const { return m_error; }
    QByteArray result() const { return m_result; }

Q_SIGNALS:
    void progress(qint64 bytesProcessed, qint64 bytesTotal);
    void finished();

private Q_SLOTS:
    void onProgress(qint64 bytesProcessed, qint64 bytesTotal);
    void onFinished(int fileHashCalculatorError, const QByteArray &result);

private:
    QCryptographicHash::Algorithm m_algorithm;
    QString m_filePath;
    qint64 m_startPos;
    qint64 m_endPos;
    // Shared with the running task, which the worker thread may free at any moment: this side never
    // holds the task itself. Null when no task runs.
    std::shared_ptr<std::atomic<bool>> m_interruption;
    FileHashCalculatorError m_error = FileHashCalculatorError::NoError;
    QByteArray m_result;
};

} // namespace qtaux_core_file_hash_calculator_impl
