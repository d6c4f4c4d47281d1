#pragma once

#include "enums/PermissionState.h"

#include <QByteArray>
#include <QString>

// The seven server-wide permissions of one layer (basic set, a user's personal set). A plain record
// without null state; a default set leaves every permission to the layer below (Inherited).
class GlobalPermissions
{
public:
    GlobalPermissions() = default;
    GlobalPermissions(PermissionState canCreatePrivateRoom, PermissionState canCreatePublicRoom,
                      PermissionState canSeeOtherUsersPropertiesPersonalDetails, PermissionState canChangePassword,
                      PermissionState uiCanSeeTaskBoard, PermissionState uiCanSeeMeetingBoard,
                      PermissionState canRenewWebApiAccessToken);

    static const GlobalPermissions &allGranted();
    static const GlobalPermissions &allDenied();

    // Reads the ArgMap form, or the older form of two Bools (private and public rooms; the rest Granted).
    // On failure: false, one Critical entry, and *out unchanged.
    static bool fromByteArray(const QByteArray &bytes, GlobalPermissions *out);
    // The same starting from all Inherited; a failed read gives all Inherited.
    static GlobalPermissions fromByteArray(const QByteArray &bytes);
    QByteArray toByteArray() const;

    QString toString() const;

    bool operator==(const GlobalPermissions &other) const = default;

    PermissionState m_canCreatePrivateRoom = PermissionState::Inherited;
    PermissionState m_canCreatePublicRoom = PermissionState::Inherited;
    PermissionState m_canSeeOtherUsersPropertiesPersonalDetails = PermissionState::Inherited;
    PermissionState m_canChangePassword = PermissionState::Inherited;
    PermissionState m_uiCanSeeTaskBoard = PermissionState::Inherited;
    PermissionState m_uiCanSeeMeetingBoard = PermissionState::Inherited;
    PermissionState m_canRenewWebApiAccessToken = PermissionState::Inherited;
};
