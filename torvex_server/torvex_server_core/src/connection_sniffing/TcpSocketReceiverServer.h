#pragma once

#include <QObject>

class QTcpSocket;

// What the sniffing of new sockets needs of the server object: the two ways on for a classified socket. The
// server emits httpRequest with an HTTP socket and gives any other one to its connection pool; either way the
// receiving side owns the socket from then on.
class TcpSocketReceiverServer : public QObject
{
public:
    using QObject::QObject;

    virtual void handOverHttpSocket(QTcpSocket *tcpSocket) = 0;
    virtual void handOverBinarySocket(QTcpSocket *tcpSocket) = 0;
};
