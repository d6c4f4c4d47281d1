#pragma once

#include "core/Request.h"
#include "permissions/RoomPermissions.h"

namespace client_server_protocol {

// Replaces the personal permissions that a user has in one room (kept with the user's relation to the room).
// Hand-written: its text names the room before the user, unlike the wire.
class SetPersonalRoomPermissionsRequest final : public Request
{
public:
    SetPersonalRoomPermissionsRequest();
    SetPersonalRoomPermissionsRequest(qint32 requestId, qint64 userId, qint64 roomId,
                                      const RoomPermissions &personalRoomPermissions);

    qint64 userId() const { return m_userId; }
    qint64 roomId() const { return m_roomId; }
    const RoomPermissions &personalRoomPermissions() const { return m_personalRoomPermissions; }

    // Permission bytes that are no permission map refuse the request.
    static SetPersonalRoomPermissionsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    qint64 m_userId = 0;
    qint64 m_roomId = 0;
    RoomPermissions m_personalRoomPermissions;
};

} // namespace client_server_protocol
