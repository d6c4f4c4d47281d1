/*
 * Supplies sample messages for the room part of the protocol, as a table of names and factories
 * passed to a static MessageSamples::Family. A message is created only when its lambda is called,
 * and the caller receives the sole pointer to it. Where a request and its response are both
 * listed, they share a request id, for example 3 for deleting a room and 16 for adding a user to
 * several rooms. Several classes appear more than once under names with a suffix, to cover an
 * empty name, a cleared flag, an empty list or a failure.
 */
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

#include "MessageSamples.h"

#include <limits>

using namespace client_server_protocol;

namespace {

// Shared by the samples that show a failed response. The lambdas can use it without a capture
// because it has static storage duration, and they read it when they are called, not when the
// table is built.
const ResponseError roomDeniedError = ResponseError::commonError(QStringLiteral("Denied"));
// The value is 9223372036854775807. It shows up a room id that is cut to 32 bits anywhere on its
// way, because the lower half alone would read as -1.
constexpr qint64 largestId = std::numeric_limits<qint64>::max();

// Argument order differs between the classes: SetPublicRoomModeratorRequest takes room 12 before
// user 77, while AddUserToPublicRoomsRequest takes user 77 before the rooms. Single ids are plain
// integers, so a swap compiles without complaint. ClonePublicRoomResponse is built either from the
// id of the new room or from an error, and the type of the second argument selects which. The room
// list {12, 3, 12} is unsorted and has a repeat, so sorting it or removing duplicates would change
// the message. Entry names must tell variants of one class apart, hence suffixes such as WithError
// or NotArchived.
const MessageSamples::Family roomSamples({
    {"CreatePublicRoomRequest", [] { return new CreatePublicRoomRequest(1, QStringLiteral("Développement")); }},
    {"CreatePublicRoomRequestWithEmptyName", [] { return new CreatePublicRoomRequest(2, QString()); }},
    {"DeleteRoomRequest", [] { return new DeleteRoomRequest(3, largestId); }},
    {"DeleteRoomResponse", [] { return new DeleteRoomResponse(3, ResponseError()); }},
    {"DeleteRoomResponseWithError", [] { return new DeleteRoomResponse(3, roomDeniedError); }},
    {"RenamePublicRoomRequest", [] { return new RenamePublicRoomRequest(4, 12, QStringLiteral("Ops")); }},
    {"RenamePublicRoomResponse", [] { return new RenamePublicRoomResponse(4, roomDeniedError); }},
    {"CreatePrivateRoomRequest", [] { return new CreatePrivateRoomRequest(5, 77); }},
    {"SetRoomArchivedRequest", [] { return new SetRoomArchivedRequest(6, 12, true); }},
    {"SetRoomArchivedRequestNotArchived", [] { return new SetRoomArchivedRequest(6, 12, false); }},
    {"SetRoomArchivedResponse", [] { return new SetRoomArchivedResponse(6, ResponseError()); }},
    {"SetPublicRoomModeratorRequest", [] { return new SetPublicRoomModeratorRequest(7, 12, 77, true); }},
    {"SetPublicRoomModeratorResponse", [] { return new SetPublicRoomModeratorResponse(7, roomDeniedError); }},
    {"SetRoomPinnedRequest", [] { return new SetRoomPinnedRequest(8, 12, true); }},
    {"SetRoomPinnedResponse", [] { return new SetRoomPinnedResponse(8, ResponseError()); }},
    {"AddUserToPublicRoomRequest", [] { return new AddUserToPublicRoomRequest(9, 77, 12); }},
    {"AddUserToPublicRoomResponse", [] { return new AddUserToPublicRoomResponse(9, ResponseError()); }},
    {"RemoveUserFromPublicRoomRequest", [] { return new RemoveUserFromPublicRoomRequest(10, 77, 12); }},
    {"RemoveUserFromPublicRoomResponse", [] { return new RemoveUserFromPublicRoomResponse(10, roomDeniedError); }},
    {"SetRoomNotificationsMutedRequest", [] { return new SetRoomNotificationsMutedRequest(11, 12, true); }},
    {"SetRoomNotificationsMutedResponse", [] { return new SetRoomNotificationsMutedResponse(11, ResponseError()); }},
    {"SetAutoAddNewUsersToRoomRequest", [] { return new SetAutoAddNewUsersToRoomRequest(12, 12, true); }},
    {"SetAutoAddNewUsersToRoomResponse", [] { return new SetAutoAddNewUsersToRoomResponse(12, ResponseError()); }},
    {"SetCanUsersSelfAddToRoomRequest", [] { return new SetCanUsersSelfAddToRoomRequest(13, 12, false); }},
    {"SetCanUsersSelfAddToRoomResponse", [] { return new SetCanUsersSelfAddToRoomResponse(13, roomDeniedError); }},
    {"SetCanUsersSelfRemoveFromRoomRequest", [] { return new SetCanUsersSelfRemoveFromRoomRequest(14, 12, true); }},
    {"SetCanUsersSelfRemoveFromRoomResponse",
     [] { return new SetCanUsersSelfRemoveFromRoomResponse(14, ResponseError()); }},
    {"ClonePublicRoomRequest", [] { return new ClonePublicRoomRequest(15, 12, QStringLiteral("Ops copy")); }},
    {"ClonePublicRoomResponseCreated", [] { return new ClonePublicRoomResponse(15, 13); }},
    {"ClonePublicRoomResponseFailed", [] { return new ClonePublicRoomResponse(15, roomDeniedError); }},
    {"AddUserToPublicRoomsRequest", [] { return new AddUserToPublicRoomsRequest(16, 77, {12, 3, 12}); }},
    {"AddUserToPublicRoomsRequestWithoutRooms", [] { return new AddUserToPublicRoomsRequest(16, 77, {}); }},
    {"AddUserToPublicRoomsResponse",
     [] { return new AddUserToPublicRoomsResponse(16, ResponseError(), {3, 12}); }},
    {"AddUserToPublicRoomsResponseFailed", [] { return new AddUserToPublicRoomsResponse(16, roomDeniedError); }},
});

} // namespace
