/*
 * Carries the requester's chart checksum as raw bytes behind the request id. fromArgs and toArgs
 * must agree on these two positions, and a list that fails to read is logged and turned into a
 * default-built request. The checksum is neither computed nor compared here.
 */
#include "messages/sync/UsersToRoomsChartRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"

namespace client_server_protocol {

UsersToRoomsChartRequest::UsersToRoomsChartRequest()
    : Request(NetworkMessageType::UsersToRoomsChartRequest)
{
}

UsersToRoomsChartRequest::UsersToRoomsChartRequest(qint32 requestId, const QByteArray &slaveChartChecksum)
    : Request(NetworkMessageType::UsersToRoomsChartRequest, requestId)
    , m_slaveChartChecksum(slaveChartChecksum)
{
}

UsersToRoomsChartRequest UsersToRoomsChartRequest::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    QByteArray slaveChartChecksum;
    // Checks only that the item reads as a byte array, not that it has the length of a checksum.
    if (!(args.getInt32(0, &requestId) && args.getByteArray(1, &slaveChartChecksum))) {
        WRONG_ARGS_LOG.log(args);
        return UsersToRoomsChartRequest();
    }
    return UsersToRoomsChartRequest(requestId, slaveChartChecksum);
}

ArgList UsersToRoomsChartRequest::toArgs() const
{
    ArgList args = headArgs();
    args.addByteArray(m_slaveChartChecksum);
    return args;
}

QString UsersToRoomsChartRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    // Raw bytes need not be printable, so they are shown in hex: the bytes 10 and 255 appear as
    // 0aff.
    builder.add(QStringLiteral("m_slaveChartChecksum"), QString::fromLatin1(m_slaveChartChecksum.toHex()));
    return builder.toString();
}

} // namespace client_server_protocol
