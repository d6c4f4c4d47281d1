#pragma once

#include "permissions/GlobalPermissions.h"
#include "permissions/RoomPermissions.h"

// Permission sets with a mix of states, so that a set read back in the wrong place or order shows.
namespace permission_set_samples {

inline GlobalPermissions globalPermissions()
{
    GlobalPermissions permissions;
    permissions.m_canCreatePrivateRoom = PermissionState::Granted;
    permissions.m_canCreatePublicRoom = PermissionState::Denied;
    permissions.m_canRenewWebApiAccessToken = PermissionState::Granted;
    return permissions;
}

inline RoomPermissions roomPermissions()
{
    RoomPermissions permissions;
    permissions.m_canSendTextMessagesInMainThread = PermissionState::Granted;
    permissions.m_canShareScreen = PermissionState::Denied;
    permissions.m_canCreateMeetings = PermissionState::Granted;
    return permissions;
}

// Bytes that are no permission map (no valid item list at all).
inline const QByteArray noPermissionMap = QByteArray::fromHex("ff00");

// What the permission map's reader logs when it refuses such bytes.
inline const QString permissionReaderLine = QStringLiteral("ArgMap::fromByteArray failed");

} // namespace permission_set_samples
