#pragma once

#include "core/FieldsRequest.h"
#include "core/HostPortItemCodec.h"

#include <QList>

namespace client_server_protocol {

// The first request of a connection: the client's protocol version, the server address it dialled and the
// message types it understands. The address (both of its items) and the type list after it are optional; the
// address is kept as the client sent it, valid or not: it only tells which name the client dialled.
class HandshakeRequest final
    : public FieldsRequest<HandshakeRequest, NetworkMessageType::HandshakeRequest, qint32, HostPort, QList<qint16>>
{
public:
    using FieldsRequest::FieldsRequest;
    static constexpr FieldsForm<3> form{.labels = {"m_clientProtocolVersion", "m_torvexServerHostPort",
                                                   "m_networkMessageTypesSupportedByClient"},
                                        .printsRequestId = true,
                                        .logsReaderError = true,
                                        .optionalFieldsFrom = 1};

    qint32 clientProtocolVersion() const { return field<0>(); }
    const HostPort &torvexServerHostPort() const { return field<1>(); }
    const QList<qint16> &networkMessageTypesSupportedByClient() const { return field<2>(); }

    // Whether the client reads compressed messages: its type list holds the compression mark. The connection
    // writes compressed messages to it from this request on.
    bool isCompressionSupportedByClient() const
    {
        return field<2>().contains(qint16(NetworkMessageType::NetworkMessageWithCompressedArgsDataMark));
    }
};

} // namespace client_server_protocol
