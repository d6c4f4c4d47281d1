/*
 * Builds messages with the protocol's own classes and returns their serialized bytes. Nothing here
 * reads a clock or an outside random source, so tests can call a builder again to get the value
 * they expect.
 */
#include "TransportTestMessages.h"

#include "core/NetworkMessageType.h"
#include "messages/connection/HandshakeRequest.h"
#include "messages/connection/PingRequest.h"
#include "messages/connection/UdpCryptKeyChangedEvent.h"

#include <QRandomGenerator>

namespace transport_test_messages {

using namespace client_server_protocol;

QByteArray pingRequest(int n)
{
    // For n = 2 the arguments are 2, 1002 and 0.
    return PingRequest(n, 1000 + n, 0).toByteArray(false);
}

QByteArray handshakeRequest(bool listsCompressionMark)
{
    QList<qint16> types{qint16(NetworkMessageType::HandshakeRequest), qint16(NetworkMessageType::PingRequest)};
    if (listsCompressionMark)
        types.append(qint16(NetworkMessageType::NetworkMessageWithCompressedArgsDataMark));
    return HandshakeRequest(1, 7, HostPort(QStringLiteral("localhost"), 1), types).toByteArray(false);
}

QByteArray compressibleEvent(int payloadSize)
{
    return UdpCryptKeyChangedEvent(QByteArray(payloadSize, 'k')).toByteArray(false);
}

QByteArray incompressibleEvent(int payloadSize)
{
    QByteArray bytes(payloadSize, Qt::Uninitialized);
    // Seeded with the size, so two calls with the same size give the same bytes and a failing run
    // can be repeated.
    QRandomGenerator generator(payloadSize);
    for (char &byte : bytes)
        byte = char(generator.generate());
    return UdpCryptKeyChangedEvent(bytes).toByteArray(false);
}

} // namespace transport_test_messages
