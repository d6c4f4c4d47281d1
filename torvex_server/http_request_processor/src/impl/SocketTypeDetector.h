#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QTcpSocket;

namespace http_request_processor_impl {

// Decides, from the bytes a socket has received and without consuming any, whether it opens the event stream
// (a request line "GET <events path> ") or carries plain HTTP requests, and announces each socket once. A socket
// still matching the event line is kept until its head is complete; one silent that long is closed.
class SocketTypeDetector : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 GiveUpMillis = 10000;
    // The longest request head the HTTP server reads, too.
    static constexpr qint64 MaxHeadSize = 32768;

    SocketTypeDetector(const QString &eventsPath, QObject *parent);

    // Takes the socket over until it is announced.
    void handleSocket(QTcpSocket *socket);

signals:
    void newTcpSocketConnection(QTcpSocket *socket);
    void newWebSocketConnection(QTcpSocket *socket);

private:
    enum class Decision { Wait, Http, WebSocket };

    Decision decide(const QByteArray &head) const;
    void check(QTcpSocket *socket);
    void release(QTcpSocket *socket);

    const QByteArray m_eventsPrefix;
};

} // namespace http_request_processor_impl
