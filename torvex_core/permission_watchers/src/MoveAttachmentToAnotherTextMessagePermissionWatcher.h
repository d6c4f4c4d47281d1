#pragma once

#include "ArgumentPermissionWatcher.h"

// Whether the requester may move an attachment to another message: he must be able to take it from its message
// and to attach files to the other one.
class MoveAttachmentToAnotherTextMessagePermissionWatcher
    : public ArgumentPermissionWatcher<MoveAttachmentToAnotherTextMessagePermissionWatcher, qint64, qint64>
{
public:
    MoveAttachmentToAnotherTextMessagePermissionWatcher(qint64 attachmentId, qint64 targetTextMessageId,
                                                        qint64 userId, Engine *engine, QObject *parent);

    Permission determinePermission() const override;

    qint64 attachmentId() const { return argument<0>(); }
    qint64 targetTextMessageId() const { return argument<1>(); }
};
