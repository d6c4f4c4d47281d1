/*
 * Carries a user id, a room id and the room permission set that is to replace the user's personal
 * one there. The wire order is request id, user id, room id, permission bytes, and fromArgs() and
 * toArgs() must both keep to it.
 */
#include "messages/permission_settings/SetPersonalRoomPermissionsRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

SetPersonalRoomPermissionsRequest::SetPersonalRoomPermissionsRequest()
    : Request(NetworkMessageType::SetPersonalRoomPermissionsRequest)
{
}

// Both ids are qint64, so swapped arguments compile without complaint; the user comes first, then
// the room.
SetPersonalRoomPermissionsRequest::SetPersonalRoomPermissionsRequest(qint32 requestId, qint64 userId, qint64 roomId,
                                                                     const RoomPermissions &personalRoomPermissions)
    : Request(NetworkMessageType::SetPersonalRoomPermissionsRequest, requestId)
    , m_userId(userId)
    , m_roomId(roomId)
    , m_personalRoomPermissions(personalRoomPermissions)
{
}

SetPersonalRoomPermissionsRequest SetPersonalRoomPermissionsRequest::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const qint64 userId = it.readInt64();
    const qint64 roomId = it.readInt64();
    const QByteArray permissionBytes = it.readByteArray();
    RoomPermissions permissions;
    // A failed read or unparsable permission bytes give the default request, so no caller sees
    // valid ids paired with a broken set. The order of the test keeps unread bytes away from the
    // parser.
    if (it.hasError() || !RoomPermissions::fromByteArray(permissionBytes, &permissions)) {
        WRONG_ARGS_LOG.log(args);
        return {};
    }
    return {requestId, userId, roomId, permissions};
}

ArgList SetPersonalRoomPermissionsRequest::toArgs() const
{
    ArgList args = headArgs();
    // For request 7, user 42 and room 5 the items are 7, 42, 5 and the bytes, while toString()
    // prints room 5 before user 42.
    args.addInt64(m_userId);
    args.addInt64(m_roomId);
    args.addByteArray(m_personalRoomPermissions.toByteArray());
    return args;
}

QString SetPersonalRoomPermissionsRequest::toString() const
{
    // The text leaves out the request id and names the room before the user, unlike the wire.
    DebugStringBuilder builder = NetworkMessage::debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
    builder.addInt64(QStringLiteral("m_userId"), m_userId);
    builder.add(QStringLiteral("m_personalRoomPermissions.toString()"), m_personalRoomPermissions.toString());
    return builder.toString();
}

} // namespace client_server_protocol
