#pragma once

#include "core/Request.h"
#include "prime/HostPort.h"

#include <QList>

namespace client_server_protocol {

// The first request of a connection: the client's protocol version, the server address it dialled and the
// message types it understands.
// Hand-written: the address is a pair of items, optional as a whole, and a failure names the item of the pair
// that did not read.
class HandshakeRequest final : public Request
{
public:
    HandshakeRequest();
    HandshakeRequest(qint32 requestId, qint32 clientProtocolVersion, const HostPort &torvexServerHostPort,
                     const QList<qint16> &networkMessageTypesSupportedByClient);

    // The host and the port are optional, and so is the type list after them; a failure logs the reader's
    // error text alone.
    static HandshakeRequest fromArgs(const ArgList &args);
    ArgList toArgs() const override;
    QString toString() const override;

    qint32 clientProtocolVersion() const { return m_clientProtocolVersion; }
    const HostPort &torvexServerHostPort() const { return m_torvexServerHostPort; }
    const QList<qint16> &networkMessageTypesSupportedByClient() const { return m_networkMessageTypesSupportedByClient; }

    // Whether the client reads compressed messages: its type list holds the compression mark. The connection
    // writes compressed messages to it from this request on.
    bool isCompressionSupportedByClient() const;

private:
    qint32 m_clientProtocolVersion = 0;
    HostPort m_torvexServerHostPort;
    QList<qint16> m_networkMessageTypesSupportedByClient;
};

} // namespace client_server_protocol
