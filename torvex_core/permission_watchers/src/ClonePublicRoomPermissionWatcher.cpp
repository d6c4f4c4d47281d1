/*
 * Puts conditions on the source room in front of the rule for creating public rooms: the room must
 * exist, be public and have the requester as a member. After that the inherited rule gives the
 * answer.
 */
#include "ClonePublicRoomPermissionWatcher.h"

#include "EngineErrorTexts.h"
#include "enums/RoomType.h"
#include "rooms/Room.h"
#include "rooms/UserToRoomRelation.h"

ClonePublicRoomPermissionWatcher::ClonePublicRoomPermissionWatcher(qint64 roomId, qint64 userId, Engine *engine,
                                                                   QObject *parent)
    : CreatePublicRoomPermissionWatcher(Undecided(), userId, engine, parent)
    , m_roomId(roomId)
{
    // The Undecided base constructor leaves the decision to this point, because
    // determinePermission reads m_roomId, which is set after the base is built.
    recompute();
}

PermissionWatcher *ClonePublicRoomPermissionWatcher::clone(QObject *parent) const
{
    // The room id is held by this class and not among the base's arguments, so the copy has to be
    // built here.
    return new ClonePublicRoomPermissionWatcher(m_roomId, userId(), engine(), parent);
}

Permission ClonePublicRoomPermissionWatcher::determinePermission() const
{
    const Room room = findRoom(m_roomId);
    if (room.isNull())
        return Permission::denied(roomNotFoundErrorText(m_roomId));
    if (room.roomType() != RoomType::Public)
        return Permission::denied(QStringLiteral("Only Public room can be cloned"));
    if (findRelation(userId(), m_roomId).isNull())
        return Permission::denied(userToRoomRelationNotFoundErrorText(userId(), m_roomId));
    return CreatePublicRoomPermissionWatcher::determinePermission();
}
