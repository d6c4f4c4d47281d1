/*
 * Converts between a multimap of ping scores and a two-item argument list: the request id, then
 * one byte array holding all records. The reader and the writer each spell out the record layout,
 * so a change of order or width must be made in both, and in RecordSize.
 */
#include "messages/ping/PingScoresResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ByteArrayReader.h"
#include "serialization/ByteArrayWriter.h"

namespace client_server_protocol {

PingScoresResponse::PingScoresResponse()
    : Response(NetworkMessageType::PingScoresResponse)
{
}

PingScoresResponse::PingScoresResponse(qint32 requestId, const QMultiMap<qint64, PingScore> &pingScores)
    : Response(NetworkMessageType::PingScoresResponse, requestId, ResponseError())
    , m_pingScores(pingScores)
{
}

PingScoresResponse PingScoresResponse::fromArgs(const ArgList &args)
{
    qint32 requestId = 0;
    QByteArray records;
    // Only a missing or mistyped item ends here; the bytes inside the array are not judged.
    if (!(args.getInt32(0, &requestId) && args.getByteArray(1, &records))) {
        WRONG_ARGS_LOG.log(args);
        return PingScoresResponse();
    }
    QMultiMap<qint64, PingScore> pingScores;
    ByteArrayReader reader(&records);
    // A record takes 8 + 2 + 2 = 12 bytes, so an array of 30 bytes gives two scores and leaves 6
    // bytes unread.
    while (reader.bytesAvailable() >= RecordSize) {
        const qint64 userId = reader.readInt64();
        // The cast restores the sign: -1 is written as 65535 and becomes -1 again here.
        const auto latency = qint16(reader.readUInt16());
        const auto jitter = qint16(reader.readUInt16());
        // Inserting into a multimap keeps earlier scores of the same user instead of replacing
        // them.
        pingScores.insert(userId, PingScore(latency, jitter));
    }
    return PingScoresResponse(requestId, pingScores);
}

ArgList PingScoresResponse::toArgs() const
{
    ByteArrayWriter writer;
    for (auto it = m_pingScores.cbegin(); it != m_pingScores.cend(); ++it) {
        writer.writeInt64(it.key());
        writer.writeUInt16(quint16(it.value().latencyInMillis()));
        writer.writeUInt16(quint16(it.value().jitterInMillis()));
    }
    ArgList args;
    args.addInt32(requestId());
    args.addByteArray(writer.data());
    return args;
}

QString PingScoresResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    for (auto it = m_pingScores.cbegin(); it != m_pingScores.cend(); ++it)
        builder.add(QString::number(it.key()), it.value().toString());
    return builder.toString();
}

} // namespace client_server_protocol
