/*
 * Treats a move as taking the attachment away from where it is and attaching it to the target
 * message. Each half is asked of its own nested watcher, and both must grant.
 */
#include "MoveAttachmentToAnotherTextMessagePermissionWatcher.h"

#include "CreateAttachmentForExistingTextMessagePermissionWatcher.h"
#include "RenameOrDeleteAttachmentPermissionWatcher.h"

MoveAttachmentToAnotherTextMessagePermissionWatcher::MoveAttachmentToAnotherTextMessagePermissionWatcher(
    qint64 attachmentId, qint64 targetTextMessageId, qint64 userId, Engine *engine, QObject *parent)
    : ArgumentPermissionWatcher(attachmentId, targetTextMessageId, userId, engine, parent)
{
    recompute();
}

Permission MoveAttachmentToAnotherTextMessagePermissionWatcher::determinePermission() const
{
    const bool mayTake = nestedPermission<RenameOrDeleteAttachmentPermissionWatcher>(attachmentId()).isGranted();
    const bool mayAttach =
        nestedPermission<CreateAttachmentForExistingTextMessagePermissionWatcher>(targetTextMessageId()).isGranted();
    // The reason is empty for either outcome, so the nested watchers' denial texts are not passed
    // on.
    return Permission(mayTake && mayAttach, QString());
}
