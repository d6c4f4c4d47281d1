#pragma once

#include "file_hash_calculator/FileHashCalculatorError.h"
#include "misc/IncrementalHash.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QObject>

#include <atomic>
#include <memory>

namespace qtaux_core_file_hash_calculator_impl {

// One run of a calculation, served one step at a time on the worker thread. Every step reopens the
// file and checks its size and modification time, so no handle stays open between steps and a file
// that changes under the calculation is noticed.
class FileHashCalculatorTask : public QObject
{
    Q_OBJECT

public:
    FileHashCalculatorTask(QCryptographicHash::Algorithm algorithm, const QString &filePath, qint64 startPos,
                           qint64 endPos, std::shared_ptr<std::atomic<bool>> interruption);
    ~FileHashCalculatorTask() override;

    // Reads and hashes at most one chunk.
    void onService();
    bool isFinished() const { return m_finished; }

Q_SIGNALS:
    void finished(int fileError, const QByteArray &result);
    void progress(qint64 bytesProcessed, qint64 bytesTotal);

private:
    // False when the task has ended in the first step.
    bool prepare();
    void serviceChunk();
    // The digest only with NoError.
    void finish(FileHashCalculatorError error, const QByteArray &digest = QByteArray());

    QString m_filePath;
    qint64 m_startPos;
    qint64 m_endPos;
    qint64 m_fileSize = -1;
    qint64 m_fileModifiedMillis = -1;
    qint64 m_currentPos = -1;
    std::shared_ptr<std::atomic<bool>> m_interruption;
    bool m_finished = false;
    qint64 m_nextProgressMillis;
    IncrementalHash m_hash;
    QByteArray m_buffer;
};

} // namespace qtaux_core_file_hash_calculator_impl
