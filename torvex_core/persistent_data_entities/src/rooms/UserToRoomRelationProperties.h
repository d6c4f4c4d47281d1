#pragma once

#include "permissions/RoomPermissions.h"

#include <QByteArray>
#include <QString>

// One member's settings in one room and the member's personal permission layer there, stored and sent as
// an ArgMap. A plain record without null state.
class UserToRoomRelationProperties
{
public:
    // Bytes that are no ArgMap give the default record.
    static UserToRoomRelationProperties fromByteArray(const QByteArray &bytes);
    // Always all five keys.
    QByteArray toByteArray() const;

    QString toString() const;

    bool operator==(const UserToRoomRelationProperties &other) const = default;

    bool m_isModerator = false;
    bool m_isArchived = false;
    bool m_isPinned = false;
    bool m_isNotificationsMuted = false;
    RoomPermissions m_personalRoomPermissions;
};
