#pragma once

#include "ArgumentPermissionWatcher.h"
#include "EngineErrorTexts.h"
#include "enums/RoomType.h"
#include "rooms/Room.h"

// The mechanics of the watchers of joining and leaving a public room on one's own: the room's own flag
// decides, except for the privileged, who always may. Each such watcher names its flag and who is privileged.
template <class Derived>
class RoomSelfMembershipPermissionWatcher : public ArgumentPermissionWatcher<Derived, qint64>
{
public:
    using Flag = bool RoomProperties::*;
    enum class Privileged { Administrators, ModeratorsAndAdministrators };

    Permission determinePermission() const override
    {
        const Room room = this->findRoom(roomId());
        if (room.isNull())
            return Permission::denied(roomNotFoundErrorText(roomId()));
        if (room.roomType() != RoomType::Public)
            return Permission::denied(QStringLiteral("Only RoomType::Public is allowed"));
        // The moderator test first: it logs a requester who is no member, administrator or not.
        if (m_privileged == Privileged::ModeratorsAndAdministrators && this->isRoomModerator(roomId()))
            return Permission::granted();
        if (this->isActiveAdministrator())
            return Permission::granted();
        return Permission(room.properties().*m_flag, QString());
    }

    qint64 roomId() const { return this->template argument<0>(); }

protected:
    RoomSelfMembershipPermissionWatcher(Flag flag, Privileged privileged, qint64 roomId, qint64 userId,
                                        Engine *engine, QObject *parent)
        : ArgumentPermissionWatcher<Derived, qint64>(roomId, userId, engine, parent)
        , m_flag(flag)
        , m_privileged(privileged)
    {
        this->recompute();
    }

private:
    const Flag m_flag;
    const Privileged m_privileged;
};
