#include "SmtpFuzzServer.h"

#include "SmtpClientConfig.h"
#include "SmtpClientTimeouts.h"
#include "impl/SmtpSocket.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpSocket>

#include <sys/socket.h>

using email_kit_impl::SmtpSocket;

SmtpFuzzServer::SmtpFuzzServer()
{
    m_server.listen(QHostAddress::LocalHost);
}

void SmtpFuzzServer::serve(const QByteArray &replies)
{
    QEventLoop loop;
    QTcpSocket *peer = nullptr;
    const auto finishSending = [&peer] {
        if (peer->bytesToWrite() == 0)
            ::shutdown(int(peer->socketDescriptor()), SHUT_WR);
    };
    const QMetaObject::Connection accepted = QObject::connect(&m_server, &QTcpServer::newConnection, [&] {
        peer = m_server.nextPendingConnection();
        // What the client writes is read and dropped, so that closing never resets the connection.
        QObject::connect(peer, &QTcpSocket::readyRead, peer, [peer] { peer->readAll(); });
        QObject::connect(peer, &QTcpSocket::bytesWritten, peer, finishSending);
        peer->write(replies);
        finishSending();
    });

    // Authentication is offered unencrypted too, so that every reply the establisher waits for can be reached.
    const SmtpClientConfig config(SmtpClientConfig::Smtp, QStringLiteral("127.0.0.1"), m_server.serverPort(),
                                  QStringLiteral("user"), QStringLiteral("secret"), true);
    SmtpSocket client(config, SmtpClientTimeouts(), nullptr);
    bool hasConnected = false;
    QObject::connect(&client, &SmtpSocket::stateChanged, &loop, [&] {
        if (client.state() == SmtpSocket::Connected)
            hasConnected = true;
        else if (hasConnected && client.state() == SmtpSocket::Disconnected)
            loop.quit();
    });
    loop.exec();

    QObject::disconnect(accepted);
    delete peer;
    while (m_server.hasPendingConnections())
        delete m_server.nextPendingConnection();
    // The client's socket and session objects go with deleteLater.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
