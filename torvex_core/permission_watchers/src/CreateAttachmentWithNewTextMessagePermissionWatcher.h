#pragma once

#include "ArgumentPermissionWatcher.h"

// Whether the requester may send a file with a new message into the room's main thread or a discussion.
class CreateAttachmentWithNewTextMessagePermissionWatcher
    : public ArgumentPermissionWatcher<CreateAttachmentWithNewTextMessagePermissionWatcher, qint64, bool>
{
public:
    CreateAttachmentWithNewTextMessagePermissionWatcher(qint64 roomId, bool isInDiscussion, qint64 userId,
                                                        Engine *engine, QObject *parent);

    Permission determinePermission() const override;

    qint64 roomId() const { return argument<0>(); }
    bool isInDiscussion() const { return argument<1>(); }
};
