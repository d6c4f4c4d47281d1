/*
 * Plays the voice clients of the UDP tests through one child python process. Each operation
 * becomes a JSON object written as one line to the child's input, and the call then blocks until
 * one line of answer is back, so commands and answers stay paired without ids. Byte arrays travel
 * as hex because JSON has no binary type. A socket is referred to by the name it was opened under,
 * so open() comes before the sends and receives that use the name.
 */
#include "UdpTestPeer.h"

#include "core/NetworkMessage.h"
#include "messages/relay/AudioFrameEvent.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kPeerReplyTimeoutMillis = 15'000;

QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

} // namespace

UdpTestPeer::UdpTestPeer()
{
    // The child's error output goes to the test's own, so a python traceback shows up there and
    // can't mix with the answers read from standard output.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(TORVEX_PYTHON3), {QStringLiteral(UDP_TEST_FIXTURE_DIR "/udp_peer.py")});
    if (!m_process.waitForStarted())
        m_startError = m_process.errorString();
}

UdpTestPeer::~UdpTestPeer()
{
    // Closing the channel gives the child end of input; it then has waitForFinished's default 30
    // seconds to exit before it is killed.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished())
        m_process.kill();
}

QJsonObject UdpTestPeer::call(const QJsonObject &command)
{
    // Compact JSON contains no line breaks, so the added newline marks the end of the command.
    m_process.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
    // An answer may arrive in pieces, so this waits until a whole line is there. The timeout
    // applies to each wait, not to the sum of them.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(kPeerReplyTimeoutMillis)) {
            ADD_FAILURE() << "the python peer gave no answer to " << QJsonDocument(command).toJson().constData();
            return {};
        }
    }
    return QJsonDocument::fromJson(m_process.readLine()).object();
}

quint16 UdpTestPeer::open(const QString &name, const QString &host)
{
    // After a failed call the object is empty and the port comes out as 0.
    return quint16(call({{"op", "open"}, {"name", name}, {"host", host}}).value("port").toInt());
}

void UdpTestPeer::hold(quint16 port)
{
    call({{"op", "hold"}, {"port", port}});
}

void UdpTestPeer::send(const QString &name, const QString &to, quint16 port, const UdpTestSession &session,
                       const std::optional<QByteArray> &serializedMessage)
{
    QJsonObject command{{"op", "send"},
                        {"name", name},
                        {"to", to},
                        {"port", port},
                        {"hash", hex(session.userSessionIdHash)},
                        {"session", hex(session.userSessionId)},
                        {"key", hex(session.udpCryptKey)}};
    // Without a message the key is left out entirely, which differs from sending an empty message.
    if (serializedMessage)
        command.insert("message", hex(*serializedMessage));
    call(command);
}

void UdpTestPeer::sendAudioFrame(const QString &name, const QString &to, quint16 port,
                                 const UdpTestSession &session, const QByteArray &frame)
{
    send(name, to, port, session, transmitAudioFrameCommandBytes(frame));
}

void UdpTestPeer::raw(const QString &name, const QString &to, quint16 port, const QByteArray &data)
{
    call({{"op", "raw"}, {"name", name}, {"to", to}, {"port", port}, {"data", hex(data)}});
}

void UdpTestPeer::replay(const QString &name, const QString &of, const QString &to, quint16 port)
{
    call({{"op", "replay"}, {"name", name}, {"of", of}, {"to", to}, {"port", port}});
}

UdpTestPeer::Received UdpTestPeer::receive(const QString &name, const QByteArray &key)
{
    const QJsonObject reply = call({{"op", "recv"}, {"name", name}, {"key", hex(key)}});
    Received received;
    // An empty object is what call() returns on failure, so a silent peer also counts as a
    // timeout.
    received.timedOut = reply.isEmpty() || reply.value("timeout").toBool();
    if (received.timedOut)
        return received;
    received.fromHost = reply.value("from").toString();
    received.fromPort = quint16(reply.value("port").toInt());
    // From here on an early return keeps the sender's address but no frame: a datagram came, yet
    // it held no readable audio frame event.
    if (!reply.contains("message"))
        return received;
    const QByteArray serializedEvent = QByteArray::fromHex(reply.value("message").toString().toLatin1());
    const std::unique_ptr<client_server_protocol::NetworkMessage> message(
        client_server_protocol::NetworkMessage::createFromByteArray(serializedEvent));
    if (!message || message->type() != client_server_protocol::NetworkMessageType::AudioFrameEvent)
        return received;
    const auto &event = static_cast<const client_server_protocol::AudioFrameEvent &>(*message);
    received.frame = RelayedAudioFrame{QByteArray::fromHex(reply.value("session").toString().toLatin1()),
                                       event.senderUserId(), event.audioChannelId(), event.serializedAudioFrame()};
    return received;
}
