#pragma once

#include "push_texts/RoomSessionsLookup.h"

class UserSessionPool;

// The sessions of rooms as the real session pool finds them.
class PoolRoomSessionsLookup final : public RoomSessionsLookup
{
public:
    // The pool is not owned and must outlive this object.
    explicit PoolRoomSessionsLookup(const UserSessionPool *userSessionPool);

    QList<UserSessionView> userSessionsByRoomIds(const QList<qint64> &roomIds) const override;

private:
    const UserSessionPool *const m_userSessionPool;
};
