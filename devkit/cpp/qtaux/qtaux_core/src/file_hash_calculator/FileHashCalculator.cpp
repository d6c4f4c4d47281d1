/*
 * Forwards calls to an implementation object and re-emits its signals, keeping the task and worker
 * thread types out of the public header.
 */
#include "FileHashCalculator.h"

#include "file_hash_calculator/impl/FileHashCalculatorImpl.h"

using qtaux_core_file_hash_calculator_impl::FileHashCalculatorImpl;

// The implementation object takes this one as its parent, which deletes it, so no destructor is
// needed.
FileHashCalculator::FileHashCalculator(QCryptographicHash::Algorithm algorithm, const QString &filePath,
                                       qint64 startPos, qint64 endPos, QObject *parent)
    : QObject(parent)
    , m_impl(new FileHashCalculatorImpl(algorithm, filePath, startPos, endPos, this))
{
    // Connected before start() can be called, so no signal of a run is missed.
    connect(m_impl, &FileHashCalculatorImpl::progress, this, &FileHashCalculator::progress);
    connect(m_impl, &FileHashCalculatorImpl::finished, this, &FileHashCalculator::finished);
}

void FileHashCalculator::start()
{
    m_impl->start();
}

FileHashCalculatorError FileHashCalculator::error() const
{
    return m_impl->error();
}

// Raw bytes, not text: a SHA-256 digest is 32 bytes, not 64 hex digits.
QByteArray FileHashCalculator::result() const
{
    return m_impl->result();
}
