#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>

class GreenTimer;
class QTcpSocket;
class TcpSocketReceiverServer;

// Looks at the first bytes of a newly accepted socket without consuming them and decides once where it goes:
// a start with an HTTP method word to the Web API, anything else to the binary protocol. Created without a
// parent for each socket; deletes itself, and with it a socket that sent nothing within the give-up time.
// The hand-over happens on a later turn of the event loop, once the receiver is gone.
class TcpSocketReceiver : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 GiveUpMillis = 10000;
    static constexpr qint64 RecheckMillis = 1000;
    static constexpr qint64 PeekSize = 8;

    TcpSocketReceiver(QTcpSocket *socket, TcpSocketReceiverServer *server);
    ~TcpSocketReceiver() override;

    void check();

    // "GET", "HEAD", "POST", "PUT", "DELETE", "CONNECT", "OPTIONS", "TRACE", "PATCH", in this order.
    static const QList<QByteArray> &httpMethodWords();
    // Whether the bytes begin with a method word: case-sensitive, no blank needed after it.
    static bool startsWithHttpMethodWord(const QByteArray &firstBytes);

private:
    QTcpSocket *m_socket = nullptr;
    QPointer<TcpSocketReceiverServer> m_server;
    GreenTimer *m_giveUpTimer = nullptr;
    GreenTimer *m_recheckTimer = nullptr;
};
