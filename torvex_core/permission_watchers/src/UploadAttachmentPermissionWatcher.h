#pragma once

#include "ArgumentPermissionWatcher.h"

// Whether the requester may send the content of an attachment or change its state: whoever owns the message
// it belongs to, a moderator of its room or an administrator, when the room lets files be sent or attached there.
class UploadAttachmentPermissionWatcher : public ArgumentPermissionWatcher<UploadAttachmentPermissionWatcher, qint64>
{
public:
    UploadAttachmentPermissionWatcher(qint64 attachmentId, qint64 userId, Engine *engine, QObject *parent);

    Permission determinePermission() const override;

    qint64 attachmentId() const { return argument<0>(); }
};
