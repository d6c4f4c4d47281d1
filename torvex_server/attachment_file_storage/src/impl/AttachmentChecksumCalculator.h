#pragma once

#include <QObject>
#include <QPointer>
#include <QtGlobal>

namespace attachment_file_storage_impl {

// Verifies one uploaded file against the SHA-1 its uploader stored, hashing on a worker thread, and moves the
// attachment to ready or mismatch. Releases itself once finished; the store deletes one still running.
class AttachmentChecksumCalculator : public QObject
{
    Q_OBJECT

public:
    AttachmentChecksumCalculator(qint64 attachmentId, QObject *owner);

    void start();

public slots:
    void onFileHashCalculatorProgress(qint64 bytesProcessed, qint64 bytesTotal);
    void onFileHashCalculatorFinished();

private:
    void finishWith(QObject *sender);

    qint64 m_attachmentId;
    QPointer<QObject> m_owner;
};

} // namespace attachment_file_storage_impl
