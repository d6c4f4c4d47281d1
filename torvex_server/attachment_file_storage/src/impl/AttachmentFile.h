#pragma once

#include "messages/attachment_chunks/AppendAttachmentChunkError.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QtGlobal>

class GreenTimer;

namespace attachment_file_storage_impl {

// One attachment's file, kept open between the chunks of an upload; idle for 5 s, it asks to leave the pool.
class AttachmentFile : public QObject
{
    Q_OBJECT

public:
    static constexpr int kIdleIntervalMillis = 5000;

    AttachmentFile(qint64 attachmentId, QObject *owner);
    ~AttachmentFile() override;

    qint64 attachmentId() const { return m_attachmentId; }

    AppendAttachmentChunkError appendChunk(qint64 chunkOffset, const QByteArray &chunkData, qint64 declaredFileSize);
    void close() { m_file.close(); }

signals:
    void deleteFromAttachmentFilePoolRequested(attachment_file_storage_impl::AttachmentFile *sender);

private:
    // Makes the missing directories first.
    bool openForWriting();
    void startChecksumVerification();

    qint64 m_attachmentId;
    QObject *m_owner;
    QFile m_file;
    GreenTimer *m_idleTimer;
};

} // namespace attachment_file_storage_impl
