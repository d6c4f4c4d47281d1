/*
 * Reduces an engine event to the membership change it means for UDP, keeping just the ids of the
 * user or room concerned. The event type selects the concrete class to cast to.
 */
#include "server/EngineEventMembershipChange.h"

#include "events/RoomCreatedEngineEvent.h"
#include "events/RoomDeletedEngineEvent.h"
#include "events/UserDeletedEngineEvent.h"
#include "events/UserToRoomRelationCreatedEngineEvent.h"
#include "events/UserToRoomRelationDeletedEngineEvent.h"

UdpMembershipChange udpMembershipChangeOf(const EngineEvent &event)
{
    switch (event.type().value()) {
    case EngineEventType::UserToRoomRelationCreatedEngineEvent: {
        // The static cast does no check at run time, so each case label must name exactly the
        // class it casts to.
        const auto &created = static_cast<const UserToRoomRelationCreatedEngineEvent &>(event);
        return UdpMembershipChange::relationCreated(created.userId(), created.roomId());
    }
    case EngineEventType::UserToRoomRelationDeletedEngineEvent: {
        const auto &deleted = static_cast<const UserToRoomRelationDeletedEngineEvent &>(event);
        return UdpMembershipChange::relationDeleted(deleted.userId(), deleted.roomId());
    }
    case EngineEventType::RoomCreatedEngineEvent:
        return UdpMembershipChange::roomCreated(static_cast<const RoomCreatedEngineEvent &>(event).roomId());
    case EngineEventType::RoomDeletedEngineEvent:
        return UdpMembershipChange::roomDeleted(static_cast<const RoomDeletedEngineEvent &>(event).roomId());
    case EngineEventType::UserDeletedEngineEvent:
        return UdpMembershipChange::userDeleted(static_cast<const UserDeletedEngineEvent &>(event).userId());
    // Every event type not listed above ends here, so a new event that alters membership needs its
    // own case.
    default:
        // An updated relation keeps its user and room: the sets hold no more than the pair.
        return UdpMembershipChange();
    }
}
