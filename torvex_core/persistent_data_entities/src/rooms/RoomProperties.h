#pragma once

#include "permissions/RoomPermissions.h"

#include <QByteArray>
#include <QString>

// A room's own permission layer and its membership rules, stored and sent as an ArgMap. A plain record
// without null state; by default members may leave but not join by themselves.
class RoomProperties
{
public:
    // Bytes that are no ArgMap give the default record.
    static RoomProperties fromByteArray(const QByteArray &bytes);
    // Always all four keys.
    QByteArray toByteArray() const;

    QString toString() const;

    bool operator==(const RoomProperties &other) const = default;

    RoomPermissions m_specificRoomPermissions;
    bool m_autoAddNewUsersToThisRoom = false;
    bool m_canUserSelfAddToThisRoom = false;
    bool m_canUserSelfRemoveFromThisRoom = true;
};
