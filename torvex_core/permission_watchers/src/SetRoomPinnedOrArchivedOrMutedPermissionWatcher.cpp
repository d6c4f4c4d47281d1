/*
 * Grants a room's settings by membership alone: the room must exist and the requester must have a
 * relation to it, moderator or not. The first decision is made in the constructor, later ones when
 * update lets an event through.
 */
#include "SetRoomPinnedOrArchivedOrMutedPermissionWatcher.h"

#include "EngineErrorTexts.h"
#include "events/UserToRoomRelationUpdatedEngineEvent.h"
#include "rooms/Room.h"
#include "rooms/UserToRoomRelation.h"

#include <QDebug>

SetRoomPinnedOrArchivedOrMutedPermissionWatcher::SetRoomPinnedOrArchivedOrMutedPermissionWatcher(qint64 roomId,
                                                                                                 qint64 userId,
                                                                                                 Engine *engine,
                                                                                                 QObject *parent)
    : ArgumentPermissionWatcher(roomId, userId, engine, parent)
{
    recompute();
}

Permission SetRoomPinnedOrArchivedOrMutedPermissionWatcher::determinePermission() const
{
    // Clients offer these settings only for the rooms they list: a missing room or membership is their fault.
    if (findRoom(roomId()).isNull()) {
        qCritical().noquote() << roomNotFoundErrorText(roomId());
        return Permission::denied();
    }
    // No exception is made for administrators: without a relation to the room they are denied as
    // well.
    if (findRelation(userId(), roomId()).isNull()) {
        qCritical().noquote() << userToRoomRelationNotFoundErrorText(userId(), roomId());
        return Permission::denied();
    }
    return Permission::granted();
}

void SetRoomPinnedOrArchivedOrMutedPermissionWatcher::update(const EngineEvent &event)
{
    // The static_cast below is valid only once the type is known.
    if (event.type() != EngineEventType::UserToRoomRelationUpdatedEngineEvent)
        return;
    // Only the room is compared, so a change of another member's relation in this room also leads
    // to a new decision.
    if (static_cast<const UserToRoomRelationUpdatedEngineEvent &>(event).roomId() == roomId())
        recompute();
}
