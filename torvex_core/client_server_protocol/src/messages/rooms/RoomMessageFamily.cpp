/*
 * Enters the room requests and responses into a message class registry, one class at a time. The
 * classes are passed as template arguments, so each header included above is needed for its full
 * class definition, and no message object is built here. The caller owns the registry, and nothing
 * is kept between calls.
 */
#include "messages/rooms/RoomMessageFamily.h"

#include "core/MessageClassRegistry.h"
#include "messages/rooms/AddUserToPublicRoomRequest.h"
#include "messages/rooms/AddUserToPublicRoomResponse.h"
#include "messages/rooms/AddUserToPublicRoomsRequest.h"
#include "messages/rooms/AddUserToPublicRoomsResponse.h"
#include "messages/rooms/ClonePublicRoomRequest.h"
#include "messages/rooms/ClonePublicRoomResponse.h"
#include "messages/rooms/CreatePrivateRoomRequest.h"
#include "messages/rooms/CreatePublicRoomRequest.h"
#include "messages/rooms/DeleteRoomRequest.h"
#include "messages/rooms/DeleteRoomResponse.h"
#include "messages/rooms/RemoveUserFromPublicRoomRequest.h"
#include "messages/rooms/RemoveUserFromPublicRoomResponse.h"
#include "messages/rooms/RenamePublicRoomRequest.h"
#include "messages/rooms/RenamePublicRoomResponse.h"
#include "messages/rooms/SetAutoAddNewUsersToRoomRequest.h"
#include "messages/rooms/SetAutoAddNewUsersToRoomResponse.h"
#include "messages/rooms/SetCanUsersSelfAddToRoomRequest.h"
#include "messages/rooms/SetCanUsersSelfAddToRoomResponse.h"
#include "messages/rooms/SetCanUsersSelfRemoveFromRoomRequest.h"
#include "messages/rooms/SetCanUsersSelfRemoveFromRoomResponse.h"
#include "messages/rooms/SetPublicRoomModeratorRequest.h"
#include "messages/rooms/SetPublicRoomModeratorResponse.h"
#include "messages/rooms/SetRoomArchivedRequest.h"
#include "messages/rooms/SetRoomArchivedResponse.h"
#include "messages/rooms/SetRoomNotificationsMutedRequest.h"
#include "messages/rooms/SetRoomNotificationsMutedResponse.h"
#include "messages/rooms/SetRoomPinnedRequest.h"
#include "messages/rooms/SetRoomPinnedResponse.h"

namespace client_server_protocol {

// A new room message needs both its include and an add line here; with the include alone it
// compiles but doesn't become part of this family.
void RoomMessageFamily::registerInto(MessageClassRegistry &registry)
{
    // This request and CreatePrivateRoomRequest are added without a response class beside them,
    // unlike the other requests here.
    registry.add<CreatePublicRoomRequest>();
    registry.add<DeleteRoomRequest>();
    registry.add<DeleteRoomResponse>();
    registry.add<RenamePublicRoomRequest>();
    registry.add<RenamePublicRoomResponse>();
    registry.add<CreatePrivateRoomRequest>();
    registry.add<SetRoomArchivedRequest>();
    registry.add<SetRoomArchivedResponse>();
    registry.add<SetPublicRoomModeratorRequest>();
    registry.add<SetPublicRoomModeratorResponse>();
    // Pinning, like archiving and muting, concerns the requester's own view of a room, while the
    // moderator pair above changes a member's role in it.
    registry.add<SetRoomPinnedRequest>();
    registry.add<SetRoomPinnedResponse>();
    registry.add<AddUserToPublicRoomRequest>();
    registry.add<AddUserToPublicRoomResponse>();
    registry.add<RemoveUserFromPublicRoomRequest>();
    registry.add<RemoveUserFromPublicRoomResponse>();
    registry.add<SetRoomNotificationsMutedRequest>();
    registry.add<SetRoomNotificationsMutedResponse>();
    registry.add<SetAutoAddNewUsersToRoomRequest>();
    registry.add<SetAutoAddNewUsersToRoomResponse>();
    registry.add<SetCanUsersSelfAddToRoomRequest>();
    registry.add<SetCanUsersSelfAddToRoomResponse>();
    registry.add<SetCanUsersSelfRemoveFromRoomRequest>();
    registry.add<SetCanUsersSelfRemoveFromRoomResponse>();
    registry.add<ClonePublicRoomRequest>();
    registry.add<ClonePublicRoomResponse>();
    // The plural pair is separate from the single-room pair above because its request takes a list
    // of room ids and its response returns the ids that were added, where the single response
    // reports only an error.
    registry.add<AddUserToPublicRoomsRequest>();
    registry.add<AddUserToPublicRoomsResponse>();
}

} // namespace client_server_protocol
