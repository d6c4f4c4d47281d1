#pragma once

#include "core/FieldsResponse.h"
#include "core/HostPortItemCodec.h"

#include <QByteArray>
#include <QList>

namespace client_server_protocol {

// The server's answer to the handshake: the protocol versions it speaks, another server to go to (null when
// none: a blank host or port 0 on the wire), its identifier and the message types it understands. The server id
// and the type list after it are optional.
class HandshakeResponse final
    : public FieldsResponse<HandshakeResponse, NetworkMessageType::HandshakeResponse, qint16, qint16, HostPort,
                            QByteArray, QList<qint16>>
{
public:
    using FieldsResponse::FieldsResponse;
    static constexpr FieldsForm<5> form{
        .labels = {"m_minProtocolVersionSupportedByServer", "m_maxProtocolVersionSupportedByServer",
                   "m_redirectHostPort", "QString(m_torvexServerId.toHex())", "m_networkMessageTypesSupportedByServer"},
        .hexFields = {3},
        .optionalFieldsFrom = 3,
        .nullUnlessValidFields = {2}};

    qint16 minProtocolVersionSupportedByServer() const { return field<0>(); }
    qint16 maxProtocolVersionSupportedByServer() const { return field<1>(); }
    const HostPort &redirectHostPort() const { return field<2>(); }
    const QByteArray &torvexServerId() const { return field<3>(); }
    const QList<qint16> &networkMessageTypesSupportedByServer() const { return field<4>(); }
};

} // namespace client_server_protocol
