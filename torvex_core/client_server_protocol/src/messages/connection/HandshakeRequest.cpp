/*
 * Turns the client's handshake request into an argument list and back, and tells from its type
 * list whether the client reads compressed messages. fromArgs accepts shorter lists than toArgs
 * writes: the address and the type list may be absent, but the order of the items is fixed.
 */
#include "messages/connection/HandshakeRequest.h"

#include "core/WrongArgsLog.h"
#include "prime/DebugStringBuilder.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

namespace client_server_protocol {

HandshakeRequest::HandshakeRequest()
    : Request(NetworkMessageType::HandshakeRequest)
{
}

HandshakeRequest::HandshakeRequest(qint32 requestId, qint32 clientProtocolVersion, const HostPort &torvexServerHostPort,
                                   const QList<qint16> &networkMessageTypesSupportedByClient)
    : Request(NetworkMessageType::HandshakeRequest, requestId)
    , m_clientProtocolVersion(clientProtocolVersion)
    , m_torvexServerHostPort(torvexServerHostPort)
    , m_networkMessageTypesSupportedByClient(networkMessageTypesSupportedByClient)
{
}

HandshakeRequest HandshakeRequest::fromArgs(const ArgList &args)
{
    ArgReader it(args);
    const qint32 requestId = it.readInt32();
    const qint32 clientProtocolVersion = it.readInt32();
    QString host;
    quint16 port = 0;
    // One check covers host and port, since they travel together; without them the address is
    // built from an empty host and port 0.
    if (it.hasNext()) {
        host = it.readString();
        port = it.readUInt16();
    }
    // The type list can only follow the address. In a list of request id, version and types, the
    // third item would be read as the host.
    QList<qint16> networkMessageTypes;
    if (it.hasNext())
        networkMessageTypes = it.readInt16Vector();
    // Errors are checked once, after all the reads, so the values above must not be used before
    // this point.
    if (it.hasError()) {
        WRONG_ARGS_LOG.logReaderError(it);
        return HandshakeRequest();
    }
    // The address is kept as the client sent it, valid or not: it only tells which name the client dialled.
    return HandshakeRequest(requestId, clientProtocolVersion, HostPort(host, port), networkMessageTypes);
}

ArgList HandshakeRequest::toArgs() const
{
    // The address and types are written even when empty, so the list has its full length.
    ArgList args = headArgs();
    args.addInt32(m_clientProtocolVersion);
    args.addString(m_torvexServerHostPort.host());
    args.addUInt16(m_torvexServerHostPort.port());
    args.addInt16Vector(m_networkMessageTypesSupportedByClient);
    return args;
}

QString HandshakeRequest::toString() const
{
    DebugStringBuilder builder = debugStringBuilder(Q_FUNC_INFO);
    builder.addInt(QStringLiteral("m_clientProtocolVersion"), m_clientProtocolVersion);
    builder.add(QStringLiteral("m_torvexServerHostPort"), m_torvexServerHostPort.toString());
    builder.addInt16Vector(QStringLiteral("m_networkMessageTypesSupportedByClient"),
                           m_networkMessageTypesSupportedByClient);
    return builder.toString();
}

bool HandshakeRequest::isCompressionSupportedByClient() const
{
    // The mark is cast to the list's element type. A client that sent no type list has an empty
    // one here, so the answer is false.
    return m_networkMessageTypesSupportedByClient.contains(
        qint16(NetworkMessageType::NetworkMessageWithCompressedArgsDataMark));
}

} // namespace client_server_protocol
