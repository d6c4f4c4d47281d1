#pragma once

#include <QHash>
#include <QObject>
#include <QtGlobal>

namespace attachment_file_storage_impl {

// Tells the attachment's room how far an upload has come: at most about one event per attachment every
// 500 ms, and always the final size.
class AttachmentUploadProgressEventSender : public QObject
{
    Q_OBJECT

public:
    using Clock = qint64 (*)();
    static constexpr qint64 kMinEventIntervalMillis = 500;

    static AttachmentUploadProgressEventSender *instance(QObject *owner);
    // Milliseconds since the epoch; null restores the system clock. Lets tests drive time by hand.
    static void setClock(Clock clock);

    void onAttachmentChunkAppended(qint64 attachmentId, qint64 numberOfUploadedBytes);
    void sendAttachmentUploadProgressEvent(qint64 attachmentId, qint64 numberOfUploadedBytes);

private:
    explicit AttachmentUploadProgressEventSender(QObject *owner);
    static qint64 now();

    QObject *m_owner;
    QHash<qint64, qint64> m_lastEventTimes;
};

} // namespace attachment_file_storage_impl
