/*
 * Hashes an uploaded file and settles the attachment's state by the result. start() hands the file
 * to a FileHashCalculator; its progress signals become events to the room's members, and its
 * finished signal leads through finishWith() to the new state and then to this object's deletion.
 * The owner is checked and the attachment looked up afresh at each signal, since either may have
 * gone while the hashing ran.
 */
#include "impl/AttachmentChecksumCalculator.h"

#include "AttachmentEngine.h"
#include "AttachmentFileStorageOwner.h"
#include "Engine.h"
#include "file_hash_calculator/FileHashCalculator.h"
#include "impl/AttachmentFileStorageImpl.h"
#include "messages/attachment_progress/AttachmentUploadProgressEvent.h"

#include <QDebug>

namespace attachment_file_storage_impl {

AttachmentChecksumCalculator::AttachmentChecksumCalculator(qint64 attachmentId, QObject *owner)
    : m_attachmentId(attachmentId)
    , m_owner(owner)
{
    // Owned by the store while it runs, so that a server going down interrupts it instead of leaking it.
    setParent(AttachmentFileStorageImpl::instance(owner));
}

// The object must come from new, since it releases itself with deleteLater(): here when there is
// no store, otherwise after the finished signal.
void AttachmentChecksumCalculator::start()
{
    AttachmentFileStorage *storage = AttachmentFileStorage::instance(m_owner);
    if (!storage) {
        deleteLater();
        return;
    }
    auto *calculator = new FileHashCalculator(QCryptographicHash::Sha1, storage->filePathName(m_attachmentId), 0, -1,
                                              this);
    // Connected before the start, so that no signal can be missed.
    connect(calculator, &FileHashCalculator::progress, this,
            &AttachmentChecksumCalculator::onFileHashCalculatorProgress);
    connect(calculator, &FileHashCalculator::finished, this,
            &AttachmentChecksumCalculator::onFileHashCalculatorFinished);
    calculator->start();
}

// The event is the one used for uploads, here with the count of bytes hashed so far.
void AttachmentChecksumCalculator::onFileHashCalculatorProgress(qint64 bytesProcessed, qint64 bytesTotal)
{
    Q_UNUSED(bytesTotal)
    AttachmentFileStorageOwner *seam = m_owner ? AttachmentFileStorageImpl::ownerSeam(m_owner) : nullptr;
    if (!seam)
        return;
    const Attachment attachment = seam->engine()->attachmentEngine()->findAttachmentByAttachmentId(m_attachmentId);
    if (attachment.isNull()) {
        qCritical() << "Attachment not found by attachmentId=" << m_attachmentId;
        return;
    }
    seam->sendToRoomMembers(attachment.roomId(),
                            client_server_protocol::AttachmentUploadProgressEvent(m_attachmentId, bytesProcessed));
}

void AttachmentChecksumCalculator::onFileHashCalculatorFinished()
{
    // sender() is valid just while the slot runs on a signal, so it is taken here and passed on.
    // finishWith() has several early returns; keeping it apart lets the deletion below follow each
    // of them.
    QObject *signalSender = sender();
    finishWith(signalSender);
    // Nothing refers to this object or its calculator any more.
    deleteLater();
}

void AttachmentChecksumCalculator::finishWith(QObject *signalSender)
{
    auto *calculator = qobject_cast<FileHashCalculator *>(signalSender);
    if (!calculator) {
        qCritical() << "FileHashCalculator expected";
        return;
    }
    AttachmentFileStorageOwner *seam = m_owner ? AttachmentFileStorageImpl::ownerSeam(m_owner) : nullptr;
    if (!seam)
        return;
    AttachmentEngine *attachmentEngine = seam->engine()->attachmentEngine();
    const Attachment attachment = attachmentEngine->findAttachmentByAttachmentId(m_attachmentId);
    if (attachment.isNull()) {
        qCritical() << "Attachment not found by attachmentId=" << m_attachmentId;
        return;
    }
    // A failed hash says nothing about the content, so the state is left alone. An attachment
    // still marked as in progress is hashed again when a store is next created.
    const FileHashCalculatorError error = calculator->error();
    if (error.value() != FileHashCalculatorError::NoError) {
        qCritical() << error.name();
        return;
    }
    const bool matches = calculator->result() == attachment.fileChecksum();
    const AttachmentState state = matches ? AttachmentState::ReadyForDownloadFromServerToClient
                                          : AttachmentState::ChecksumVerificationOnServerSideMismatch;
    attachmentEngine->setAttachmentState(m_attachmentId, state);
    if (!matches) {
        const QString path = AttachmentFileStorage::instance(m_owner)->filePathName(m_attachmentId);
        qCritical() << state.name() << ":" << attachment.fileName() << ":" << path;
    }
}

} // namespace attachment_file_storage_impl
