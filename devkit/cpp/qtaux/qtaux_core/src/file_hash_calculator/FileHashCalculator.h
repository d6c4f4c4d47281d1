#pragma once

#include "file_hash_calculator/FileHashCalculatorError.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QObject>

namespace qtaux_core_file_hash_calculator_impl {
class FileHashCalculatorImpl;
}

// Hashes a file, or the byte range [startPos, endPos) of it (endPos -1: to the end), without blocking
// the caller: one shared worker thread reads and hashes all running calculations in 1 MiB steps, in
// turn. Destroying a running calculator interrupts its calculation.
class FileHashCalculator : public QObject
{
    Q_OBJECT

public:
    FileHashCalculator(QCryptographicHash::Algorithm algorithm, const QString &filePath, qint64 startPos = 0,
                       qint64 endPos = -1, QObject *parent = nullptr);

    void start();
    // The outcome of the last run (NoError before any run).
    FileHashCalculatorError error() const;
    // The raw digest of the last successful run, empty otherwise.
    QByteArray result() const;

Q_SIGNALS:
    void progress(qint64 bytesProcessed, qint64 bytesTotal);
    void finished();

private:
    qtaux_core_file_hash_calculator_impl::FileHashCalculatorImpl *m_impl;
};
