/*
 * Turns the byte counts reported after each appended chunk into progress events for the members of
 * the attachment's room. onAttachmentChunkAppended decides whether a count is worth an event, and
 * sendAttachmentUploadProgressEvent finds the way from attachment to text message to room and
 * sends it. The two share the owner's seam, through which both the engine and the room members are
 * reached. The time of the last event is kept per attachment id, so uploads do not slow each
 * other's events.
 */
#include "impl/AttachmentUploadProgressEventSender.h"

#include "AttachmentEngine.h"
#include "AttachmentFileStorageOwner.h"
#include "Engine.h"
#include "TextMessageEngine.h"
#include "impl/AttachmentFileStorageImpl.h"
#include "messages/attachment_progress/AttachmentUploadProgressEvent.h"

#include <QDateTime>
#include <QDebug>

#include <atomic>

namespace attachment_file_storage_impl {

namespace {

const char kSenderObjectName[] = "attachment_file_storage_impl::AttachmentUploadProgressEventSender::instance";
// Shared by the senders of all owners in the process; null means the system clock.
std::atomic<AttachmentUploadProgressEventSender::Clock> g_clock{nullptr};

} // namespace

AttachmentUploadProgressEventSender::AttachmentUploadProgressEventSender(QObject *owner)
    : QObject(owner)
    , m_owner(owner)
{
}

AttachmentUploadProgressEventSender *AttachmentUploadProgressEventSender::instance(QObject *owner)
{
    const QString objectName = QString::fromLatin1(kSenderObjectName);
    // The sender is a child of its owner and dies with it. Only direct children are searched, so a
    // sender that belongs to an object deeper in the tree is not taken for this owner's.
    const auto children =
        owner->findChildren<AttachmentUploadProgressEventSender *>(objectName, Qt::FindDirectChildrenOnly);
    if (!children.isEmpty())
        return children.first();
    auto *sender = new AttachmentUploadProgressEventSender(owner);
    sender->setObjectName(objectName);
    return sender;
}

void AttachmentUploadProgressEventSender::setClock(Clock clock)
{
    g_clock.store(clock);
}

qint64 AttachmentUploadProgressEventSender::now()
{
    // Loaded once, so that the pointer tested and the pointer called are the same even if setClock
    // runs in between.
    if (Clock clock = g_clock.load())
        return clock();
    return QDateTime::currentMSecsSinceEpoch();
}

void AttachmentUploadProgressEventSender::onAttachmentChunkAppended(qint64 attachmentId, qint64 numberOfUploadedBytes)
{
    AttachmentFileStorageOwner *seam = AttachmentFileStorageImpl::ownerSeam(m_owner);
    if (!seam)
        return;
    const Attachment attachment = seam->engine()->attachmentEngine()->findAttachmentByAttachmentId(attachmentId);
    if (attachment.isNull()) {
        qCritical() << "Attachment not found by attachmentId=" << attachmentId;
        return;
    }
    if (attachment.fileSize() < numberOfUploadedBytes) {
        qCritical() << "attachment.fileSize() < numberOfUploadedBytes";
        return;
    }
    // The final size passes the interval unasked, and dropping the entry leaves nothing behind for
    // a finished upload.
    if (numberOfUploadedBytes == attachment.fileSize()) {
        sendAttachmentUploadProgressEvent(attachmentId, numberOfUploadedBytes);
        m_lastEventTimes.remove(attachmentId);
        return;
    }
    const qint64 currentTime = now();
    // An entry in the hash means "sent recently". With chunks at 0, 300, 501 and 502 ms, the first
    // is sent, the next two find the entry and are not, the one at 501 lets it expire (0 + 500 <
    // 501), and the one at 502 is sent again.
    if (!m_lastEventTimes.contains(attachmentId)) {
        m_lastEventTimes.insert(attachmentId, currentTime);
        sendAttachmentUploadProgressEvent(attachmentId, numberOfUploadedBytes);
    }
    // Sweeps the entries of all attachments, so an upload that was given up is forgotten when
    // another one goes on.
    m_lastEventTimes.removeIf([currentTime](const QHash<qint64, qint64>::iterator &it) {
        return it.value() + kMinEventIntervalMillis < currentTime;
    });
}

void AttachmentUploadProgressEventSender::sendAttachmentUploadProgressEvent(qint64 attachmentId,
                                                                            qint64 numberOfUploadedBytes)
{
    AttachmentFileStorageOwner *seam = AttachmentFileStorageImpl::ownerSeam(m_owner);
    if (!seam)
        return;
    Engine *engine = seam->engine();
    const Attachment attachment = engine->attachmentEngine()->findAttachmentByAttachmentId(attachmentId);
    if (attachment.isNull()) {
        qCritical() << "Attachment not found by attachmentId=" << attachmentId;
        return;
    }
    // The message's room is the one whose members see the message, and so the upload.
    const TextMessage textMessage =
        engine->textMessageEngine()->findTextMessageByTextMessageId(attachment.textMessageId());
    if (textMessage.isNull()) {
        qCritical() << "TextMessage not found by textMessageId=" << attachment.textMessageId();
        return;
    }
    seam->sendToRoomMembers(textMessage.roomId(),
                            client_server_protocol::AttachmentUploadProgressEvent(attachmentId, numberOfUploadedBytes));
}

} // namespace attachment_file_storage_impl
