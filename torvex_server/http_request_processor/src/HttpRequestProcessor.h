#pragma once

#include <QObject>
#include <QString>

class NetworkMessageProcessor;
class QTcpSocket;
class TorvexServer;

// Everything HTTP of the server program: takes each socket that the server core recognised as HTTP and serves
// the JSON Web API under "/api/v1/" on it (connect the server's httpRequest to onHttpRequest).
class HttpRequestProcessor : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The web root directory is empty when none was configured.
    static HttpRequestProcessor *create(TorvexServer *server, NetworkMessageProcessor *networkMessageProcessor,
                                        const QString &webRootDir, QObject *parent);

    // Takes the connected socket over; its first bytes have been peeked, not consumed.
    virtual void onHttpRequest(QTcpSocket *socket) = 0;
};
