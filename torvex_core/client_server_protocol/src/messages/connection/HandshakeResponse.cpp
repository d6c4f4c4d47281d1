/*
 * Turns the server's handshake answer into an argument list and back. Six items are required:
 * request id, error, lowest and highest protocol version, redirect host and redirect port. The
 * server id and the message types may follow, in that order. fromArgs turns an unusable redirect
 * address into the null one, while toArgs writes all the items whatever their values.
 */
#include "messages/connection/HandshakeResponse.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

HandshakeResponse::HandshakeResponse()
    : Response(NetworkMessageType::HandshakeResponse)
{
}

// Sets just the request id and the error; the other fields keep their defaults, and toArgs still
// writes them.
HandshakeResponse::HandshakeResponse(qint32 requestId, const ResponseError &error)
    : Response(NetworkMessageType::HandshakeResponse, requestId, error)
{
}

HandshakeResponse::HandshakeResponse(qint32 requestId, const ResponseError &error,
                                     qint16 minProtocolVersionSupportedByServer,
                                     qint16 maxProtocolVersionSupportedByServer, const HostPort &redirectHostPort,
                                     const QByteArray &torvexServerId,
                                     const QList<qint16> &networkMessageTypesSupportedByServer)
    : Response(NetworkMessageType::HandshakeResponse, requestId, error)
    , m_minProtocolVersionSupportedByServer(minProtocolVersionSupportedByServer)
    , m_maxProtocolVersionSupportedByServer(maxProtocolVersionSupportedByServer)
    , m_redirectHostPort(redirectHostPort)
    , m_torvexServerId(torvexServerId)
    , m_networkMessageTypesSupportedByServer(networkMessageTypesSupportedByServer)
{
}

HandshakeResponse HandshakeResponse::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    // The error is decoded before the reader is checked; if a read failed, it is dropped with the
    // rest at the check below.
    const ResponseError error = ResponseError::fromByteArray(it.readByteArray());
    const qint16 minProtocolVersion = it.readInt16();
    const qint16 maxProtocolVersion = it.readInt16();
    const QString redirectHost = it.readString();
    const quint16 redirectPort = it.readUInt16();
    QByteArray torvexServerId;
    // The two optional items depend on their place: a seventh item is read as the server id, so a
    // type list needs an id item before it, even an empty one.
    if (it.hasNext())
        torvexServerId = it.readByteArray();
    QList<qint16> networkMessageTypes;
    if (it.hasNext())
        networkMessageTypes = it.readInt16Vector();
    // One check stands for all the reads above, and a failed one gives up the whole answer,
    // request id included.
    if (it.hasError()) {
        WRONG_ARGS_LOG.log(args);
        return HandshakeResponse();
    }
    // A blank host or port 0 on the wire means "no redirect".
    const HostPort redirect(redirectHost, redirectPort);
    // A host with port 0 becomes HostPort() here, so a caller need not look at host and port
    // apart. HandshakeRequest does not do this and keeps the address as sent.
    return HandshakeResponse(requestId, error, minProtocolVersion, maxProtocolVersion,
                             redirect.isValid() ? redirect : HostPort(), torvexServerId, networkMessageTypes);
}

ArgList HandshakeResponse::toArgs() const
{
    ArgList args = headArgs();
    args.addInt16(m_minProtocolVersionSupportedByServer);
    args.addInt16(m_maxProtocolVersionSupportedByServer);
    // Host and port are written without a redirect too, because the reader requires both items and
    // would otherwise take the server id for the host.
    args.addString(m_redirectHostPort.host());
    args.addUInt16(m_redirectHostPort.port());
    args.addByteArray(m_torvexServerId);
    args.addInt16Vector(m_networkMessageTypesSupportedByServer);
    return args;
}

QString HandshakeResponse::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt(QStringLiteral("m_minProtocolVersionSupportedByServer"), m_minProtocolVersionSupportedByServer);
    builder.addInt(QStringLiteral("m_maxProtocolVersionSupportedByServer"), m_maxProtocolVersionSupportedByServer);
    builder.add(QStringLiteral("m_redirectHostPort"), m_redirectHostPort.toString());
    // The id is raw bytes, so it is printed as hex: the bytes 0x0A 0xFF give 0aff.
    builder.add(QStringLiteral("QString(m_torvexServerId.toHex())"), QString::fromLatin1(m_torvexServerId.toHex()));
    builder.addInt16Vector(QStringLiteral("m_networkMessageTypesSupportedByServer"),
                           m_networkMessageTypesSupportedByServer);
    return builder.toString();
}

} // namespace client_server_protocol
