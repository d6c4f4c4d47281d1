#pragma once

#include "core/Response.h"
#include "prime/HostPort.h"

#include <QByteArray>
#include <QList>

namespace client_server_protocol {

// The server's answer to the handshake: the protocol versions it speaks, another server to go to (null when
// none), its identifier and the message types it understands.
// Hand-written: the redirect travels as a host and a port item, a blank host or port 0 meaning none.
class HandshakeResponse final : public Response
{
public:
    HandshakeResponse();
    // Versions 0, no redirect, no id and no types.
    HandshakeResponse(qint32 requestId, const ResponseError &error);
    HandshakeResponse(qint32 requestId, const ResponseError &error, qint16 minProtocolVersionSupportedByServer,
                      qint16 maxProtocolVersionSupportedByServer, const HostPort &redirectHostPort,
                      const QByteArray &torvexServerId, const QList<qint16> &networkMessageTypesSupportedByServer);

    // The server id and the type list after it are optional.
    static HandshakeResponse fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint16 minProtocolVersionSupportedByServer() const { return m_minProtocolVersionSupportedByServer; }
    qint16 maxProtocolVersionSupportedByServer() const { return m_maxProtocolVersionSupportedByServer; }
    const HostPort &redirectHostPort() const { return m_redirectHostPort; }
    const QByteArray &torvexServerId() const { return m_torvexServerId; }
    const QList<qint16> &networkMessageTypesSupportedByServer() const { return m_networkMessageTypesSupportedByServer; }

private:
    qint16 m_minProtocolVersionSupportedByServer = 0;
    qint16 m_maxProtocolVersionSupportedByServer = 0;
    HostPort m_redirectHostPort;
    QByteArray m_torvexServerId;
    QList<qint16> m_networkMessageTypesSupportedByServer;
};

} // namespace client_server_protocol
