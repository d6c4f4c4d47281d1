#pragma once

#include "UdpTestSession.h"

#include <QJsonObject>
#include <QProcess>
#include <QString>

#include <optional>

// The python voice client (test_fixture/udp_peer.py), one process holding any number of named sockets.
class UdpTestPeer
{
public:
    UdpTestPeer();
    ~UdpTestPeer();

    // Empty when the peer runs; otherwise why it does not.
    QString startError() const { return m_startError; }

    // Binds a socket to the host on a free port and returns the port.
    quint16 open(const QString &name, const QString &host);
    void hold(quint16 port);
    // Sends the session's datagram with the message, or with the session id alone.
    void send(const QString &name, const QString &to, quint16 port, const UdpTestSession &session,
              const std::optional<QByteArray> &serializedMessage);
    void sendAudioFrame(const QString &name, const QString &to, quint16 port, const UdpTestSession &session,
                        const QByteArray &frame);
    void raw(const QString &name, const QString &to, quint16 port, const QByteArray &data);
    // Sends again what the socket `of` sent last, from the named socket.
    void replay(const QString &name, const QString &of, const QString &to, quint16 port);

    struct Received
    {
        bool timedOut = true;
        QString fromHost;
        quint16 fromPort = 0;
        std::optional<RelayedAudioFrame> frame;
    };
    // The next datagram of the socket, decrypted with the receiver's key.
    Received receive(const QString &name, const QByteArray &key);

private:
    QJsonObject call(const QJsonObject &command);

    QProcess m_process;
    QString m_startError;
};
