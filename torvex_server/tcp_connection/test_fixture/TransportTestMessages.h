#pragma once

#include <QByteArray>
#include <QtGlobal>

// Message bytes (as the message reader takes them, before framing) that the transport tests send.
namespace transport_test_messages {

// A ping request whose request id and time stamp come from n: small, and equal to its echo.
QByteArray pingRequest(int n);
// A handshake of protocol version 7 that lists the compression mark or not.
QByteArray handshakeRequest(bool listsCompressionMark);
// An event of a compressible type with a payload of the given size (a run of one byte, so that it shrinks).
QByteArray compressibleEvent(int payloadSize);
// The same event with bytes that do not shrink.
QByteArray incompressibleEvent(int payloadSize);

} // namespace transport_test_messages
