/*
 * Carries two picture checksums between the typed response and its argument list. The list holds
 * the request id and then the checksums, in the order that fromArgs reads them back. A list that
 * does not read is logged and becomes a default-constructed response, so callers get an object in
 * either case.
 */
#include "messages/user_search/UserPicturesChecksumResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

UserPicturesChecksumResponse::UserPicturesChecksumResponse()
    : Response(NetworkMessageType::UserPicturesChecksumResponse)
{
}

UserPicturesChecksumResponse::UserPicturesChecksumResponse(qint32 requestId,
                                                           const QByteArray &byMutualRoomsUserPicturesChecksum,
                                                           const QByteArray &allUserPicturesChecksum)
    : Response(NetworkMessageType::UserPicturesChecksumResponse, requestId, ResponseError())
    , m_byMutualRoomsUserPicturesChecksum(byMutualRoomsUserPicturesChecksum)
    , m_allUserPicturesChecksum(allUserPicturesChecksum)
{
}

UserPicturesChecksumResponse UserPicturesChecksumResponse::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const QByteArray byMutualRoomsChecksum = it.readByteArray();
    // The hasNext() test lets a two-item list through: [7, A] gives request id 7, mutual-rooms
    // checksum A and an empty all-users checksum.
    const QByteArray allChecksum = it.hasNext() ? it.readByteArray() : QByteArray();
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return UserPicturesChecksumResponse();
    }
    return UserPicturesChecksumResponse(requestId, byMutualRoomsChecksum, allChecksum);
}

ArgList UserPicturesChecksumResponse::toArgs() const
{
    // The list is built by hand from the request id, because no error item travels and fromArgs
    // expects a checksum right after the id.
    ArgList args;
    args.addInt32(requestId());
    args.addByteArray(m_byMutualRoomsUserPicturesChecksum);
    args.addByteArray(m_allUserPicturesChecksum);
    return args;
}

QString UserPicturesChecksumResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    // Checksums are raw bytes, so they print in hexadecimal: the bytes 0x0A 0xFF show as 0aff.
    builder.add(QStringLiteral("m_byMutualRoomsUserPicturesChecksum"),
                QString::fromLatin1(m_byMutualRoomsUserPicturesChecksum.toHex()));
    builder.add(QStringLiteral("m_allUserPicturesChecksum"), QString::fromLatin1(m_allUserPicturesChecksum.toHex()));
    return builder.toString();
}

} // namespace client_server_protocol
