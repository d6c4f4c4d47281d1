/*
 * Hands named sample responses to a namespace-scope Family object that is constructed during
 * static initialisation. Each entry holds a lambda instead of a message, so a response is
 * allocated only when its lambda is called.
 */
#include "messages/permission_responses/BasicGlobalPermissionsResponse.h"
#include "messages/permission_responses/BasicPrivateRoomPermissionsResponse.h"
#include "messages/permission_responses/BasicPublicRoomPermissionsResponse.h"
#include "messages/permission_responses/RenewWebApiAccessTokenResponse.h"

#include "MessageSamples.h"
#include "PermissionSetSamples.h"

using namespace client_server_protocol;
using namespace permission_set_samples;

namespace {

// Request ids differ from 1 to 5. The empty token has its own name because its class is already
// listed with a 16-byte token.
const MessageSamples::Family permissionResponsesSamples({
    {"BasicGlobalPermissionsResponse", [] { return new BasicGlobalPermissionsResponse(1, globalPermissions()); }},
    {"BasicPublicRoomPermissionsResponse", [] { return new BasicPublicRoomPermissionsResponse(2, roomPermissions()); }},
    {"BasicPrivateRoomPermissionsResponse",
     [] { return new BasicPrivateRoomPermissionsResponse(3, RoomPermissions::allGranted()); }},
    {"RenewWebApiAccessTokenResponse",
     [] { return new RenewWebApiAccessTokenResponse(4, QByteArray::fromHex("8f362689a2fc016eab88ef5d9385359a")); }},
    {"RenewWebApiAccessTokenResponseWithEmptyToken", [] { return new RenewWebApiAccessTokenResponse(5, {}); }},
});

} // namespace
