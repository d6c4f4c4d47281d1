/*
 * Carries a room id and the permission set that is to replace the one specific to that room. No
 * user id travels, so the room id is item 1, counted from 0, and the permission bytes are item 2.
 * fromArgs() and toArgs() mirror each other in this order.
 */
#include "messages/permission_settings/SetSpecificRoomPermissionsRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

SetSpecificRoomPermissionsRequest::SetSpecificRoomPermissionsRequest()
    : Request(NetworkMessageType::SetSpecificRoomPermissionsRequest)
{
}

SetSpecificRoomPermissionsRequest::SetSpecificRoomPermissionsRequest(qint32 requestId, qint64 roomId,
                                                                     const RoomPermissions &specificRoomPermissions)
    : Request(NetworkMessageType::SetSpecificRoomPermissionsRequest, requestId)
    , m_roomId(roomId)
    , m_specificRoomPermissions(specificRoomPermissions)
{
}

SetSpecificRoomPermissionsRequest SetSpecificRoomPermissionsRequest::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const qint64 roomId = it.readInt64();
    const QByteArray permissionBytes = it.readByteArray();
    RoomPermissions permissions;
    // Parsing runs only after good reads and fills the local set. When it fails, that set is
    // dropped and the default request is returned, so the room id that was read is lost as well.
    if (it.hasError() || !RoomPermissions::fromByteArray(permissionBytes, &permissions)) {
        WRONG_ARGS_LOG.log(args);
        return {};
    }
    return {requestId, roomId, permissions};
}

ArgList SetSpecificRoomPermissionsRequest::toArgs() const
{
    ArgList args = headArgs();
    // The room id must directly follow the head, and the bytes must come last, to match the reads
    // in fromArgs().
    args.addInt64(m_roomId);
    args.addByteArray(m_specificRoomPermissions.toByteArray());
    return args;
}

QString SetSpecificRoomPermissionsRequest::toString() const
{
    DebugStringBuilder builder = NetworkMessage::debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_roomId"), m_roomId);
    builder.add(QStringLiteral("m_specificRoomPermissions.toString()"), m_specificRoomPermissions.toString());
    return builder.toString();
}

} // namespace client_server_protocol
