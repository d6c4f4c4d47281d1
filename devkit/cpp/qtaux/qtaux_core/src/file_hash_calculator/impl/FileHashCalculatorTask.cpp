/*
 * Hashes a file range one chunk per onService call, so that a long file does not hold the thread.
 * The first call checks the range and records the file's size and modification time; each chunk is
 * read only while both still match. Position and hash state carry over between calls, and every
 * ending goes through finish.
 */
#include "FileHashCalculatorTask.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>

namespace qtaux_core_file_hash_calculator_impl {

namespace {

// Interruption is noticed only between chunks, so this size also bounds how long it can wait.
constexpr qint64 ChunkSize = 1048576;
constexpr qint64 ProgressIntervalMillis = 500;

} // namespace

FileHashCalculatorTask::FileHashCalculatorTask(QCryptographicHash::Algorithm algorithm, const QString &filePath,
                                               qint64 startPos, qint64 endPos,
                                               std::shared_ptr<std::atomic<bool>> interruption)
    : m_filePath(filePath)
    , m_startPos(startPos)
    , m_endPos(endPos)
    , m_interruption(std::move(interruption))
    , m_nextProgressMillis(QDateTime::currentMSecsSinceEpoch() + ProgressIntervalMillis)
    , m_hash(algorithm)
{
}

FileHashCalculatorTask::~FileHashCalculatorTask()
{
    qDebug() << "Deleted";
}

void FileHashCalculatorTask::onService()
{
    if (m_interruption->load()) {
        finish(FileHashCalculatorError::InterruptedError);
        return;
    }
    // A size of -1 means not yet prepared; after a successful preparation the first chunk follows
    // in the same call.
    if (m_fileSize == -1 && !prepare())
        return;
    serviceChunk();
}

bool FileHashCalculatorTask::prepare()
{
    const QFileInfo info(m_filePath);
    if (!info.isFile()) {
        finish(FileHashCalculatorError::NoSuchFileError);
        return false;
    }
    m_fileSize = info.size();
    m_fileModifiedMillis = info.lastModified().toMSecsSinceEpoch();
    if (m_endPos == -1)
        m_endPos = m_fileSize;
    // A start equal to the file size is allowed and gives an empty range.
    if (m_startPos < 0 || m_fileSize < m_startPos) {
        qCritical() << "Invalid m_startPos=" << m_startPos << "; m_fileSize=" << m_fileSize;
        finish(FileHashCalculatorError::RangeIsOutOfBoundsError);
        return false;
    }
    m_currentPos = m_startPos;
    // For a file of 100 bytes, 40 to 30 and 40 to 101 are both rejected.
    if (!(m_startPos <= m_endPos && m_endPos <= m_fileSize)) {
        qCritical() << "Invalid m_endPos=" << m_endPos << "; m_startPos=" << m_startPos << ", m_fileSize=" << m_fileSize;
        finish(FileHashCalculatorError::RangeIsOutOfBoundsError);
        return false;
    }
    return true;
}

void FileHashCalculatorTask::serviceChunk()
{
    const QFileInfo info(m_filePath);
    if (!info.isFile()) {
        finish(FileHashCalculatorError::FileDeletedDuringProcessingError);
        return;
    }
    // The file is not kept open between calls, so this comparison is what reveals a change.
    if (info.size() != m_fileSize || info.lastModified().toMSecsSinceEpoch() != m_fileModifiedMillis) {
        finish(FileHashCalculatorError::FileModifiedDuringProcessingError);
        return;
    }
    if (m_currentPos < 0 || m_currentPos > m_fileSize) {
        qCritical() << "Invalid m_currentPos=" << m_currentPos << "; m_fileSize=" << m_fileSize;
        finish(FileHashCalculatorError::RangeIsOutOfBoundsError);
        return;
    }
    {
        QFile file(m_filePath);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(m_currentPos) || file.pos() != m_currentPos) {
            finish(FileHashCalculatorError::FileReadError);
            return;
        }
        // A range of 2500000 bytes is read as 1048576, 1048576 and 402848, if no read falls short.
        const qint64 wanted = qMin(m_endPos - m_currentPos, ChunkSize);
        // An empty range skips the read, whose result of 0 would count as an error.
        if (wanted > 0) {
            m_buffer.resize(ChunkSize);
            const qint64 got = file.read(m_buffer.data(), wanted);
            if (got <= 0) {
                finish(FileHashCalculatorError::FileReadError);
                return;
            }
            // Advancing by the bytes actually read lets the next call resume after a short read.
            m_currentPos += got;
            m_hash.addData(QByteArrayView(m_buffer.constData(), got));
        }
    }
    if (m_endPos < m_currentPos) {
        qCritical() << "m_endPos < m_currentPos";
        finish(FileHashCalculatorError::RangeIsOutOfBoundsError);
        return;
    }
    if (m_currentPos == m_endPos) {
        // Sent whatever the interval, so listeners always see the full count before finished.
        Q_EMIT progress(m_endPos - m_startPos, m_endPos - m_startPos);
        const QByteArray digest = m_hash.result();
        finish(FileHashCalculatorError::NoError, digest);
        qDebug().noquote() << digest.toHex();
        return;
    }
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now > m_nextProgressMillis) {
        m_nextProgressMillis = now + ProgressIntervalMillis;
        Q_EMIT progress(m_currentPos - m_startPos, m_endPos - m_startPos);
    }
}

void FileHashCalculatorTask::finish(FileHashCalculatorError error, const QByteArray &digest)
{
    m_finished = true;
    Q_EMIT finished(error.toInt(), digest);
}

} // namespace qtaux_core_file_hash_calculator_impl
