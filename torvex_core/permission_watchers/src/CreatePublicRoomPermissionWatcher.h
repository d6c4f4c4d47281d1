#pragma once

#include "ArgumentPermissionWatcher.h"

// Whether the requester may create a public room: an active administrator, or an active user whom the
// server-wide and personal permissions allow it.
class CreatePublicRoomPermissionWatcher : public ArgumentPermissionWatcher<CreatePublicRoomPermissionWatcher>
{
public:
    CreatePublicRoomPermissionWatcher(qint64 userId, Engine *engine, QObject *parent);

    Permission determinePermission() const override;

protected:
    struct Undecided
    {
    };
    // For a subclass whose rule needs its own arguments first: it decides itself.
    CreatePublicRoomPermissionWatcher(Undecided, qint64 userId, Engine *engine, QObject *parent);
};
