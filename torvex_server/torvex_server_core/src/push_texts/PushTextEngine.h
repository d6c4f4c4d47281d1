#pragma once

#include "rooms/UserToRoomRelation.h"
#include "settings/PushNotificationOptions.h"
#include "users/User.h"

#include <QByteArray>
#include <QtGlobal>

// What push texts and their triggers read of the engine: users, the server's id, room relations and the push
// options. An adapter over the real engine implements it; everything runs on the main thread.
class PushTextEngine
{
public:
    virtual ~PushTextEngine() = default;

    // The null user when none has that id.
    virtual User findUserByUserId(qint64 userId) const = 0;
    virtual QByteArray serverId() const = 0;
    // The null relation when the user is not related to the room.
    virtual UserToRoomRelation findUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) const = 0;
    virtual PushNotificationOptions pushNotificationOptions() const = 0;
};
