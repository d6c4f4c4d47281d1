/*
 * Provides named samples of the requests that set permissions and of their responses, as lambdas
 * passed to a static Family object. Nothing is built until a lambda runs, and each run allocates a
 * new message.
 */
#include "messages/permission_settings/SetPersonalGlobalPermissionsRequest.h"
#include "messages/permission_settings/SetPersonalGlobalPermissionsResponse.h"
#include "messages/permission_settings/SetPersonalRoomPermissionsRequest.h"
#include "messages/permission_settings/SetPersonalRoomPermissionsResponse.h"
#include "messages/permission_settings/SetSpecificRoomPermissionsRequest.h"
#include "messages/permission_settings/SetSpecificRoomPermissionsResponse.h"

#include "MessageSamples.h"
#include "PermissionSetSamples.h"

using namespace client_server_protocol;
using namespace permission_set_samples;

namespace {

// A response repeats the id of its request: 11, 13 and 14 appear in both. User ids lie in the
// twenties and room ids in the thirties, so a swapped argument is visible. The sets cover mixed,
// all inherited and all denied, and one response carries an error with text.
const MessageSamples::Family permissionSettingsSamples({
    {"SetPersonalRoomPermissionsRequest",
     [] { return new SetPersonalRoomPermissionsRequest(11, 21, 31, roomPermissions()); }},
    {"SetPersonalRoomPermissionsRequestAllInherited",
     [] { return new SetPersonalRoomPermissionsRequest(12, 22, 32, RoomPermissions()); }},
    {"SetPersonalRoomPermissionsResponse", [] { return new SetPersonalRoomPermissionsResponse(11, ResponseError()); }},
    {"SetPersonalGlobalPermissionsRequest",
     [] { return new SetPersonalGlobalPermissionsRequest(13, 23, globalPermissions()); }},
    {"SetPersonalGlobalPermissionsResponse",
     [] { return new SetPersonalGlobalPermissionsResponse(13, ResponseError::commonError(QStringLiteral("No user"))); }},
    {"SetSpecificRoomPermissionsRequest",
     [] { return new SetSpecificRoomPermissionsRequest(14, 34, RoomPermissions::allDenied()); }},
    {"SetSpecificRoomPermissionsResponse", [] { return new SetSpecificRoomPermissionsResponse(14, ResponseError()); }},
});

} // namespace
