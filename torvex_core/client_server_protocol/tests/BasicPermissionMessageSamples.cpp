/*
 * Supplies named sample messages for reading and setting the basic permissions, globally and for
 * public and private rooms. Two helpers build permission sets with differing states, and the
 * factory lambdas wrap those sets in requests when called. Between them the samples cover mixed,
 * wholly inherited and wholly denied sets, and responses with and without an error.
 */
#include "messages/permissions/BasicGlobalPermissionsRequest.h"
#include "messages/permissions/BasicPrivateRoomPermissionsRequest.h"
#include "messages/permissions/BasicPublicRoomPermissionsRequest.h"
#include "messages/permissions/SetBasicGlobalPermissionsRequest.h"
#include "messages/permissions/SetBasicGlobalPermissionsResponse.h"
#include "messages/permissions/SetBasicPrivateRoomPermissionsRequest.h"
#include "messages/permissions/SetBasicPrivateRoomPermissionsResponse.h"
#include "messages/permissions/SetBasicPublicRoomPermissionsRequest.h"
#include "messages/permissions/SetBasicPublicRoomPermissionsResponse.h"

#include "MessageSamples.h"

using namespace client_server_protocol;

namespace {

const ResponseError permissionDeniedError = ResponseError::commonError(QStringLiteral("Denied"));

// Starts from all granted and changes two fields, so that the three states Granted, Denied and
// Inherited occur together in one set.
GlobalPermissions mixedGlobalPermissions()
{
    GlobalPermissions permissions = GlobalPermissions::allGranted();
    permissions.m_canCreatePublicRoom = PermissionState::Denied;
    permissions.m_canRenewWebApiAccessToken = PermissionState::Inherited;
    return permissions;
}

// Starts from a default set, whose fields are Inherited, so the two fields assigned here are the
// only ones that differ from it.
RoomPermissions mixedRoomPermissions()
{
    RoomPermissions permissions;
    permissions.m_canSendTextMessagesInMainThread = PermissionState::Granted;
    permissions.m_canEditOrDeleteOwnTextMessagesInDiscussion = PermissionState::Denied;
    return permissions;
}

// A set request and its response share a request id, such as 2 for the global pair. The set that
// is all inherited is a separate sample because it holds no explicit decision.
const MessageSamples::Family basicPermissionSamples({
    {"BasicGlobalPermissionsRequest", [] { return new BasicGlobalPermissionsRequest(1); }},
    {"SetBasicGlobalPermissionsRequest", [] { return new SetBasicGlobalPermissionsRequest(2, mixedGlobalPermissions()); }},
    {"SetBasicGlobalPermissionsRequestAllInherited",
     [] { return new SetBasicGlobalPermissionsRequest(2, GlobalPermissions()); }},
    {"SetBasicGlobalPermissionsResponse", [] { return new SetBasicGlobalPermissionsResponse(2, permissionDeniedError); }},
    {"BasicPublicRoomPermissionsRequest", [] { return new BasicPublicRoomPermissionsRequest(3); }},
    {"SetBasicPublicRoomPermissionsRequest",
     [] { return new SetBasicPublicRoomPermissionsRequest(4, mixedRoomPermissions()); }},
    {"SetBasicPublicRoomPermissionsResponse",
     [] { return new SetBasicPublicRoomPermissionsResponse(4, ResponseError()); }},
    {"BasicPrivateRoomPermissionsRequest", [] { return new BasicPrivateRoomPermissionsRequest(5); }},
    {"SetBasicPrivateRoomPermissionsRequest",
     [] { return new SetBasicPrivateRoomPermissionsRequest(6, RoomPermissions::allDenied()); }},
    {"SetBasicPrivateRoomPermissionsResponse", [] { return new SetBasicPrivateRoomPermissionsResponse(6, permissionDeniedError); }},
});

} // namespace
