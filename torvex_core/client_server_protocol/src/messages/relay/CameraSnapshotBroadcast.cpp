/*
 * Converts a camera snapshot to and from its argument list, with the user id at position 0 and the
 * image bytes at 1, and renders it as text. The image is handled as opaque bytes: nothing here
 * decodes it or checks its format.
 */
#include "messages/relay/CameraSnapshotBroadcast.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

CameraSnapshotBroadcast::CameraSnapshotBroadcast()
    : NetworkMessage(NetworkMessageType::CameraSnapshotBroadcast, true)
{
}

CameraSnapshotBroadcast::CameraSnapshotBroadcast(qint64 userId, const QByteArray &cameraSnapshotImageData)
    : NetworkMessage(NetworkMessageType::CameraSnapshotBroadcast, false)
    , m_userId(userId)
    , m_cameraSnapshotImageData(cameraSnapshotImageData)
{
}

CameraSnapshotBroadcast CameraSnapshotBroadcast::fromArgs(const ArgList &args)
{
    qint64 userId = 0;
    QByteArray cameraSnapshotImageData;
    // Either item failing rejects the whole snapshot, so an image is never passed on without the
    // user it belongs to.
    if (!(args.getInt64(0, &userId) && args.getByteArray(1, &cameraSnapshotImageData))) {
        WRONG_ARGS_LOG.log(args);
        return CameraSnapshotBroadcast();
    }
    return CameraSnapshotBroadcast(userId, cameraSnapshotImageData);
}

ArgList CameraSnapshotBroadcast::toArgs() const
{
    ArgList args;
    args.addInt64(m_userId);
    args.addByteArray(m_cameraSnapshotImageData);
    return args;
}

QString CameraSnapshotBroadcast::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt64(QStringLiteral("m_userId"), m_userId);
    // The image is represented by its length, so a large snapshot does not swell the text.
    builder.addInt64(QStringLiteral("m_cameraSnapshotImageData.size()"), m_cameraSnapshotImageData.size());
    return builder.toString();
}

} // namespace client_server_protocol
