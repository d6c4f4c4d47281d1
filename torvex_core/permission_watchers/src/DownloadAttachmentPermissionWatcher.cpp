#include "DownloadAttachmentPermissionWatcher.h"

#include "EngineErrorTexts.h"
#include "attachments/Attachment.h"
#include "rooms/UserToRoomRelation.h"

DownloadAttachmentPermissionWatcher::DownloadAttachmentPermissionWatcher(qint64 attachmentId, qint64 userId,
                                                                         Engine *engine, QObject *parent)
    : DownloadAttachmentPermissionWatcher(QList<qint64>{attachmentId}, userId, engine, parent)
{
}

DownloadAttachmentPermissionWatcher::DownloadAttachmentPermissionWatcher(const QList<qint64> &attachmentIds,
                                                                         qint64 userId, Engine *engine,
                                                                         QObject *parent)
    : ArgumentPermissionWatcher(attachmentIds, userId, engine, parent)
{
    recompute();
}

Permission DownloadAttachmentPermissionWatcher::determinePermission() const
{
    for (const qint64 attachmentId : attachmentIds()) {
        const Attachment attachment = findAttachment(attachmentId);
        if (attachment.isNull())
            return Permission::denied(attachmentNotFoundErrorText(attachmentId));
        if (findRelation(userId(), attachment.roomId()).isNull())
            return Permission::denied(userToRoomRelationNotFoundErrorText(userId(), attachment.roomId()));
    }
    return Permission::granted();
}
