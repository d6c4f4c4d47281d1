#pragma once

#include <QByteArray>
#include <QTcpServer>

// A server on the loopback that answers a connection with the given bytes at once and then closes its sending
// side; serve() runs the client's session set-up against it until the client gives the connection up, so that
// the bytes reach the line reader and the session establisher as a real server's replies do.
class SmtpFuzzServer
{
public:
    SmtpFuzzServer();

    void serve(const QByteArray &replies);

private:
    QTcpServer m_server;
};
