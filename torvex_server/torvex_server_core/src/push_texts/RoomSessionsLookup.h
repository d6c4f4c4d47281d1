#pragma once

#include "services/UserSessionView.h"

#include <QList>
#include <QtGlobal>

// The session pool as push triggers see it.
class RoomSessionsLookup
{
public:
    virtual ~RoomSessionsLookup() = default;

    // The distinct sessions of all members of these rooms, in the pool's order.
    virtual QList<UserSessionView> userSessionsByRoomIds(const QList<qint64> &roomIds) const = 0;
};
