/*
 * Appends the chunks of an upload in order to one file and starts the checksum check when the
 * declared size is reached. appendChunk() opens the file when needed, checks offset and size,
 * writes, and reports the new size to the progress sender. By a signal the file asks its pool to
 * drop it, after 5 s without a chunk or once it has reached or passed the declared size.
 */
#include "impl/AttachmentFile.h"

#include "AttachmentEngine.h"
#include "Engine.h"
#include "impl/AttachmentChecksumCalculator.h"
#include "impl/AttachmentFileStorageImpl.h"
#include "impl/AttachmentUploadProgressEventSender.h"
#include "impl/FilePermissions.h"
#include "AttachmentFileStorageOwner.h"
#include "green_timer/GreenTimer.h"

#include <QFileInfo>

namespace attachment_file_storage_impl {

AttachmentFile::AttachmentFile(qint64 attachmentId, QObject *owner)
    : m_attachmentId(attachmentId)
    , m_owner(owner)
    , m_idleTimer(new GreenTimer(this))
{
    // Without a store the name stays empty; openForWriting() then refuses, and appendChunk()
    // answers FileWriteError.
    if (AttachmentFileStorage *storage = AttachmentFileStorage::instance(owner))
        m_file.setFileName(storage->filePathName(attachmentId));
    m_idleTimer->setSingleShot(true);
    m_idleTimer->setInterval(kIdleIntervalMillis);
    connect(m_idleTimer, &GreenTimer::timeout, this, [this] { emit deleteFromAttachmentFilePoolRequested(this); });
    m_idleTimer->start();
}

AttachmentFile::~AttachmentFile() = default;

AppendAttachmentChunkError AttachmentFile::appendChunk(qint64 chunkOffset, const QByteArray &chunkData,
                                                       qint64 declaredFileSize)
{
    // Refused chunks count as activity too: the 5 s start again at each call.
    m_idleTimer->start();
    if (!m_file.isOpen() && !openForWriting())
        return AppendAttachmentChunkError::FileWriteError;
    const qint64 currentSize = m_file.size();
    // No gaps and no overwriting: with 4096 bytes stored, offset 4096 is accepted, while 0 and
    // 8192 are refused.
    if (chunkOffset != currentSize)
        return AppendAttachmentChunkError::WrongChunkOffsetError;
    // With 8192 bytes stored and 10000 declared, 1808 more fit and complete the file; 1809 are
    // refused before anything is written.
    if (currentSize + chunkData.size() > declaredFileSize)
        return AppendAttachmentChunkError::ChunkDataTooLongError;
    // Chunks of one upload follow each other, so the position is already there but after a reopening.
    if (m_file.pos() != chunkOffset && (!m_file.seek(chunkOffset) || m_file.pos() != chunkOffset))
        return AppendAttachmentChunkError::FileWriteError;
    if (m_file.write(chunkData) != chunkData.size() || !m_file.flush())
        return AppendAttachmentChunkError::FileWriteError;

    const qint64 newSize = m_file.size();
    AttachmentUploadProgressEventSender::instance(m_owner)->onAttachmentChunkAppended(m_attachmentId, newSize);
    if (newSize > declaredFileSize) {
        m_file.close();
        emit deleteFromAttachmentFilePoolRequested(this);
        return AppendAttachmentChunkError::ChunkDataTooLongError;
    }
    if (newSize == declaredFileSize) {
        // Closed before the hashing, which goes by the path. The pool defers the deletion of this
        // object, so the return after the signal still runs on a live one.
        m_file.close();
        startChecksumVerification();
        emit deleteFromAttachmentFilePoolRequested(this);
    }
    return AppendAttachmentChunkError::Ok;
}

bool AttachmentFile::openForWriting()
{
    // Once per opening rather than per chunk: the directories cannot go while the file is open here, as only
    // deleteFile removes them and it closes the file first.
    const QString path = m_file.fileName();
    if (path.isEmpty() || !ensureDirectoryExists(QFileInfo(path).absolutePath()))
        return false;
    // ReadWrite keeps the bytes already there, where WriteOnly alone would truncate them, so an
    // upload can go on after an idle close. The permissions apply when the open creates the file.
    return m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered, kPrivateFilePermissions);
}

void AttachmentFile::startChecksumVerification()
{
    AttachmentFileStorageOwner *seam = AttachmentFileStorageImpl::ownerSeam(m_owner);
    if (!seam)
        return;
    // Set before the calculator starts, so that it cannot overwrite the final state. It also lets
    // a newly created store find a check that was cut short.
    seam->engine()->attachmentEngine()->setAttachmentState(
        m_attachmentId, AttachmentState::ChecksumVerificationOnServerSideInProgress);
    auto *calculator = new AttachmentChecksumCalculator(m_attachmentId, m_owner);
    calculator->start();
}

} // namespace attachment_file_storage_impl
