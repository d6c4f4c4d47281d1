#pragma once

#include "ArgumentPermissionWatcher.h"

// Whether the requester may attach a file to a stored message: administrators and the room's moderators may,
// its author when he may still change it and the room lets him attach files to his own messages.
class CreateAttachmentForExistingTextMessagePermissionWatcher
    : public ArgumentPermissionWatcher<CreateAttachmentForExistingTextMessagePermissionWatcher, qint64>
{
public:
    CreateAttachmentForExistingTextMessagePermissionWatcher(qint64 textMessageId, qint64 userId, Engine *engine,
                                                            QObject *parent);

    Permission determinePermission() const override;

    qint64 textMessageId() const { return argument<0>(); }
};
