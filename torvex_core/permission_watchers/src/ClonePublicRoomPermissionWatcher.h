#pragma once

#include "CreatePublicRoomPermissionWatcher.h"

// Whether the requester may create a public room as a copy of one he belongs to.
class ClonePublicRoomPermissionWatcher : public CreatePublicRoomPermissionWatcher
{
public:
    ClonePublicRoomPermissionWatcher(qint64 roomId, qint64 userId, Engine *engine, QObject *parent);

    PermissionWatcher *clone(QObject *parent) const override;
    Permission determinePermission() const override;

    qint64 roomId() const { return m_roomId; }

private:
    const qint64 m_roomId;
};
