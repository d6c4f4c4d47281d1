#pragma once

#include "ArgumentPermissionWatcher.h"

// Whether the requester may delete a message: as for changing it.
class DeleteTextMessagePermissionWatcher
    : public ArgumentPermissionWatcher<DeleteTextMessagePermissionWatcher, qint64>
{
public:
    DeleteTextMessagePermissionWatcher(qint64 textMessageId, qint64 userId, Engine *engine, QObject *parent);

    Permission determinePermission() const override;

    qint64 textMessageId() const { return argument<0>(); }
};
