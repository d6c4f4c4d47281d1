#pragma once

#include "core/Request.h"
#include "permissions/RoomPermissions.h"

namespace client_server_protocol {

// Replaces the permissions specific to one room (kept with the room).
class SetSpecificRoomPermissionsRequest final : public Request
{
public:
    SetSpecificRoomPermissionsRequest();
    SetSpecificRoomPermissionsRequest(qint32 requestId, qint64 roomId, const RoomPermissions &specificRoomPermissions);

    qint64 roomId() const { return m_roomId; }
    const RoomPermissions &specificRoomPermissions() const { return m_specificRoomPermissions; }

    // Permission bytes that are no permission map refuse the request.
    static SetSpecificRoomPermissionsRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

private:
    qint64 m_roomId = 0;
    RoomPermissions m_specificRoomPermissions;
};

} // namespace client_server_protocol
