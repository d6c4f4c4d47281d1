#pragma once

#include "ArgumentPermissionWatcher.h"

// Whether the requester may rename or delete an attachment: administrators and the moderators of the message's
// room may, the message's author when the room lets him handle the files of his own messages.
class RenameOrDeleteAttachmentPermissionWatcher
    : public ArgumentPermissionWatcher<RenameOrDeleteAttachmentPermissionWatcher, qint64>
{
public:
    RenameOrDeleteAttachmentPermissionWatcher(qint64 attachmentId, qint64 userId, Engine *engine, QObject *parent);

    Permission determinePermission() const override;

    qint64 attachmentId() const { return argument<0>(); }
};
