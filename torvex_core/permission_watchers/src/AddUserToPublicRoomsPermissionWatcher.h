#pragma once

#include "ArgumentPermissionWatcher.h"

#include <QList>

// Whether the requester may add a user to each of a list of public rooms; the first room refused decides.
class AddUserToPublicRoomsPermissionWatcher
    : public ArgumentPermissionWatcher<AddUserToPublicRoomsPermissionWatcher, qint64, QList<qint64>>
{
public:
    AddUserToPublicRoomsPermissionWatcher(qint64 targetUserId, const QList<qint64> &roomIds, qint64 userId,
                                          Engine *engine, QObject *parent);

    Permission determinePermission() const override;

    qint64 targetUserId() const { return argument<0>(); }
    const QList<qint64> &roomIds() const { return argument<1>(); }
};
